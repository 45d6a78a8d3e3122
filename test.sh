#!/usr/bin/env bash
# Sets up, builds and runs every test: the normal build, then the library
# and its tests again under the address and undefined-behaviour sanitizers.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh

export LC_ALL=C TZ=UTC
jobs=$(nproc 2>/dev/null || echo 4)

scripts/build.sh build
# The GUI tests need a display: a virtual one of their own.
(cd build && xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j "$jobs")

scripts/build.sh build-sanitize -DVELLUMAR_SANITIZE=ON -DVELLUMAR_BUILD_APP=OFF
(cd build-sanitize && ctest --output-on-failure -j "$jobs")
