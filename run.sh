#!/usr/bin/env bash
# Sets up and builds the program, then starts it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh build
echo "Vellumar Pro: the library and its tests are built. The program's window comes in a later version."
