#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds, and runs the whole test suite: once
# in a normal build with warnings as errors, once under AddressSanitizer and
# UndefinedBehaviorSanitizer. Then runs each fuzz target for a short while.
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

# Each fuzz target for a short while, from its seed corpus (the README says how to run them
# longer). What they find goes to build-fuzz/corpus, never into the seeds; an input that
# fails is kept as build-fuzz/TARGET-crash-*.
fuzz_seconds=${XKM_FUZZ_SECONDS:-20}
targets=(fuzz_datafile fuzz_ini fuzz_import fuzz_link)
cmake -S "$top" -B "$top/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DXKM_FUZZ=ON >/dev/null
cmake --build "$top/build-fuzz" --target "${targets[@]}"
# The INI target writes its files on every run: in memory it runs five times as often.
fuzz_tmp=${TMPDIR:-/tmp}
if [[ -d /dev/shm && -w /dev/shm ]]; then
    fuzz_tmp=/dev/shm
fi
for target in "${targets[@]}"; do
    found="$top/build-fuzz/corpus/$target"
    log="$top/build-fuzz/$target.log"
    mkdir -p "$found"
    # A fixed seed: the same inputs in the same order on every machine, so that a run that
    # passed here passes in CI; a longer run with other seeds is how new faults are found.
    TMPDIR=$fuzz_tmp "$top/build-fuzz/fuzz/$target" -max_total_time="$fuzz_seconds" -seed=1 \
        -print_final_stats=1 -artifact_prefix="$top/build-fuzz/$target-" \
        "$found" "$top/fuzz/corpus/$target" >"$log" 2>&1 ||
        { tail -n 40 "$log"; echo "$target failed: see $log" >&2; exit 1; }
    echo "$target: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$') runs"
done
