#!/bin/sh
# Starts the setup launcher that lies on this medium. The desktop runs this file with the
# medium's root as working folder, and FAT or ISO 9660 mounts often grant no execute
# permission: then the system's dynamic loader runs the launcher, as it runs any program.
# A noexec mount lets not even the loader map it: then a copy of the program file alone runs
# from a private folder of the user's, told which file it stands for, so that it still reads
# its resources and finds the installers on the medium. Where nothing works, the user is told.

title="ORLO Setup"
program="ORLO Setup.app/Contents/MacOS/orlo-setup"
loader=/lib64/ld-linux-x86-64.so.2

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
launcher="$PWD/$program"

[ -f "$launcher" ] || tell_user_and_exit "The setup program is missing from this medium: \"$program\"."
[ -e "$loader" ] || tell_user_and_exit "The setup program on this medium is made for 64-bit PCs (x86-64), which this system is not."

if [ -x "$launcher" ]; then
    exec "$launcher" "$@"
fi

if "$loader" --verify "$launcher" >/dev/null 2>&1; then
    exec "$loader" "$launcher" "$@"
fi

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

# The runtime folder is the user's own and allows programs; a system without one has /tmp.
for parent in "${XDG_RUNTIME_DIR:-}" "${TMPDIR:-/tmp}"; do
    case $parent in
        /*) ;;
        *) continue ;;
    esac

    private=$(mktemp -d -- "$parent/orlo-setup.XXXXXX" 2>/dev/null) || continue

    # Made just now by mktemp; still, run nothing from a folder that others could change.
    case $(ls -ld -- "$private") in
        "drwx------ "*) mine=true ;;
        *) mine=false ;;
    esac
    if ! $mine || [ -L "$private" ] || [ ! -O "$private" ]; then
        private=
        continue
    fi

    copy="$private/orlo-setup"
    if ! cp -- "$launcher" "$copy" || ! chmod 0700 "$copy" || [ ! -x "$copy" ]; then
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
