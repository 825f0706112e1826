#!/usr/bin/env bash
# A Debian 11 (bullseye, glibc 2.31) system: the oldest one the launcher supports. The release is
# built in one ("build": its compilers, for x86-64 and for 64-bit ARM, and -dev libraries of both)
# and tested on others ("desktop" and "desktop-arm64": only what a Debian 11 desktop has; the ARM
# one runs under qemu-user). Each is made once, in a cache outside the clone that fresh clones and
# CI on this machine share, and is never changed afterwards: a changed package list makes another.
# Usage: bullseye-root.sh build|desktop|desktop-arm64      prints the system's folder, made when missing
#        bullseye-root.sh run build|desktop|desktop-arm64 [--bind FROM:TO[:ro]]... [--keep-environment] COMMAND...
#            runs COMMAND in it as the calling user, with this machine's folder FROM seen at TO, an
#            existing folder of the system (/tmp; /src and /release in "build", where JUCE's
#            folders are always bound read-only), and with a minimal environment unless kept
# Needs root: sudo is used when not run as root. ORLO_BULLSEYE_CACHE names another cache folder.
set -euo pipefail
EXEC=
# chroot and debootstrap live in sbin, which a user's (or a test's) PATH may lack.
PATH="/usr/sbin:/sbin:$PATH"

usage() { echo "usage: $0 KIND | run KIND [--bind FROM:TO[:ro]]... [--keep-environment] COMMAND... (KIND: build, desktop or desktop-arm64)" >&2; exit 2; }

if [ "$(id -u)" -ne 0 ]; then
    exec sudo --preserve-env=ORLO_BULLSEYE_CACHE -- "$0" "$@"
fi

run=false
if [ "${1:-}" = run ]; then
    run=true
    shift
fi
root_dir="$(cd "$(dirname "$0")/.." && pwd)"
kind="${1:-}"
# The system's own architecture, and others whose packages it installs beside its own.
architecture=amd64
foreign_architectures=()
case "$kind" in
    build)
        mapfile -t libraries < <("$root_dir/scripts/install-packages.sh" --list libraries)
        foreign_architectures=(arm64)
        # patch: JUCE is compiled with cmake/juce-bounded-display-scale.patch applied.
        packages=(g++ make cmake pkg-config patch "${libraries[@]}"
                  g++-aarch64-linux-gnu "${libraries[@]/%/:arm64}") ;;
    desktop | desktop-arm64)
        # The libraries the launcher loads (X, fonts, GIO), the MIME database and one font.
        packages=(libx11-6 libxext6 libxinerama1 libxrandr2 libxcursor1 libxcomposite1 libxrender1
                  libfontconfig1 libfreetype6 fonts-dejavu-core libglib2.0-0 shared-mime-info)
        [ "$kind" = desktop ] || architecture=arm64 ;;
    *) usage ;;
esac
shift
binds=()
keep_environment=
while $run && [ $# -gt 0 ]; do
    case "$1" in
        --bind) [ $# -ge 2 ] || usage; binds+=("$2"); shift 2 ;;
        --keep-environment) keep_environment=1; shift ;;
        *) break ;;
    esac
