#!/usr/bin/env bash
# Installs what is missing, builds the native and Windows trees, and runs every
# test: the native unit tests (under AddressSanitizer and UndefinedBehaviorSanitizer),
# a bounded fuzz run, and the end-to-end tests under Xvfb and Wine, side by
# side in the slots of the Wine bench (scripts/wine_env.sh). Ends with ctest's
# summary.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
"$ROOT/scripts/install_deps.sh"
# The Wine bench's displays, and its first prefix made while the trees build.
source "$ROOT/scripts/wine_env.sh"
wine_bench_begin

configure_and_build "$BUILD/native" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVOLIN_WERROR=ON -DTAVOLIN_SANITIZE=ON \
  -DTAVOLIN_COUNT_REFUSED_LOANS=ON
CC=clang CXX=clang++ configure_and_build "$BUILD/fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVOLIN_WERROR=ON \
  -DTAVOLIN_FUZZ=ON -DTAVOLIN_TESTS=OFF -DTAVOLIN_BENCH=OFF
# The loan count lets the end-to-end tests see that no message was left undone;
# the test hooks let them open the editor through a private message.
build_windows -DTAVOLIN_WERROR=ON -DTAVOLIN_COUNT_REFUSED_LOANS=ON -DTAVOLIN_TEST_HOOKS=ON
# The build a user gets, without the tests: it must stand on its own (the
# benchmarks that start the program need the test helpers and are left out).
build_windows_in "$BUILD/win-without-tests" -DTAVOLIN_WERROR=ON -DTAVOLIN_TESTS=OFF

# One ctest run over all three trees, so that one summary covers everything.
cat >"$BUILD/CTestTestfile.cmake" <<CTEST
subdirs("native" "fuzz" "win")
CTEST

wine_bench_ready
export TAVOLIN_FUZZ_SECONDS="${TAVOLIN_FUZZ_SECONDS:-30}"
cd "$BUILD"
ctest --output-on-failure -j "$JOBS" --resource-spec-file "$WINE_SLOTS_FILE" "$@"
