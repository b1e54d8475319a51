#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds, and runs the whole test suite: once
# in a normal build with warnings as errors, once under AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

# Every source file as clang-format leaves it.
(cd "$top" && git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror) ||
    { echo "Some files are not formatted: run clang-format -i on them." >&2; exit 1; }

"$top/scripts/build.sh" build -DXKM_WARNINGS_AS_ERRORS=ON
ctest --test-dir "$top/build" --output-on-failure -j "$jobs"

"$top/scripts/build.sh" build-asan -DXKM_WARNINGS_AS_ERRORS=ON -DXKM_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir "$top/build-asan" --output-on-failure -j "$jobs"
