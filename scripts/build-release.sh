#!/usr/bin/env bash
# Builds the launcher's package for publishing, in Debian 11 (glibc 2.31), the oldest system it
# supports: a program links against the C library it is built with and runs on that one and later.
# The build folder persists, so a build after a change compiles only what changed. The first run
# also makes the Debian 11 system (see bullseye-root.sh), which takes several minutes.
# Prints the package's folder. ORLO_RELEASE_DIR names another build folder (default build/release).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
release="${ORLO_RELEASE_DIR:-$root/build/release}"
mkdir -p "$release"
release="$(cd "$release" && pwd)"

# Tests are not built here: their tools are this machine's business, not the release's.
"$root/scripts/bullseye-root.sh" run build --bind "$root:/src" --bind "$release:/release" \
    sh -c 'cmake -S /src -B /release -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null &&
           cmake --build /release --parallel "$(nproc)" --target launcher_package' >&2

echo "$release/launcher-package/ORLO Setup.app"
