#!/usr/bin/env bash
# Sets up, builds and runs every test: the normal build, then the library
# and its tests again under the address and undefined-behaviour sanitizers.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh

export LC_ALL=C TZ=UTC
jobs=$(nproc 2>/dev/null || echo 4)

scripts/build.sh build
# The GUI tests need a display: a virtual one of their own, with a window
# manager, as on a desktop (some GTK faults show only then).
(cd build && ../scripts/with-display.sh ctest --output-on-failure -j "$jobs")

scripts/build.sh build-sanitize -DVELLUMAR_SANITIZE=ON -DVELLUMAR_BUILD_APP=OFF
(cd build-sanitize && ctest --output-on-failure -j "$jobs")
