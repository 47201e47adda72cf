#!/bin/sh
# Instructions of one benchmark iteration, from two callgrind runs of different fixed
# counts: everything else in the two runs is the same, so it cancels out.
# usage: bench/frame_instructions.sh BENCHMARK_NAME SMALL LARGE   (binary: $BENCH)
set -e
bench=${BENCH:-build/release/bench/conedrive_bench}
name=$1 small=$2 large=$3
out=$(mktemp -d)
for n in "$small" "$large"; do
    valgrind --tool=callgrind --callgrind-out-file="$out/cg.$n" "$bench" \
        --benchmark_filter="^$name/iterations:$n\$" >/dev/null 2>"$out/log.$n"
done
a=$(sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$out/log.$small")
b=$(sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$out/log.$large")
echo "$name: $(( (b - a) / (large - small) )) instructions an iteration"
rm -rf "$out"
