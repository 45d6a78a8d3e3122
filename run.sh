#!/usr/bin/env bash
# Sets up and builds the program, then starts it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh build
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Vellumar Pro is built (build/app/vellumar), but there is no display to open its window on:" >&2
  echo "set DISPLAY (or WAYLAND_DISPLAY), or run it under a virtual one: xvfb-run -a ./run.sh" >&2
  exit 1
fi
exec build/app/vellumar
