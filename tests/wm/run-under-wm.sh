#!/bin/bash
# Runs a test program on a private X server with a window manager, so that its
# windows get real frames (title bar, borders) as on a desktop.
# Usage: run-under-wm.sh <program> [arguments...]
set -euo pipefail

if [[ $# -lt 1 ]]; then
    echo "usage: $0 <program> [arguments...]" >&2
    exit 2
fi

for tool in xvfb-run Xvfb openbox xprop; do
    if ! command -v "$tool" >/dev/null; then
        echo "run-under-wm: $tool not found (packages xvfb, xauth, openbox, x11-utils)" >&2
        exit 1
    fi
done

inner() {
    local wm_home
    wm_home=$(mktemp -d "${TMPDIR:-/tmp}/vello-wm.XXXXXX")
    HOME=$wm_home openbox --sm-disable >"$wm_home/openbox.log" 2>&1 &
    local wm=$!
    # The window manager is ready once it announces itself on the root window.
    local ready=0
    for _ in $(seq 100); do
        if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
            ready=1
            break
        fi
        sleep 0.1
    done
    local rc=1
    if ((ready)); then
        set +e
        # Under AddressSanitizer: the X keyboard library reads a keymap name
        # with strndup from a buffer that is not terminated, which strict
        # string checks report although strndup stops at the length.
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}strict_string_checks=0" \
            QT_QPA_PLATFORM=xcb "$@"
        rc=$?
        set -e
    else
        echo "run-under-wm: openbox did not start" >&2
        cat "$wm_home/openbox.log" >&2
    fi
    kill "$wm" 2>/dev/null || true
    wait "$wm" 2>/dev/null || true
    rm -rf "$wm_home"
    return "$rc"
}
# xvfb-run starts the server and runs this script again inside it.
if [[ ${1:-} == --inside-display ]]; then
    shift
    inner "$@"
    exit $?
fi
exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "${BASH_SOURCE[0]}" --inside-display "$@"
