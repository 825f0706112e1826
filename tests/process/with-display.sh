#!/bin/sh
# Runs a test program under a virtual X display of its own. The display is taken by the server
# itself (a number in use makes it stop at once), it says when it accepts connections, and it
# is waited for at the end, so that a server of an earlier test that is still shutting down
# never takes this test's display (xvfb-run -a does neither). Numbers from 100 up leave the
# usual displays, among them the :0 that a program without DISPLAY tries, to the desktop.
# Usage: with-display.sh PROGRAM [ARGUMENT...]
set -u

folder=$(mktemp -d) || exit 1
server=
number=

for candidate in $(seq 100 199); do
    : > "$folder/ready"
    Xvfb ":$candidate" -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$folder/ready" 2>"$folder/log" &
    server=$!

    for _ in $(seq 100); do
        [ -s "$folder/ready" ] && break
        kill -0 "$server" 2>/dev/null || break
        sleep 0.05
    done

    if [ -s "$folder/ready" ]; then
        number=$candidate
        break
    fi

    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
done

if [ -z "$number" ]; then
    echo "with-display.sh: no virtual display could be started:" >&2
    cat "$folder/log" >&2
    rm -rf "$folder"
    exit 1
fi

DISPLAY=":$number" "$@"
status=$?

kill "$server"
wait "$server"
rm -rf "$folder"
exit "$status"
