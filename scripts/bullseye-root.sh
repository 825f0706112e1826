#!/usr/bin/env bash
# A Debian 11 (bullseye, glibc 2.31) system: the oldest one the launcher supports. The release is
# built in one ("build": its compilers, for x86-64 and for 64-bit ARM, and -dev libraries of both)
# and tested on others ("desktop" and "desktop-arm64": only what a Debian 11 desktop has; the ARM
# one runs under qemu-user). Debian 12 (bookworm) desktops hold each desktop's own package
# installer and archive manager, to see which of them a package goes to ("bookworm-gnome": GNOME
# Software, File Roller and PackageKit; "bookworm-kde": Discover and Ark; "bookworm-xfce":
# Xarchiver alone). Each is made once, in a cache outside the clone that fresh clones and CI on
# this machine share, and is never changed afterwards: a changed package list makes another.
# Usage: bullseye-root.sh KIND      prints the system's folder, made when missing
#        bullseye-root.sh run KIND [--bind FROM:TO[:ro]]... [--scratch] [--keep-environment] COMMAND...
#            runs COMMAND in it as the calling user, with this machine's folder or file FROM seen
#            at TO, an existing entry of the system (/tmp; /src and /release in "build", where
#            JUCE's folders are always bound read-only), and with a minimal environment unless
#            kept; --scratch lets COMMAND change the system, in a layer that vanishes with it
# KIND: build, desktop, desktop-arm64, bookworm-gnome, bookworm-kde or bookworm-xfce
# Needs root: sudo is used when not run as root. ORLO_BULLSEYE_CACHE names another cache folder.
set -euo pipefail
EXEC=
# chroot and debootstrap live in sbin, which a user's (or a test's) PATH may lack.
PATH="/usr/sbin:/sbin:$PATH"

usage() { echo "usage: $0 KIND | run KIND [--bind FROM:TO[:ro]]... [--scratch] [--keep-environment] COMMAND... (KIND: build, desktop, desktop-arm64, bookworm-gnome, bookworm-kde or bookworm-xfce)" >&2; exit 2; }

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
# The Debian release, the system's own architecture, and others whose packages it installs
# beside its own.
release=bullseye
architecture=amd64
foreign_architectures=()
# The libraries the launcher loads (X, fonts, GIO), the MIME database and one font.
launcher_libraries=(libx11-6 libxext6 libxinerama1 libxrandr2 libxcursor1 libxcomposite1 libxrender1
                    libfontconfig1 libfreetype6 fonts-dejavu-core libglib2.0-0 shared-mime-info)
# What GIO needs to find the applications for a type: their MIME cache, and its own tools.
application_database=(desktop-file-utils libglib2.0-bin)
case "$kind" in
    build)
        mapfile -t libraries < <("$root_dir/scripts/install-packages.sh" --list libraries)
        foreign_architectures=(arm64)
        # patch: JUCE is compiled with cmake/juce-bounded-display-scale.patch applied.
        packages=(g++ make cmake pkg-config patch "${libraries[@]}"
                  g++-aarch64-linux-gnu "${libraries[@]/%/:arm64}") ;;
    desktop | desktop-arm64)
        packages=("${launcher_libraries[@]}")
        [ "$kind" = desktop ] || architecture=arm64 ;;
    bookworm-gnome)
        # gnome-session-common maps packages to File Roller for GNOME; GNOME Software installs them
        # through PackageKit, whose daemon answers on the system bus, as its pkcon does.
        release=bookworm
        packages=("${launcher_libraries[@]}" "${application_database[@]}"
                  gnome-software file-roller gnome-session-common packagekit packagekit-tools dbus-daemon) ;;
    bookworm-kde)
        release=bookworm
        packages=("${launcher_libraries[@]}" "${application_database[@]}" plasma-discover ark) ;;
    bookworm-xfce)
        release=bookworm
        packages=("${launcher_libraries[@]}" "${application_database[@]}" xarchiver) ;;
    *) usage ;;
esac
declare -A release_names=([bullseye]="Debian 11" [bookworm]="Debian 12")
# Debian 11's systems keep the names they always had.
system="$release-${kind#"$release"-}"
shift
binds=()
scratch=
keep_environment=
while $run && [ $# -gt 0 ]; do
    case "$1" in
        --bind) [ $# -ge 2 ] || usage; binds+=("$2"); shift 2 ;;
        --scratch) scratch=1; shift ;;
        --keep-environment) keep_environment=1; shift ;;
        *) break ;;
    esac
