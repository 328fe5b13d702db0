#!/bin/bash
# Builds the fuzz targets (reading and writing numbers as text; Div, Mod and
# invMod) with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs them one after the other within the given number of seconds in
# all (default 60). Fails on any finding; the input that caused it is saved
# under build/fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
out=build/fuzz
targets=(numbertext arithmetic)
share=$((seconds / ${#targets[@]}))
if [ "$share" -lt 1 ]; then
    share=1
fi

flags=(-std=c++17 -O1 -g -fPIC -fsanitize=fuzzer,address,undefined
    -fno-sanitize-recover=undefined -fno-omit-frame-pointer -Wall -Wextra -Werror -Isrc)
sources=(src/numbertext.cpp src/division.cpp src/arithmetic.cpp src/modularinverse.cpp)
for target in "${targets[@]}"; do
    mkdir -p "$out/$target/corpus"
    clang++-14 "${flags[@]}" $(pkg-config --cflags Qt6Core libtommath) \
        "tests/fuzz/fuzz_$target.cpp" "${sources[@]}" \
        $(pkg-config --libs Qt6Core libtommath) -o "$out/fuzz_$target"
done

# A few long seeds, so that the large-number paths are reached early.
seeds="$out/numbertext/corpus"
if [ -z "$(ls -A "$seeds")" ]; then
    printf '%s' "-$(yes 9 | head -n 5000 | tr -d '\n')" >"$seeds/nines"
    printf '%s' "1$(yes 0 | head -n 4700 | tr -d '\n')x" >"$seeds/power"
    printf '%s' "$(seq 1 1200 | tr -d '\n')" >"$seeds/counting"
    printf '%s' "-$(yes fEdC | head -n 900 | tr -d '\n')" >"$seeds/hex"
fi
# Flags, split, then divisor and dividend bytes: a long quotient, one about
# the divisor's length, and a short one, through each shape.
seeds="$out/arithmetic/corpus"
if [ -z "$(ls -A "$seeds")" ]; then
    for shape in 00 07 0b 1a; do
        for split in 08 80 d0; do
            { printf "\\x$shape\\x$split"; seq 1 1500 | tr -d '\n'; } >"$seeds/$shape-$split"
        done
    done
fi

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
for target in "${targets[@]}"; do
    dir="$out/$target"
    # The fuzzer's running commentary goes to a log; on a finding it is shown.
    if ! "$out/fuzz_$target" -max_total_time="$share" -max_len=8192 -timeout=20 \
        -print_final_stats=1 -artifact_prefix="$dir/" "$dir/corpus" >"$dir/fuzz.log" 2>&1; then
        tail -n 60 "$dir/fuzz.log"
        echo "fuzzing $target found a fault; the input is saved in $dir/ (crash-*, leak-* or timeout-*)" >&2
        exit 1
    fi
    echo "$target: $(grep -E '^Done [0-9]+ runs' "$dir/fuzz.log")"
done
