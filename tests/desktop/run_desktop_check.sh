#!/usr/bin/env bash
# Brings up a private X server (Xvfb, on a display number it picks itself), a window manager, a
# private session bus and the accessibility bus on it, runs the desktop check against the real app
# there, and takes everything down again. Fails when the check fails or when any process it
# started is still there afterwards.
#   run_desktop_check.sh CHECK_BINARY APP_BINARY
set -uo pipefail
check="$1"
app="$2"
for tool in Xvfb openbox xdotool xprop dbus-daemon; do
  command -v "$tool" >/dev/null || { echo "desktop check: $tool is missing (scripts/deps installs it)"; exit 1; }
done
launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || { echo "desktop check: $launcher is missing (scripts/deps installs at-spi2-core)"; exit 1; }
# The reader is Debian's python3-pyatspi, which the system's Python has.
python=/usr/bin/python3
"$python" -c "import pyatspi" 2>/dev/null ||
  { echo "desktop check: python3-pyatspi is missing (scripts/deps installs it)"; exit 1; }
SHOPFRONT_A11Y_READER="$(cd "$(dirname "$0")" && pwd)/accessible_tree.py"
export SHOPFRONT_A11Y_READER SHOPFRONT_PYTHON="$python"

home="$(mktemp -d)"
xvfb="" wm="" run="" bus=""
# What is left of a session: the check's (the app and its helpers), the bus's (the accessibility
# bus and its registry, which the session bus starts).
left_of() { pgrep -s "$1" 2>/dev/null | tr '\n' ' '; }
cleanup() {
  [ -n "$run" ] && kill -KILL -- "-$run" 2>/dev/null
  [ -n "$bus" ] && pkill -KILL -s "$bus" 2>/dev/null && wait "$bus" 2>/dev/null
  [ -n "$wm" ] && kill "$wm" 2>/dev/null && wait "$wm" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$home"
}
trap cleanup EXIT

# Everything the app and its web engine keep lives in the test's own folder.
export HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache"
export XDG_RUNTIME_DIR="$home/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
# Until the private bus is up, none: with DISPLAY set and no address, libdbus would start a bus
# of its own (dbus-launch --autolaunch) that outlives everything.
export DBUS_SESSION_BUS_ADDRESS=disabled:
export QT_QPA_PLATFORM=xcb QT_ENABLE_HIGHDPI_SCALING=0 QT_SCALE_FACTOR=1
unset QT_LOGGING_RULES WAYLAND_DISPLAY
[ "$(id -u)" -eq 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1

# Waits until a line of FILE matches PATTERN, while the process PID lives; false when it never does.
line_from() {
  for _ in $(seq 300); do
    grep -q "$2" "$1" 2>/dev/null && return 0
    kill -0 "$3" 2>/dev/null || break
    sleep 0.1
  done
  grep -q "$2" "$1" 2>/dev/null
}

# Xvfb writes its display number once it accepts connections.
Xvfb -displayfd 3 -screen 0 800x900x24 -nolisten tcp -dpi 96 3>"$home/display" >"$home/xvfb.log" 2>&1 &
xvfb=$!
# The number is whole once its newline is there.
line_from "$home/display" '^[0-9][0-9]*$' "$xvfb" ||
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

# A session bus of the check's own, that can start the accessibility bus and nothing else (no
# keyring: the app keeps its token in its data folder). It runs in a session of its own, with
# whatever it starts, so that all of it can be found and ended.
mkdir -p "$home/services"
printf '[D-BUS Service]\nName=org.a11y.Bus\nExec=%s\n' "$launcher" >"$home/services/org.a11y.Bus.service"
cat >"$home/bus.conf" <<EOF
<busconfig>
  <type>session</type>
  <listen>unix:dir=$XDG_RUNTIME_DIR</listen>
  <servicedir>$home/services</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
setsid dbus-daemon --config-file="$home/bus.conf" --nofork --nopidfile --print-address=3 \
  3>"$home/bus-address" >"$home/bus.log" 2>&1 &
bus=$!
line_from "$home/bus-address" '^unix:' "$bus" ||
  { echo "desktop check: the session bus did not start"; cat "$home/bus.log"; exit 1; }
DBUS_SESSION_BUS_ADDRESS="$(head -n 1 "$home/bus-address")"
export DBUS_SESSION_BUS_ADDRESS
# Qt serves its accessible tree on the accessibility bus.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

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
left="$(left_of "$run")"
# The buses end with their session; nothing the check started may be left of it.
pkill -TERM -s "$bus" 2>/dev/null
for _ in $(seq 100); do
  [ -z "$(left_of "$bus")" ] && break
  sleep 0.1
done
left="$left$(left_of "$bus")"
if [ -n "$left" ]; then
  echo "desktop check: processes left behind: $left"
  ps -o pid,args -p ${left// /,} 2>/dev/null
  status=1
fi
exit "$status"