done
if $run; then [ $# -gt 0 ] || usage; else [ $# -eq 0 ] || usage; fi

cache="${ORLO_BULLSEYE_CACHE:-/var/cache/orlo-setup}"
# Named by what it holds, so that a system made for an older list is never taken for this one.
contents=$(printf '%s\n' "$architecture" "${foreign_architectures[@]}" "${packages[@]}" | md5sum)
root="$cache/$system-${contents:0:12}"
# Bullseye has no JUCE 7: its module sources and CMake package are bound from this machine. The
# package's helper programs are there only because its CMake files check that they exist; they
# are built for this machine's system and are never run in there.
juce_folders=(/usr/share/juce /usr/lib/x86_64-linux-gnu/cmake/JUCE-7.0.5 /usr/lib/x86_64-linux-gnu/juce)

# Runs a command inside a system folder as USERSPEC, in a mount namespace of its own: the mounts
# vanish with the command, however it ends, so the cached folder never keeps one. With WRITABLE
# unset the system itself is read-only and gets an empty /tmp (unless one is bound), so that no
# run changes what the next one finds; with SCRATCH set as well, its changes go to a layer in
# memory instead. KEEP_ENVIRONMENT keeps the caller's variables; EXEC=exec replaces this script,
# so that a signal to it reaches the command.
enter() {
    local tree="$1"
    shift
    # Inside a chroot (a build container, say) the root folder is no mount point, and unshare
    # cannot make it private; the system folder is then made a private mount of its own before
    # anything is mounted in it, so that no mount reaches beyond the namespace either way.
    local propagation=private
    mountpoint -q / || propagation=unchanged
    $EXEC unshare -m --propagation "$propagation" /usr/bin/env TREE="$tree" USERSPEC="${USERSPEC:-0:0}" \
        WRITABLE="${WRITABLE:-}" SCRATCH="${SCRATCH:-}" LAYER="$cache/.scratch" KEEP_ENVIRONMENT="${KEEP_ENVIRONMENT:-}" \
        BINDS="$(printf '%s\n' "${binds[@]}")" bash -c '
        set -e
        mount --bind "$TREE" "$TREE"
        mount --make-rprivate "$TREE"
        if [ -z "$WRITABLE" ] && [ -n "$SCRATCH" ]; then
            # The layer folder is shared; the memory mounted on it is this namespace'"'"'s alone.
            mkdir -p "$LAYER"
            mount --bind "$LAYER" "$LAYER"
            mount --make-private "$LAYER"
            mount -t tmpfs -o mode=0700 scratch "$LAYER"
            mkdir "$LAYER/changes" "$LAYER/work"
            mount -t overlay -o "lowerdir=$TREE,upperdir=$LAYER/changes,workdir=$LAYER/work" scratch "$TREE"
        elif [ -z "$WRITABLE" ]; then
            mount -o remount,bind,ro "$TREE"
        fi
        [ -n "$WRITABLE" ] || mount -t tmpfs -o mode=1777 tmp "$TREE/tmp"
        mount -t proc proc "$TREE/proc"
        mount --rbind /dev "$TREE/dev"
        while IFS=: read -r from to mode; do
            [ -n "$from" ] || continue
            [ -e "$TREE$to" ] || { echo "bullseye-root: no folder or file $to to bind $from to" >&2; exit 2; }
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
    local base="$cache/$release-minbase-$architecture.tar"
    if [ ! -f "$base" ]; then
        local tree
        tree="$(mktemp -d "$cache/.minbase.XXXXXX")"
        chmod 0755 "$tree"  # the system's root folder, for every user
        local mirror
        mirror="$(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -n 1)"
        mirror="${mirror:-http://deb.debian.org/debian}"
        local log="$cache/debootstrap-$release-$architecture.log"
        echo "Making a minimal ${release_names[$release]} for $architecture from $mirror (once; a few minutes)" >&2
        debootstrap --arch="$architecture" --variant=minbase "$release" "$tree" "$mirror" >"$log" 2>&1 \
            || { echo "debootstrap failed; see $log" >&2; exit 1; }
        echo "deb $mirror $release main" >"$tree/etc/apt/sources.list"
        tar -C "$tree" -cf "$base.part" . && mv "$base.part" "$base"
        rm -rf --one-file-system "$tree"
    fi

    local tree
    tree="$(mktemp -d "$cache/.$system.XXXXXX")"
    tar -C "$tree" -xf "$base"
    chmod 0755 "$tree"
    cp /etc/resolv.conf "$tree/etc/resolv.conf"
    echo "Installing the ${release_names[$release]} $kind packages (once)" >&2
    # The caller's folders are bound only for its own command: their mount points come later.
    local binds=()
    # GIO reads the types that applications open only from the cache that update-desktop-database
    # writes; dpkg's trigger for it does not run in a system that is being made.
    WRITABLE=1 enter "$tree" sh -c 'for foreign in $1; do dpkg --add-architecture "$foreign"; done
        shift; apt-get update -qq && DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "$@" && apt-get clean
        if command -v update-desktop-database >/dev/null; then update-desktop-database /usr/share/applications; fi' \
        _ "${foreign_architectures[*]}" "${packages[@]}" >"$cache/$system.log" 2>&1 \
        || { echo "installing packages failed; see $cache/$system.log" >&2; exit 1; }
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
        rm -rf --one-file-system "$cache"/.minbase.* "$cache/.$system".* "$cache/$system-"????????????
        make_root
    fi
    exec 9>&-
fi

if $run; then
    if [ "$kind" = build ]; then
        for folder in "${juce_folders[@]}"; do binds+=("$folder:$folder:ro"); done
    fi
    USERSPEC="${SUDO_UID:-0}:${SUDO_GID:-0}" SCRATCH="$scratch" KEEP_ENVIRONMENT="$keep_environment" EXEC=exec \
        enter "$root" "$@"
else
    echo "$root"
fi
