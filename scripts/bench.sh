#!/usr/bin/env bash
# Builds and runs every benchmark, or those whose name matches $1.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build=${VESTO_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVESTO_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)"
pattern=${1:-}
for b in "$build"/bench/*; do
  [ -x "$b" ] || continue
  case "$(basename "$b")" in *"$pattern"*) ;; *) continue ;; esac
  echo "== $(basename "$b")"
  (cd "$build" && QT_QPA_PLATFORM=offscreen "$OLDPWD/$b")
done
