#!/usr/bin/env bash
# Runs a test program on a real X server with a window manager, once for each screen size the shops use:
# under_window_manager.sh <program> [arguments]; KESTROM_SHOP_SCREENS, when set, names the sizes to run on
# ("1024x768"), else both. The offscreen platform draws no window frame, so a
# title bar above the screen can only be seen here. Each run gets an Xvfb of its own on a free display
# (the server picks it) with openbox on it; both are ended when the run ends.
set -uo pipefail

program="$1"
shift
for tool in Xvfb openbox; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "$tool is missing: ./test.sh installs it" >&2
        exit 1
    fi
done

work="$(mktemp -d)"
xvfb_pid=""
wm_pid=""
stop_servers() {
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    wm_pid=""
    xvfb_pid=""
}
trap 'stop_servers; rm -rf "$work"' EXIT

# Waits for a file to have content: up to a minute, which a machine busy with other work may take to start a server.
wait_for() {
    local i
    for i in $(seq 600); do
        [ -s "$1" ] && return 0
        sleep 0.1
    done
    return 1
}

failed=0
for size in ${KESTROM_SHOP_SCREENS:-1366x768 1024x768}; do
    rm -f "$work/display" "$work/wm-ready"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    if ! wait_for "$work/display"; then
        echo "Xvfb did not start for $size:" >&2
        cat "$work/xvfb.log" >&2
        exit 1
    fi
    display=":$(head -n1 "$work/display")"
    # openbox runs its start-up command once it manages the screen: until then a window has no frame.
    DISPLAY="$display" openbox --sm-disable --startup "touch $work/wm-ready-flag" >"$work/wm.log" 2>&1 &
    wm_pid=$!
    for i in $(seq 600); do
        [ -e "$work/wm-ready-flag" ] && break
        sleep 0.1
    done
    if [ ! -e "$work/wm-ready-flag" ]; then
        echo "openbox did not start on $display:" >&2
        cat "$work/wm.log" >&2
        exit 1
    fi
    rm -f "$work/wm-ready-flag"
    echo "== $size on $display under openbox"
    if ! DISPLAY="$display" QT_QPA_PLATFORM=xcb KESTROM_WINDOW_MANAGER=openbox KESTROM_SHOP_SCREEN="$size" \
        "$program" "$@"; then
        failed=$((failed + 1))
    fi
    stop_servers
done
exit "$failed"
