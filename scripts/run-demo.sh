#!/usr/bin/env bash
# Builds the launcher, assembles the demo installation medium and starts the launcher from it.
# Without a display it runs under Xvfb for a few seconds and saves a screenshot instead.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-packages.sh build
scripts/build.sh --without-tests demo_medium

# Where the build put the demo medium and the package on it.
built() { sed -n "s/^$1:INTERNAL=//p" build/CMakeCache.txt; }
launcher="$(built ORLO_DEMO_MEDIUM)/$(built ORLO_PACKAGE_NAME)/Contents/MacOS/orlo-setup"

if [ -n "${DISPLAY:-}" ]; then
    exec "$launcher"
fi

screenshot="$PWD/build/demo-screenshot.png"
xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" bash -c '
    "$1" & launcher=$!
    for _ in $(seq 100); do
        window=$(xdotool search --onlyvisible --name "^ORLO Tonmere and USB Audio Device Setup$" 2>/dev/null | head -n 1)
        [ -n "$window" ] && break
        sleep 0.1
    done
    sleep 2
    [ -n "$window" ] && import -window "$window" "$2"
    kill "$launcher"; wait "$launcher" 2>/dev/null || true
    [ -n "$window" ]' screenshot "$launcher" "$screenshot"
echo "Screenshot of the launcher's window: $screenshot"
