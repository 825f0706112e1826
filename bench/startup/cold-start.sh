#!/bin/sh
# Cold starts of the launcher from an installation medium on a slow drive, against the floor app
# (the blank JUCE window) put on the same medium: through ../shared/tools/slow-medium as a 4x DVD
# drive and as a USB 2 stick, every cache of the medium emptied before each start, then warm from
# the page cache. Prints, per drive and language, the medians with each side's lowest and highest
# reading, the ratio, and the reads and kilobytes until the first painted frame.
#
# Usage (as root): bench/startup/cold-start.sh BUILD_DIR [MEDIUM_FOLDER]
# Without MEDIUM_FOLDER the build's demo installers are published as users receive them
# (scripts/publish-medium.sh, with the Debian 11 release build); with it, that medium is measured,
# for example BUILD_DIR/demo-medium.
set -eu

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
    sed -n 's/^# \{0,1\}//p' "$0" | sed -n '8,11p' >&2
    exit 2
fi

# The medium is mounted in a mount namespace of this run's own: a namespace that another process
# makes meanwhile would otherwise hold the medium mounted, and its caches full, across emptying.
if [ -z "${ORLO_COLD_START_NAMESPACE:-}" ]; then
    ORLO_COLD_START_NAMESPACE=1 exec unshare --mount --propagation private "$0" "$@"
fi

root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$1" && pwd)
tool="$root/../shared/tools/slow-medium"
bench="$build/bench/startup/cold_start_bench"
launcher="ORLO Setup.app/Contents/MacOS/orlo-setup"
# As deep in its own package as the launcher, so that both look up as many folders.
floor="Floor.app/Contents/MacOS/floor_app"

work=$(mktemp -d)
state=
trap '[ -z "$state" ] || "$tool" down "$state"; rm -rf "$work"' EXIT
trap 'exit 130' INT TERM

if [ $# -eq 2 ]; then
    mkdir "$work/medium"
    cp -R "$2/." "$work/medium/"
else
    bash "$root/scripts/publish-medium.sh" --force "$build/demo-medium" "$work/published" >&2
    mv "$work/published/medium" "$work/medium"
fi
mkdir -p "$work/medium/${floor%/*}"
cp "$build/bench/startup/floor_app" "$work/medium/$floor"

for model in dvd usb2; do
    state=$("$tool" up "$work/medium" "$model")
    xvfb-run -a "$bench" "$tool" "$state" "$model" "$launcher" "$floor"
    if [ "$model" = usb2 ]; then
        xvfb-run -a "$bench" "$tool" "$state" warm "$launcher" "$floor" --warm
    fi
    "$tool" down "$state"
    state=
done
