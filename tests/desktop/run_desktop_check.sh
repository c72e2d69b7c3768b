#!/usr/bin/env bash
# Brings up a private X server (Xvfb, on a display number it picks itself) and a window manager,
# runs the desktop check against the real app on it, and takes everything down again. Fails when
# the check fails or when any process it started is still there afterwards.
#   run_desktop_check.sh CHECK_BINARY APP_BINARY
set -uo pipefail
check="$1"
app="$2"
for tool in Xvfb openbox xdotool xprop; do
  command -v "$tool" >/dev/null || { echo "desktop check: $tool is missing (scripts/deps installs it)"; exit 1; }
done

home="$(mktemp -d)"
xvfb="" wm="" run=""
cleanup() {
  [ -n "$run" ] && kill -KILL -- "-$run" 2>/dev/null
  [ -n "$wm" ] && kill "$wm" 2>/dev/null && wait "$wm" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$home"
}
trap cleanup EXIT

# Everything the app and its web engine keep lives in the test's own folder; no session bus, so
# no keyring is reached.
export HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache"
export XDG_RUNTIME_DIR="$home/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export DBUS_SESSION_BUS_ADDRESS=
export QT_QPA_PLATFORM=xcb QT_ENABLE_HIGHDPI_SCALING=0 QT_SCALE_FACTOR=1
unset QT_LOGGING_RULES WAYLAND_DISPLAY
[ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1

# Xvfb writes its display number once it accepts connections.
Xvfb -displayfd 3 -screen 0 800x900x24 -nolisten tcp -dpi 96 3>"$home/display" >"$home/xvfb.log" 2>&1 &
xvfb=$!
# The number is whole once its newline is there.
for _ in $(seq 300); do
  grep -q '^[0-9][0-9]*$' "$home/display" 2>/dev/null && break
  kill -0 "$xvfb" 2>/dev/null || break
  sleep 0.1
done
grep -q '^[0-9][0-9]*$' "$home/display" 2>/dev/null ||
  { echo "desktop check: Xvfb did not start"; cat "$home/xvfb.log"; exit 1; }
export DISPLAY=":$(tr -d '\n' <"$home/display")"
for _ in $(seq 300); do
  xprop -root >/dev/null 2>&1 && break
  sleep 0.1
done

# On a loaded machine the window manager may give up on a display that is still settling:
# it is started again until it holds the display.
wm_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
for _ in 1 2 3; do
  openbox --sm-disable >"$home/openbox.log" 2>&1 &
  wm=$!
  for _ in $(seq 300); do
    wm_up && break
    kill -0 "$wm" 2>/dev/null || break
    sleep 0.1
  done
  wm_up && break
done
wm_up || { echo "desktop check: the window manager did not start"; cat "$home/openbox.log"; exit 1; }

# The check and the app (with the web engine's helpers) in a session of their own, so that
# whatever of it is left afterwards can be found.
setsid "$check" "$app" &
run=$!
wait "$run"
status=$?
# The web engine's helpers end shortly after the app.
for _ in $(seq 100); do
  pgrep -s "$run" >/dev/null 2>&1 || break
  sleep 0.1
done
left="$(pgrep -s "$run" 2>/dev/null | tr '\n' ' ')"
if [ -n "$left" ]; then
  echo "desktop check: processes left behind: $left"
  ps -o pid,args -p ${left// /,} 2>/dev/null
  status=1
fi
exit "$status"
