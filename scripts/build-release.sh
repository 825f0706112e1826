#!/usr/bin/env bash
# Builds the launcher's package for publishing, in Debian 11 (glibc 2.31), the oldest system it
# supports: a program links against the C library it is built with and runs on that one and later.
# The package carries three programs: one for 64-bit PCs (x86-64) and one for 64-bit ARM (aarch64),
# cross-compiled beside it, and one for 64-bit Windows. The build folders persist, so a build after
# a change compiles only what changed. The first run also makes the Debian 11 system (see
# bullseye-root.sh) and compiles JUCE for the three, which takes many minutes.
# Prints the package's folder. ORLO_RELEASE_DIR names another release folder (default build/release).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
release="${ORLO_RELEASE_DIR:-$root/build/release}"
mkdir -p "$release"
release="$(cd "$release" && pwd)"

# Tests are not built here: their tools are this machine's business, not the release's. The ARM
# build borrows the x86-64 build's artwork tool, which it could not run itself; the x86-64 package
# then takes the ARM program in. The Windows program is cross-built on this machine with Debian
# 12's mingw-w64 (it needs no C library of Linux's), with the same artwork tool, between the two.
in_build_system() {
    "$root/scripts/bullseye-root.sh" run build --bind "$root:/src" --bind "$release:/release" sh -c "
        set -e
        configure() { cmake -S /src -B \"\$@\" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF; }
        $1" >&2
}
in_build_system '
    configure /release/x86_64 -DORLO_AARCH64_LAUNCHER=/release/aarch64/bin/orlo-setup \
        -DORLO_WINDOWS_LAUNCHER=/release/windows/bin/orlo-setup.exe
    configure /release/aarch64 -DCMAKE_TOOLCHAIN_FILE=/src/cmake/aarch64-linux-gnu.cmake \
        -DORLO_ARTWORK_TOOL=/release/x86_64/tools/artwork/artwork
    cmake --build /release/x86_64 --parallel "$(nproc)" --target artwork'
"$root/scripts/build-windows.sh" "$release/windows" "$release/x86_64/tools/artwork/artwork" >/dev/null
in_build_system '
    cmake --build /release/aarch64 --parallel "$(nproc)" --target orlo-setup
    cmake --build /release/x86_64 --parallel "$(nproc)" --target launcher_package'

# The package's place as the build names it, seen from this machine.
package=$(sed -n 's|^ORLO_LAUNCHER_PACKAGE:INTERNAL=/release/||p' "$release/x86_64/CMakeCache.txt")
echo "$release/$package"
