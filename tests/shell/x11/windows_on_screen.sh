#!/usr/bin/env bash
# windows_on_screen.sh <grab_windows> <folder>: shows every window of the program on an X screen
# (Xvfb) of a laptop (1366 x 768) and of a netbook (1024 x 600), with a window manager (openbox)
# framing and placing them, saves what a user sees into <folder>/<size>, and fails when a window
# (frame and title bar included) is not whole inside the screen, carries no icon, the graph window
# is not centred on the main window, or a window is not kept over the main window (grab_windows
# --check says which).
set -euo pipefail
grab=$1
folder=$2
rm -rf "$folder"
# The windows go to the X server, whatever platform the tests around this one use.
export QT_QPA_PLATFORM=xcb
status=0
for size in 1366x768 1024x600; do
  mkdir -p "$folder/$size"
  xvfb-run -a -s "-screen 0 ${size}x24" bash -c '
    openbox --sm-disable >/dev/null 2>&1 &
    wm=$!
    # The window manager is ready once it announces itself on the root window.
    for _ in $(seq 100); do
      xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
      sleep 0.1
    done
    status=0
    "$0" --check "$1" || status=$?
    kill "$wm" 2>/dev/null || true
    exit "$status"
  ' "$grab" "$folder/$size" || { echo "windows_on_screen: faults at $size" >&2; status=1; }
done
exit "$status"
