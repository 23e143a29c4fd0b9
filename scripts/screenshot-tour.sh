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

# until SECONDS COMMAND...: runs COMMAND every tenth of a second until it succeeds; fails after SECONDS.
# A loaded machine starts servers and programs slowly: the tour waits for what it needs, not a set time.
until_true() {
  local tries=$(( $1 * 10 ))
  shift
  for _ in $(seq "$tries"); do "$@" && return 0; sleep 0.1; done
  return 1
}
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# A fresh server of that size, with openbox managing its windows: ready once openbox has named itself
# on the root window. Its display is one of its own, far from the low numbers other programs on a shared
# machine assume; a display found taken, or a desk that does not come up whole, is given up for another.
start_x() {
  local attempt
  for attempt in 1 2 3 4 5; do
    stop_x
    rm -f "$scratch/display"
    exec 3> >(cat >"$scratch/display")
    Xvfb ":$((RANDOM % 800 + 200))" -displayfd 3 -screen 0 "$1x24" -nolisten tcp >/dev/null 2>&1 &
    server=$!
    exec 3>&-
    until_true 60 eval 'test -s "$scratch/display" || ! kill -0 "$server" 2>/dev/null' || true
    [ -s "$scratch/display" ] || continue
    export DISPLAY=":$(cat "$scratch/display")"
    openbox >/dev/null 2>&1 &
    wm=$!
    until_true 60 eval 'wm_ready || ! kill -0 "$wm" 2>/dev/null' || true
    if kill -0 "$wm" 2>/dev/null && wm_ready; then
      return 0
    fi
  done
  echo "screenshot tour: no X desk of $1 came up" >&2
  exit 1
}

# shot NAME LANG STEP-ARGS...: the program's window on its first start, the step run, the screen taken.
# The program's own picture, which it takes once its steps have run, says when the screen is ready.
shot() {
  local name=$1 lang=$2
  shift 2
  rm -f "$scratch/options.ini" "$scratch/ready.png"
  QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 build/apps/workstation/oxa_workstation \
    --options "$scratch/options.ini" --log "$scratch/native.log" --lang "$lang" \
    --screenshot "$scratch/ready.png" "$@" >"$scratch/$name.out" 2>&1 &
  local program=$!
  if ! until_true 120 test -s "$scratch/ready.png" \
      || ! timeout 60 xdotool search --sync --onlyvisible --pid "$program" >/dev/null; then
    kill -KILL "$program" 2>/dev/null || true
    cat "$scratch/$name.out" >&2
    echo "screenshot tour: $name never showed its step" >&2
    exit 1
  fi
  import -window root "$out/$name.png"
  kill -TERM "$program" 2>/dev/null || true
  (sleep 5; kill -KILL "$program" 2>/dev/null) &
  local reaper=$!
  local status=0
  wait "$program" 2>/dev/null || status=$?
  kill "$reaper" 2>/dev/null || true
  wait "$reaper" 2>/dev/null || true
  if [ "$status" -ne 0 ] && [ ! -s "$out/$name.png" ]; then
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
