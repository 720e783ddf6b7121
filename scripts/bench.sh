#!/usr/bin/env bash
# Builds the native benchmarks in Release and runs each of them; extra
# arguments go to every benchmark (for example --benchmark_filter=Read).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
configure_and_build "$BUILD/rel" -DCMAKE_BUILD_TYPE=Release -DTAVOLIN_TESTS=OFF -DTAVOLIN_BENCH=ON
for source in "$ROOT"/bench/*.cpp; do
  case "$source" in *_win.cpp) continue ;; esac
  name="$(basename "$source" .cpp)"
  echo "== $name"
  "$BUILD/rel/$name" "$@"
done
