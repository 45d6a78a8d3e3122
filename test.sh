#!/usr/bin/env bash
# Sets up, builds and runs every test: the normal build, one test per process
# and each test program whole; the Release build, compiled only; then the
# libraries, the application's logic and their tests again under the address
# and undefined-behaviour sanitizers; then the worker-to-UI channel and the
# workers under the thread sanitizer.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh

export LC_ALL=C TZ=UTC
jobs=$(nproc 2>/dev/null || echo 4)

scripts/build.sh build
# The GUI tests need a display: a virtual one of their own, with a window
# manager, as on a desktop (some GTK faults show only then).
(cd build && ../scripts/with-display.sh ctest --output-on-failure -j "$jobs")
# Every test program run whole as well, as a developer runs one: CTest runs
# one test per process, and each test must leave nothing behind for the next.
(cd build && ../scripts/with-display.sh sh -c \
  'for test in tests/test_*; do [ -f "$test" ] && [ -x "$test" ] || continue; "$test" --gtest_brief=1 || exit 1; done')

# The Release configuration (-O3 warns where the others do not): built, not run.
scripts/build.sh build-release -DCMAKE_BUILD_TYPE=Release

scripts/build.sh build-sanitize -DVELLUMAR_SANITIZE=ON -DVELLUMAR_BUILD_APP=OFF
(cd build-sanitize && ctest --output-on-failure -j "$jobs")

# Only the test program that holds the channel and the workers, and only their tests.
TARGET=test_app_logic scripts/build.sh build-tsan -DVELLUMAR_THREAD_SANITIZE=ON -DVELLUMAR_BUILD_APP=OFF
(cd build-tsan && ctest --output-on-failure -j "$jobs" -R '^(UiChannel|CBackgroundWork|CBackgroundFolderReader|CReadAheadQueue|PooledWork)\.')
