#!/usr/bin/env bash
# Builds the launcher for 64-bit Windows with Debian's mingw-w64 into a build folder that
# persists, so that a build after a change compiles only what changed (the first compiles JUCE,
# many minutes). The image libraries come from scripts/build-windows-libs.sh. The artwork tool
# must be one of a build for this machine, which the cross build borrows.
# Prints the program's path. Usage: build-windows.sh BUILD_FOLDER ARTWORK_TOOL
set -euo pipefail

[ $# -eq 2 ] || { echo "usage: $0 BUILD_FOLDER ARTWORK_TOOL" >&2; exit 2; }
root="$(cd "$(dirname "$0")/.." && pwd)"
build=$1
artwork=$2

prefix="$("$root/scripts/build-windows-libs.sh")"
cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/x86_64-w64-mingw32.cmake" \
    -DORLO_WINDOWS_LIBS="$prefix" -DORLO_ARTWORK_TOOL="$artwork" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF --log-level=WARNING >&2
cmake --build "$build" --parallel "$(nproc)" --target orlo-setup >&2
echo "$build/bin/orlo-setup.exe"
