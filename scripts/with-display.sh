#!/usr/bin/env bash
# Runs a command on a virtual display of its own with a window manager
# (openbox) running, as on a desktop: with-display.sh <command> [arguments...]
# Some GTK faults show only when a window manager places and sizes the windows.
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: $0 <command> [arguments...]" >&2; exit 2; }

work=$(mktemp -d)
xvfb_pid=
wm_pid=
cleanup() {
  [ -z "$wm_pid" ] || kill "$wm_pid" 2>/dev/null || true
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Waits up to 10 s for a file to be written by a process: wait_for <file> <pid> <log> <name>
wait_for() {
  for _ in $(seq 100); do
    [ -s "$1" ] && return 0
    kill -0 "$2" 2>/dev/null || { cat "$3" >&2; echo "$4 ended" >&2; exit 1; }
    sleep 0.1
  done
  echo "$4 did not start" >&2
  exit 1
}

# Xvfb picks a free display number and writes it to the descriptor given.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
wait_for "$work/display" "$xvfb_pid" "$work/xvfb.log" Xvfb
export DISPLAY=":$(head -n1 "$work/display")"

# openbox runs its startup command once it manages the screen; its own files
# stay in the work folder.
HOME="$work" XDG_CONFIG_HOME="$work" XDG_CACHE_HOME="$work" \
  openbox --sm-disable --startup "sh -c 'echo ready > $work/wm-ready'" >"$work/openbox.log" 2>&1 &
wm_pid=$!
wait_for "$work/wm-ready" "$wm_pid" "$work/openbox.log" openbox

status=0
"$@" || status=$?
exit "$status"
