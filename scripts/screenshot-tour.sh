#!/usr/bin/env bash
# Takes the README's screenshot tour from the running workstation (offscreen) into docs/screenshots/.
# Each picture is one run of the program with a scripted step; a failed run stops the tour.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/bootstrap.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel --target oxa_workstation
out=docs/screenshots
mkdir -p "$out"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

shot() {
  local name=$1
  shift
  rm -f "$scratch/options.ini"
  if ! QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 build/apps/workstation/oxa_workstation \
      --options "$scratch/options.ini" --log "$scratch/native.log" \
      --screenshot "$out/$name.png" --quit-after 2500 "$@" >"$scratch/$name.out" 2>&1; then
    cat "$scratch/$name.out" >&2
    echo "screenshot tour: $name failed" >&2
    exit 1
  fi
  echo "$out/$name.png"
}

shot main-window --demo channels
shot preferences --demo preferences
shot channel-group-editor --demo channel-group-editor
shot channel-group-chooser --demo channel-group-chooser
shot inventory-explorer --demo inventory
shot alert-window --demo inventory-service --demo inventory-delete --inject-fault java
shot shortcuts --demo shortcuts