done
if $run; then [ $# -gt 0 ] || usage; else [ $# -eq 0 ] || usage; fi

cache="${ORLO_BULLSEYE_CACHE:-/var/cache/orlo-setup}"
# Named by what it holds, so that a system made for an older list is never taken for this one.
contents=$(printf '%s\n' "$architecture" "${foreign_architectures[@]}" "${packages[@]}" | md5sum)
root="$cache/bullseye-$kind-${contents:0:12}"
# Bullseye has no JUCE 7: its module sources and CMake package are bound from this machine. The
# package's helper programs are there only because its CMake files check that they exist; they
# are built for this machine's system and are never run in there.
juce_folders=(/usr/share/juce /usr/lib/x86_64-linux-gnu/cmake/JUCE-7.0.5 /usr/lib/x86_64-linux-gnu/juce)

# Runs a command inside a system folder as USERSPEC, in a mount namespace of its own: the mounts
# vanish with the command, however it ends, so the cached folder never keeps one. With WRITABLE
# unset the system itself is read-only and gets an empty /tmp (unless one is bound), so that no
# run changes what the next one finds. KEEP_ENVIRONMENT keeps the caller's variables; EXEC=exec
# replaces this script, so that a signal to it reaches the command.
enter() {
    local tree="$1"
    shift
    # Inside a chroot (a build container, say) the root folder is no mount point, and unshare
    # cannot make it private; the system folder is then made a private mount of its own before
    # anything is mounted in it, so that no mount reaches beyond the namespace either way.
    local propagation=private
    mountpoint -q / || propagation=unchanged
    $EXEC unshare -m --propagation "$propagation" /usr/bin/env TREE="$tree" USERSPEC="${USERSPEC:-0:0}" \
        WRITABLE="${WRITABLE:-}" KEEP_ENVIRONMENT="${KEEP_ENVIRONMENT:-}" \
        BINDS="$(printf '%s\n' "${binds[@]}")" bash -c '
        set -e
        mount --bind "$TREE" "$TREE"
        mount --make-rprivate "$TREE"
        if [ -z "$WRITABLE" ]; then
            mount -o remount,bind,ro "$TREE"
            mount -t tmpfs -o mode=1777 tmp "$TREE/tmp"
        fi
        mount -t proc proc "$TREE/proc"
        mount --rbind /dev "$TREE/dev"
        while IFS=: read -r from to mode; do
            [ -n "$from" ] || continue
            [ -d "$TREE$to" ] || { echo "bullseye-root: no folder $to to bind $from to" >&2; exit 2; }
            mount --bind "$from" "$TREE$to"
            [ "$mode" != ro ] || mount -o remount,bind,ro "$TREE$to"
        done <<<"$BINDS"
        environment=(/usr/bin/env -i HOME=/tmp LANG=C.UTF-8 PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin)
        [ -z "$KEEP_ENVIRONMENT" ] || environment=()
        exec chroot --userspec="$USERSPEC" "$TREE" "${environment[@]}" "$@"' _ "$@"
}

# Programs for 64-bit ARM run here through qemu-user, which the kernel starts for them
# (binfmt_misc); its registration is the kernel's, so it also holds inside the systems.
enable_arm64_emulation() {
    "$root_dir/scripts/install-packages.sh" emulation >&2
    mountpoint -q /proc/sys/fs/binfmt_misc || mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc
    [ -e /proc/sys/fs/binfmt_misc/qemu-aarch64 ] || update-binfmts --enable qemu-aarch64
}

make_root() {
    command -v debootstrap >/dev/null || "$root_dir/scripts/install-packages.sh" publish >&2
    local base="$cache/bullseye-minbase-$architecture.tar"
    if [ ! -f "$base" ]; then
        local tree
        tree="$(mktemp -d "$cache/.minbase.XXXXXX")"
        chmod 0755 "$tree"  # the system's root folder, for every user
        local mirror
        mirror="$(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -n 1)"
        mirror="${mirror:-http://deb.debian.org/debian}"
        echo "Making a minimal Debian 11 for $architecture from $mirror (once; a few minutes)" >&2
        debootstrap --arch="$architecture" --variant=minbase bullseye "$tree" "$mirror" \
            >"$cache/debootstrap-$architecture.log" 2>&1 \
            || { echo "debootstrap failed; see $cache/debootstrap-$architecture.log" >&2; exit 1; }
        echo "deb $mirror bullseye main" >"$tree/etc/apt/sources.list"
        tar -C "$tree" -cf "$base.part" . && mv "$base.part" "$base"
        rm -rf --one-file-system "$tree"
    fi

    local tree
    tree="$(mktemp -d "$cache/.bullseye-$kind.XXXXXX")"
    tar -C "$tree" -xf "$base"
    chmod 0755 "$tree"
    cp /etc/resolv.conf "$tree/etc/resolv.conf"
    echo "Installing the Debian 11 $kind packages (once)" >&2
    # The caller's folders are bound only for its own command: their mount points come later.
    local binds=()
    WRITABLE=1 enter "$tree" sh -c 'for foreign in $1; do dpkg --add-architecture "$foreign"; done
        shift; apt-get update -qq && DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "$@" && apt-get clean' _ "${foreign_architectures[*]}" "${packages[@]}" \
        >"$cache/bullseye-$kind.log" 2>&1 \
        || { echo "installing packages failed; see $cache/bullseye-$kind.log" >&2; exit 1; }
    [ "$kind" != build ] || mkdir -p "$tree/src" "$tree/release" "${juce_folders[@]/#/$tree}"
    chmod 1777 "$tree/tmp"
    # Complete or absent: a killed run leaves only a dot folder, which the next one removes.
    mv -T "$tree" "$root"
}

mkdir -p "$cache"
[ "$architecture" = amd64 ] || enable_arm64_emulation
if [ ! -d "$root" ]; then
    exec 9>"$cache/lock"
    flock 9
    if [ ! -d "$root" ]; then
        # Leftovers of killed runs, and this kind's systems made for other package lists.
        rm -rf --one-file-system "$cache"/.minbase.* "$cache/.bullseye-$kind".* "$cache/bullseye-$kind-"????????????
        make_root
    fi
    exec 9>&-
fi

if $run; then
    if [ "$kind" = build ]; then
        for folder in "${juce_folders[@]}"; do binds+=("$folder:$folder:ro"); done
    fi
    USERSPEC="${SUDO_UID:-0}:${SUDO_GID:-0}" KEEP_ENVIRONMENT="$keep_environment" EXEC=exec enter "$root" "$@"
else
    echo "$root"
fi
