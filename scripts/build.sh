#!/usr/bin/env bash
# Configures (once) and builds one build folder: build.sh <folder> [cmake options...]
# With TARGET set, builds only that target and what it needs. Warnings are
# errors here, unless the options say otherwise.
set -euo pipefail
dir=$1
shift
jobs=$(nproc 2>/dev/null || echo 4)
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELLUMAR_WERROR=ON "$@"
fi
cmake --build "$dir" -j "$jobs" ${TARGET:+--target "$TARGET"}
