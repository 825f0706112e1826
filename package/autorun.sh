#!/bin/sh
# Starts the setup launcher that lies on this medium. The desktop runs this file with the
# medium's root as working folder, and FAT or ISO 9660 mounts often grant no execute
# permission: then the system's dynamic loader runs the launcher, as it runs any program.
case $0 in
    */*) folder=${0%/*}; cd -- "${folder:-/}" || exit 1 ;;
esac

launcher="./ORLO Setup.app/Contents/MacOS/orlo-setup"

if [ -x "$launcher" ]; then
    exec "$launcher" "$@"
fi

exec /lib64/ld-linux-x86-64.so.2 "$launcher" "$@"
