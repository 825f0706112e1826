#!/bin/sh
# Compares the launcher's start-up with the fonts installed here against the same launcher with
# some font folders hidden, alternating run by run: start-up should not grow with installed fonts.
# The folders are hidden in a private mount namespace, which gets a fontconfig cache of its own.
#
# Usage (as root): bench/startup/fewer-fonts.sh BUILD_DIR FOLDER...
# For the desktop set named in StartupBench.cpp:
#   bench/startup/fewer-fonts.sh build /usr/share/fonts/opentype/noto /usr/share/fonts/truetype/noto \
#       /usr/share/fonts/truetype/liberation2 /usr/share/fonts/truetype/freefont
set -eu

if [ $# -lt 2 ]; then
    sed -n 's/^# \{0,1\}//p' "$0" | sed -n '6,9p' >&2
    exit 2
fi

build=$1
shift
ready=$(mktemp -d)

# Holds the namespace until the comparison is done.
unshare --mount --propagation private sh -c '
    ready=$1
    shift
    for folder; do mount -t tmpfs -o ro tmpfs "$folder"; done
    mount -t tmpfs tmpfs /var/cache/fontconfig
    fc-cache >/dev/null 2>&1
    touch "$ready/done"
    exec sleep infinity' hide "$ready" "$@" &
holder=$!
trap 'kill "$holder" 2>/dev/null; rm -rf "$ready"' EXIT

while [ ! -e "$ready/done" ]; do
    kill -0 "$holder" 2>/dev/null || { echo "could not hide the folders (as root?)" >&2; exit 1; }
    sleep 0.1
done

echo "fonts here: $(fc-list | wc -l) faces; with the folders hidden: $(nsenter --mount="/proc/$holder/ns/mnt" fc-list | wc -l)"
xvfb-run -a "$build/bench/startup/startup_bench" --fonts-against "$holder"
