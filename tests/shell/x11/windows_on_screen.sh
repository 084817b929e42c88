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
    # The window manager has started once it announces itself on the root window (grab_windows
    # then waits until it answers): xprop -spy prints the properties of the root window now and
    # at each change (naming the property would not do: the X server knows no such name before).
    exec 3< <(exec timeout 60 xprop -root -spy 2>/dev/null)
    spy=$!
    if ! grep -q -m 1 "^_NET_SUPPORTING_WM_CHECK(WINDOW): window id" <&3; then
      echo "windows_on_screen: the window manager did not start" >&2
      kill "$wm" 2>/dev/null || true
      exit 1
    fi
    kill "$spy" 2>/dev/null || true
    exec 3<&-
    status=0
    "$0" --check "$1" || status=$?
    kill "$wm" 2>/dev/null || true
    exit "$status"
  ' "$grab" "$folder/$size" || { echo "windows_on_screen: faults at $size" >&2; status=1; }
done
exit "$status"
