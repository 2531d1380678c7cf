#!/usr/bin/env bash
# kovtool resave and info of the largest player-made world against cp of the same file, run in
# turn so that all three see the same machine: the medians of RUNS runs and their ratios to cp.
# Goals: resave within 3x cp, info within 2x.
#   bench/kovtool_vs_cp.sh [BUILD_DIR (build-rel)] [RUNS (31)]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-rel}
runs=${2:-31}
tool=$build/tools/kovtool
worlds=${KOV_WORLDS_DIR:-../shared/worlds}
[ -x "$tool" ] || { echo "no $tool: build first (cmake -B $build -DCMAKE_BUILD_TYPE=Release)" >&2; exit 1; }
world=$(find "$worlds" -maxdepth 1 -type f \( -iname '*.zzt' -o -iname '*.szt' \) -printf '%s %p\n' 2>/dev/null |
        sort -n | tail -1 | cut -d' ' -f2-)
[ -n "$world" ] || { echo "no world files in $worlds" >&2; exit 1; }
ext=${world##*.}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

now() { local t=$EPOCHREALTIME; echo "${t/./}"; }  # microseconds
declare -a t_cp t_resave t_info
for ((i = 0; i < runs; i++)); do
    a=$(now); cp "$world" "$tmp/copy.$ext"; b=$(now)
    "$tool" resave "$world" "$tmp/out.$ext" 2>/dev/null; c=$(now)
    "$tool" info "$world" >/dev/null 2>&1; d=$(now)
    t_cp+=($((b - a))); t_resave+=($((c - b))); t_info+=($((d - c)))
    rm -f "$tmp/copy.$ext" "$tmp/out.$ext"
done
median() { printf '%s\n' "$@" | sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
cp_us=$(median "${t_cp[@]}")
resave_us=$(median "${t_resave[@]}")
info_us=$(median "${t_info[@]}")
echo "world: $world ($(stat -c %s "$world") bytes), medians of $runs runs"
printf 'cp       %7d us\n' "$cp_us"
awk -v t="$resave_us" -v c="$cp_us" 'BEGIN {printf "resave   %7d us  %.2fx cp  (goal 3x)\n", t, t / c}'
awk -v t="$info_us" -v c="$cp_us" 'BEGIN {printf "info     %7d us  %.2fx cp  (goal 2x)\n", t, t / c}'
