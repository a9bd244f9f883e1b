#!/usr/bin/env bash
# Times the walking crowd (bench/walking-crowd.json: 300 creeps walking 600 s with no tower) on
# one or more builds of the game, alternating them run by run, and prints each build's wall and
# CPU seconds (minimum and median) and its speed against the first build, by median CPU.
# Usage: scripts/walking-crowd-bench.sh [-n RUNS] [-c CPUS] ZORVAT [ZORVAT...]
#   -n RUNS  runs of each build (default 5); -c CPUS  pins every run there (taskset -c CPUS)
set -euo pipefail
runs=5
cpus=
while getopts "n:c:" opt; do
  case $opt in
    n) runs=$OPTARG ;;
    c) cpus=$OPTARG ;;
    *) echo "usage: $0 [-n RUNS] [-c CPUS] ZORVAT [ZORVAT...]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ $# -ge 1 ] || { echo "usage: $0 [-n RUNS] [-c CPUS] ZORVAT [ZORVAT...]" >&2; exit 2; }
script=$(cd "$(dirname "$0")/.." && pwd)/bench/walking-crowd.json
work=$(mktemp -d -t zorvat-walk.XXXXXX)
trap 'rm -rf "$work"' EXIT
pin=()
[ -z "$cpus" ] || pin=(taskset -c "$cpus")

for ((r = 0; r < runs; r++)); do
  for ((b = 1; b <= $#; b++)); do
    bin=$(readlink -f "${!b}")
    # Each run in a fresh folder, with its store in memory: nothing is read or left behind.
    (cd "$work" && "${pin[@]}" /usr/bin/time -f "%e %U %S" -o "$work/time" \
      "$bin" --headless --scenario "$script" --memory-store > "$work/out" 2>&1) ||
      { echo "walking-crowd-bench: $bin failed:" >&2; tail -5 "$work/out" >&2; exit 1; }
    # The last snapshot: 300 creeps and the lives their laps took, the same on every build.
    lives=$(grep '"label":"walked"' "$work/out" | grep -o '"playerLife":[0-9]*' | head -1)
    read -r wall user sys < "$work/time"
    echo "$b $wall $user $sys ${lives#*:}" | awk '{print $1, $2, $3 + $4, $5}' >> "$work/times"
  done
done

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
printf "%-40s %5s %9s %9s %9s %9s %9s %9s\n" build runs wall_min wall_med cpu_min cpu_med lives speed
base=
for ((b = 1; b <= $#; b++)); do
  rows=$(awk -v b="$b" '$1 == b' "$work/times")
  wmin=$(echo "$rows" | awk '{print $2}' | sort -n | head -1)
  wmed=$(echo "$rows" | awk '{print $2}' | median)
  cmin=$(echo "$rows" | awk '{print $3}' | sort -n | head -1)
  cmed=$(echo "$rows" | awk '{print $3}' | median)
  lives=$(echo "$rows" | awk '{print $4}' | sort -u | tr '\n' ' ')
  [ -n "$base" ] || base=$cmed
  printf "%-40s %5s %9s %9s %9s %9s %9s %8.2fx\n" "${!b}" "$runs" "$wmin" "$wmed" "$cmin" "$cmed" \
    "$lives" "$(awk -v a="$base" -v c="$cmed" 'BEGIN {print a / c}')"
done
