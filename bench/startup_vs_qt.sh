#!/usr/bin/env bash
# From start to the world drawn: the editor opening the largest player-made world (startup_kov,
# which ends once its board view has painted the world) against a minimal Qt Widgets window
# (startup_qtwindow, which ends once painted), run in turn; medians of RUNS runs. Goal: 1.25x.
# A third program, the minimal window with a menu bar, a label and a combo box (startup_qtwindow
# --text), shows what the first words on screen cost any Qt window: the font configuration.
#   bench/startup_vs_qt.sh [BUILD_DIR (build-rel)] [RUNS (21)] [WORLD]
# QT_QPA_PLATFORM is left as it is set (unset: the desktop's own); offscreen measures no display.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-rel}
runs=${2:-21}
worlds=${KOV_WORLDS_DIR:-../shared/worlds}
world=${3:-$(find "$worlds" -maxdepth 1 -type f \( -iname '*.zzt' -o -iname '*.szt' \) -printf '%s %p\n' \
             2>/dev/null | sort -n | tail -1 | cut -d' ' -f2-)}
[ -n "$world" ] || { echo "no world file (give one, or set KOV_WORLDS_DIR)" >&2; exit 1; }
kov=$build/bench/startup_kov
qt=$build/bench/startup_qtwindow
[ -x "$kov" ] && [ -x "$qt" ] || { echo "build $build first (startup_kov, startup_qtwindow)" >&2; exit 1; }
# A settings home of its own: no recovery offer, recent files or configuration of the user's.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache
world=$(realpath "$world")

now() { local t=$EPOCHREALTIME; echo "${t/./}"; }
declare -a t_kov t_qt t_text
"$qt" >/dev/null 2>&1; "$kov" "$world" >/dev/null 2>&1  # warm the file cache
for ((i = 0; i < runs; i++)); do
    a=$(now); "$qt" >/dev/null 2>&1; b=$(now)
    "$kov" "$world" >/dev/null 2>&1; c=$(now)
    "$qt" --text >/dev/null 2>&1; d=$(now)
    t_qt+=($((b - a))); t_kov+=($((c - b))); t_text+=($((d - c)))
done
median() { printf '%s\n' "$@" | sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
qt_us=$(median "${t_qt[@]}")
kov_us=$(median "${t_kov[@]}")
text_us=$(median "${t_text[@]}")
echo "world: $world, platform: ${QT_QPA_PLATFORM:-default}, medians of $runs runs"
printf 'Qt window           %7d us\n' "$qt_us"
awk -v t="$kov_us" -v c="$qt_us" 'BEGIN {printf "world drawn         %7d us  %.2fx the Qt window  (goal 1.25x)\n", t, t / c}'
awk -v t="$text_us" -v c="$qt_us" -v k="$kov_us" \
    'BEGIN {printf "Qt window with text %7d us  %.2fx the Qt window (world drawn: %.2fx this)\n", t, t / c, k / t}'
