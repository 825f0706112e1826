#!/bin/sh
# Lists what test runs left behind on this machine, and exits 1 when there is anything:
#  - processes started under a test container (they carry ORLO_TEST_CONTAINER) whose container
#    has ended;
#  - mounts under the temporary folder, the Debian systems' cache or this clone, in this
#    mount namespace: tests mount only inside their containers' namespaces, so these come from
#    runs without a container (a clone without one, or a user who may not make namespaces);
#  - loop devices whose backing file lies there.
# Run it after ctest, as root to read every process's environment: sh tests/leftovers.sh
# Runs of other clones that are still going show their mounts here too.
set -u
clone=$(cd "$(dirname "$0")/.." && pwd)
temporary=${TMPDIR:-/tmp}
cache=${ORLO_BULLSEYE_CACHE:-/var/cache/orlo-setup}

below_test_folders() {
    case $1 in
        "$temporary"/* | "$cache"/* | "$clone"/*) return 0 ;;
        *) return 1 ;;
    esac
}

leftovers=$(
    for process in /proc/[0-9]*; do
        container=$(tr '\0' '\n' 2>/dev/null <"$process/environ" | sed -n 's/^ORLO_TEST_CONTAINER=//p')
        [ -n "$container" ] || continue
        [ "$(cat "/proc/$container/comm" 2>/dev/null)" = test_container ] && continue
        echo "process ${process#/proc/}, its container $container ended: $(tr '\0' ' ' 2>/dev/null <"$process/cmdline")"
    done

    findmnt --raw --noheadings --output TARGET,FSTYPE,SOURCE | while read -r target type source; do
        below_test_folders "$target" && echo "mount of $source ($type) on $target"
    done

    losetup --list --noheadings --raw --output NAME,BACK-FILE 2>/dev/null | while read -r device file; do
        below_test_folders "$file" && echo "loop device $device of $file"
    done
)

if [ -n "$leftovers" ]; then
    printf '%s\n' "$leftovers"
    exit 1
fi

echo "nothing left behind"
