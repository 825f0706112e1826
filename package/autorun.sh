#!/bin/sh
# Starts the setup launcher that lies on this medium and fits this machine: the medium carries
# one for 64-bit PCs and one for 64-bit ARM. The desktop runs this file with the medium's root as
# working folder, and FAT or ISO 9660 mounts often grant no execute permission: then the system's
# dynamic loader runs the launcher, as it runs any program. A noexec mount lets not even the
# loader map it: then a copy of the program file alone runs from a private folder of the user's,
# told which file it stands for, so that it still reads its resources and finds the installers on
# the medium. Where nothing works, the user is told.

title="ORLO Setup"
programs="ORLO Setup.app/Contents/MacOS"

# Only this script tells a copy what it stands for; a value from outside counts for nothing.
unset ORLO_SETUP_COPIED_FROM

# Through whatever the desktop has, as well as on standard error; then gives up.
tell_user_and_exit() {
    echo "autorun.sh: $1" >&2
    { command -v notify-send >/dev/null && notify-send --urgency=critical -- "$title" "$1"; } ||
        { command -v zenity >/dev/null && zenity --error --title="$title" --text="$1"; } ||
        { command -v xmessage >/dev/null && xmessage -center -title "$title" "$1"; }
    exit 126
}

case $0 in
    */*) folder=${0%/*} ;;
    *) folder=. ;;
esac
# The physical path, from the shell's own variable: a command substitution would drop a
# trailing line feed from the medium's name.
cd -P -- "${folder:-/}" || tell_user_and_exit "The setup program cannot open its medium's folder."

# The program for this machine, and the loader its system must have for it: a 64-bit ARM kernel
# may run a 32-bit system, which has no loader for 64-bit programs.
case $(uname -m) in
    x86_64) program=orlo-setup loader=/lib64/ld-linux-x86-64.so.2 ;;
    aarch64 | arm64) program=orlo-setup-aarch64 loader=/lib/ld-linux-aarch64.so.1 ;;
    *) program= loader= ;;
esac
[ -n "$loader" ] && [ -e "$loader" ] ||
    tell_user_and_exit "The setup program on this medium is made for 64-bit PCs (x86-64) and for 64-bit ARM systems (aarch64), which this system is not."

launcher="$PWD/$programs/$program"
[ -f "$launcher" ] || tell_user_and_exit "The setup program is missing from this medium: \"$programs/$program\"."

if [ -x "$launcher" ]; then
    exec "$launcher" "$@"
fi

if "$loader" --verify "$launcher" >/dev/null 2>&1; then
    exec "$loader" "$launcher" "$@"
fi

me=$(id -u)

# True when no other user can rename, replace or add anything in the folder or above it: each
# folder up to the root belongs to root or to this user, and lets no one else write in it unless
# it is sticky (as /tmp is), where others cannot touch what is ours. ACL grants show in the mode.
only_ours_can_change() {
    dir=$1
    while :; do
        info=$(stat -c '%u %a' -- "$dir") || return 1
        owner=${info% *}
        mode=$((0${info#* }))
        [ "$owner" = 0 ] || [ "$owner" = "$me" ] || return 1
        [ $((mode & 022)) -eq 0 ] || [ $((mode & 01000)) -ne 0 ] || return 1
        [ "$dir" = / ] && return 0
        dir=${dir%/*}
        dir=${dir:-/}
    done
}

# True when the folder is one this user alone can enter: a folder, no link, owned by this user,
# with no permission for group or others.
private_to_me() {
    [ -d "$1" ] && [ ! -L "$1" ] || return 1
    info=$(stat -c '%u %a' -- "$1") || return 1
    [ "${info% *}" = "$me" ] && [ $((0${info#* } & 077)) -eq 0 ]
}

# A signal ends the launcher, after which the copy is removed, or, before it runs, the copy.
private=
child=
on_signal() {
    if [ -n "$child" ]; then
        kill -s TERM "$child" 2>/dev/null
    else
        [ -z "$private" ] || rm -rf -- "$private"
        exit 143
    fi
}
trap on_signal HUP INT TERM

# The runtime folder is the user's own and allows programs; else the temporary folder the user
# names, else /tmp, each tried in turn: one that cannot be used leaves the next.
for parent in "${XDG_RUNTIME_DIR:-}" "${TMPDIR:-}" /tmp; do
    case $parent in
        /*) ;;
        *) continue ;;
    esac
    # Checked by its physical path, where no link can lead elsewhere later.
    parent=$(cd -P -- "$parent" 2>/dev/null && pwd -P) || continue
    only_ours_can_change "$parent" || continue

    private=$(umask 077 && mktemp -d -- "${parent%/}/orlo-setup.XXXXXX" 2>/dev/null) || continue
    copy="$private/orlo-setup"
    if ! private_to_me "$private" || ! (umask 077 && cp -- "$launcher" "$copy") || ! chmod 0700 "$copy" ||
        [ ! -x "$copy" ]; then
        rm -rf -- "$private"
        private=
        continue
    fi

    ORLO_SETUP_COPIED_FROM=$launcher "$copy" "$@" &
    child=$!
    wait "$child"
    status=$?
    # A signal ends the wait before the launcher has ended.
    while kill -0 "$child" 2>/dev/null; do
        wait "$child"
        status=$?
    done
    rm -rf -- "$private"
    exit "$status"
done

tell_user_and_exit "The setup program cannot start: this medium does not allow programs to run from it, and no copy of it could run from your computer's runtime folder. Copy the medium's files into a folder on your computer and open autorun.sh there."
