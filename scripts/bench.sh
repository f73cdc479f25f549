#!/usr/bin/env bash
# Builds and runs every benchmark, or those whose name matches $1.
# VESTO_BUILD_DIR: the build folder, relative to the project or absolute
# (default: build).
set -euo pipefail

# Runs each benchmark program in <build>/bench whose name holds <pattern>,
# from the build folder. <build> is an absolute path.
run_benchmarks() {
  local build=$1 pattern=$2 b
  for b in "$build"/bench/*; do
    [ -f "$b" ] && [ -x "$b" ] || continue # not folders such as CMakeFiles
    case "$(basename "$b")" in *"$pattern"*) ;; *) continue ;; esac
    echo "== $(basename "$b")"
    (cd "$build" && QT_QPA_PLATFORM=offscreen "$b")
  done
}

main() {
  cd "$(dirname "$0")/.."
  bash scripts/install-deps.sh
  local build=${VESTO_BUILD_DIR:-build}
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVESTO_BUILD_BENCH=ON >/dev/null
  cmake --build "$build" --parallel "$(nproc)"
  run_benchmarks "$(cd "$build" && pwd)" "${1:-}"
}

# Sourcing the script only defines run_benchmarks.
if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  main "$@"
fi
