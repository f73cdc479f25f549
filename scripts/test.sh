#!/usr/bin/env bash
# Builds everything and runs every test. Installs what the build needs first.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build=${VESTO_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --parallel "$(nproc)"
cd "$build"
# The unit tests run on Qt's off-screen platform (each test's environment
# says so); the end-to-end window tests need an X server: xvfb-run gives
# the whole run a virtual one of a laptop's size.
xvfb-run -a -s "-screen 0 1366x768x24" ctest --output-on-failure --parallel "$(nproc)" "$@"
