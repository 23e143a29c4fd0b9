#!/usr/bin/env bash
# Takes the README's screenshot tour from the running workstation into docs/screenshots/: under a real
# X server (Xvfb) with a window manager (openbox), on Qt's xcb platform, at the screen sizes and in the
# languages an operator may have. Each picture is one run of the program with a scripted step, and is
# the whole screen as the operator sees it (title bars included). A failed run stops the tour.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/bootstrap.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel 8 --target oxa_workstation
out=docs/screenshots
mkdir -p "$out"
scratch=$(mktemp -d)
server=""
wm=""
stop_x() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
  [ -n "$server" ] && kill "$server" 2>/dev/null || true
  wm=""
  server=""
}
trap 'stop_x; rm -rf "$scratch"' EXIT

# A fresh server of that size, with openbox managing its windows.
start_x() {
  stop_x
  exec 3> >(cat >"$scratch/display")
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp >/dev/null 2>&1 &
  server=$!
  exec 3>&-
  for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(cat "$scratch/display")"
  openbox >/dev/null 2>&1 &
  wm=$!
  sleep 1
}

# shot NAME LANG STEP-ARGS...: the program's window on its first start, the step run, the screen taken.
shot() {
  local name=$1 lang=$2
  shift 2
  rm -f "$scratch/options.ini"
  QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 build/apps/workstation/oxa_workstation \
    --options "$scratch/options.ini" --log "$scratch/native.log" --lang "$lang" "$@" \
    >"$scratch/$name.out" 2>&1 &
  local program=$!
  sleep 4
  import -window root "$out/$name.png"
  kill -TERM "$program" 2>/dev/null || true
  sleep 0.5
  kill -KILL "$program" 2>/dev/null || true
  if ! wait "$program" 2>/dev/null && [ ! -s "$out/$name.png" ]; then
    cat "$scratch/$name.out" >&2
    echo "screenshot tour: $name failed" >&2
    exit 1
  fi
  echo "$out/$name.png"
}

for size in 1280x900 1024x600; do
  start_x "$size"
  for lang in en de; do
    shot "main-window-$size-$lang" "$lang" --demo channels
    shot "preferences-$size-$lang" "$lang" --demo preferences
    shot "shortcuts-$size-$lang" "$lang" --demo shortcuts
    shot "channel-group-editor-$size-$lang" "$lang" --demo channel-group-editor
    shot "alert-details-$size-$lang" "$lang" --demo alert-details
  done
done

start_x 1280x900
shot channel-group-chooser en --demo channel-group-chooser
shot inventory-explorer en --demo inventory
shot alert-window en --demo inventory-service --demo inventory-delete --inject-fault java

# High DPI: the same desk at twice the scale on a screen twice as large.
start_x 2560x1800
QT_SCALE_FACTOR=2 shot main-window-scale2 en --demo channels
