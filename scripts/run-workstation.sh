#!/usr/bin/env bash
# Builds the project and starts the workstation program. Arguments go to the program
# (try --help). Without a display it runs offscreen; give it --screenshot FILE and --quit-after MS.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/bootstrap.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel --target oxa_workstation
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  export QT_QPA_PLATFORM=offscreen
fi
exec build/apps/workstation/oxa_workstation "$@"
