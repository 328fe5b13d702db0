#!/bin/bash
# Builds the fuzz target for reading and writing numbers as text with
# libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer, and runs it for
# the given number of seconds (default 60). Fails on any finding.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
out=build/fuzz
mkdir -p "$out/corpus"

clang++-14 -std=c++17 -O1 -g -fPIC -fsanitize=fuzzer,address,undefined \
    -fno-sanitize-recover=undefined -fno-omit-frame-pointer -Wall -Wextra -Werror \
    -Isrc $(pkg-config --cflags Qt6Core libtommath) \
    tests/fuzz/fuzz_numbertext.cpp src/numbertext.cpp \
    $(pkg-config --libs Qt6Core libtommath) -o "$out/fuzz_numbertext"

# A few long seeds, so that the large-number paths are reached early.
if [ -z "$(ls -A "$out/corpus")" ]; then
    printf '%s' "-$(yes 9 | head -n 5000 | tr -d '\n')" >"$out/corpus/nines"
    printf '%s' "1$(yes 0 | head -n 4700 | tr -d '\n')x" >"$out/corpus/power"
    printf '%s' "$(seq 1 1200 | tr -d '\n')" >"$out/corpus/counting"
    printf '%s' "-$(yes fEdC | head -n 900 | tr -d '\n')" >"$out/corpus/hex"
fi

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
# The fuzzer's running commentary goes to a log; on a finding it is shown.
if ! "$out/fuzz_numbertext" -max_total_time="$seconds" -max_len=8192 -timeout=20 \
    -print_final_stats=1 "$out/corpus" >"$out/fuzz.log" 2>&1; then
    tail -n 60 "$out/fuzz.log"
    echo "fuzzing found a fault; the input is saved in the current folder" >&2
    exit 1
fi
grep -E '^Done [0-9]+ runs' "$out/fuzz.log"
