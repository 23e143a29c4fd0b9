#!/usr/bin/env bash
# Takes the README's Qt Designer pictures into docs/screenshots/: the library is installed into a
# scratch prefix, and Qt Designer, pointed at that prefix's plugin folder (QT_PLUGIN_PATH, as a module
# author with a prefix install does), runs under Xvfb with openbox on Qt's xcb platform. It opens
# docs/designer/ClipPanel.ui, a laid-out form with every widget of the plugin; the pictures are the
# widget box with the plugin's group beside that form, and the form's preview.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/bootstrap.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel 8
out=docs/screenshots
mkdir -p "$out"
scratch=$(mktemp -d)
server=""
wm=""
designer=""
cleanup() {
  for pid in $designer $wm $server; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$scratch"
}
trap cleanup EXIT

cmake --install build --prefix "$scratch/prefix" >/dev/null
plugins=$(dirname "$(dirname "$(find "$scratch/prefix" -name libpelk_oxa_ui_designer.so | head -1)")")

exec 3> >(cat >"$scratch/display")
Xvfb -displayfd 3 -screen 0 1280x860x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$scratch/display")"
openbox >/dev/null 2>&1 &
wm=$!
sleep 1

# A home of its own, so Designer starts with its default window layout.
HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/.config" QT_QPA_PLATFORM=xcb QT_PLUGIN_PATH="$plugins" \
  "$(qmake6 -query QT_INSTALL_BINS)/designer" docs/designer/ClipPanel.ui >"$scratch/designer.log" 2>&1 &
designer=$!
for _ in $(seq 100); do xdotool search --name "ClipPanel.ui" >/dev/null 2>&1 && break; sleep 0.1; done
sleep 2

# Collapse Qt's own groups of the widget box (each header moves up as the one above it closes), so the
# plugin's group shows below them; then move the pointer off the widget box so no tool tip covers it.
for y in 134 150 166 182 198 214 230 246; do
  xdotool mousemove 120 "$y" click 1
  sleep 0.4
done
xdotool mousemove 500 650
sleep 2
import -window root -crop 660x340+0+0 +repage "$out/designer-widget-box.png"

# The form as it runs (Form > Preview).
xdotool mousemove 450 95 click 1 key ctrl+r
for _ in $(seq 50); do xdotool search --name "Preview" >/dev/null 2>&1 && break; sleep 0.1; done
sleep 1
xdotool mousemove 700 700
sleep 1
import -window "$(xdotool search --name "Preview" | head -1)" "$out/designer-form-preview.png"
echo "written: $out/designer-widget-box.png $out/designer-form-preview.png"
