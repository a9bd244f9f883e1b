#!/usr/bin/env bash
# Times the start of one or more builds of the game to their first frame, alternating them run
# by run: `--headless --frames 1` and, with -w, the window's `--frames 1` (the main menu; it needs
# a display). Prints each build's wall time (median, p90, p99, in ms) and peak memory (median,
# MiB) with the libraries it loads at start.
# Usage: scripts/startup-bench.sh [-n RUNS] [-c CPUS] [-w] ZORVAT [ZORVAT...]
#   -n RUNS  runs of each build and kind (default 20); -c CPUS  pins every run there
#   (taskset -c CPUS); -w  times the window too
set -euo pipefail
runs=20
cpus=
kinds=(headless)
while getopts "n:c:w" opt; do
  case $opt in
    n) runs=$OPTARG ;;
    c) cpus=$OPTARG ;;
    w) kinds+=(window) ;;
    *) echo "usage: $0 [-n RUNS] [-c CPUS] [-w] ZORVAT [ZORVAT...]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ $# -ge 1 ] || { echo "usage: $0 [-n RUNS] [-c CPUS] [-w] ZORVAT [ZORVAT...]" >&2; exit 2; }
work=$(mktemp -d -t zorvat-start.XXXXXX)
trap 'rm -rf "$work"' EXIT
pin=()
[ -z "$cpus" ] || pin=(taskset -c "$cpus")
# No sound device is looked for: its search varies by machine far more than the game's start.
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

for ((r = 0; r < runs; r++)); do
  for ((b = 1; b <= $#; b++)); do
    bin=$(readlink -f "${!b}")
    for kind in "${kinds[@]}"; do
      args=(--frames 1 --memory-store --offline)
      [ "$kind" = window ] || args+=(--headless)
      # Each run in a fresh folder, with its store in memory: nothing is read or left behind.
      start=$(date +%s%N)
      (cd "$work" && /usr/bin/time -f "%M" -o "$work/rss" "${pin[@]}" "$bin" "${args[@]}" \
        > "$work/out" 2>&1) ||
        { echo "startup-bench: $bin ${args[*]} failed:" >&2; tail -5 "$work/out" >&2; exit 1; }
      end=$(date +%s%N)
      echo "$b $kind $(( (end - start) / 1000 )) $(cat "$work/rss")" >> "$work/times"
    done
  done
done

# The value at quantile q of a sorted column (nearest rank).
quantile() { sort -n | awk -v q="$1" '{v[NR] = $1} END {i = int(q * NR + 0.999); if (i < 1) i = 1; print v[i]}'; }
printf "%-40s %-8s %5s %9s %9s %9s %9s %5s\n" build kind runs wall_p50 wall_p90 wall_p99 rss_MiB libs
for ((b = 1; b <= $#; b++)); do
  libs=$(ldd "$(readlink -f "${!b}")" | wc -l)
  for kind in "${kinds[@]}"; do
    rows=$(awk -v b="$b" -v k="$kind" '$1 == b && $2 == k' "$work/times")
    ms() { echo "$rows" | awk '{print $3 / 1000}' | quantile "$1"; }
    rss=$(echo "$rows" | awk '{print $4 / 1024}' | quantile 0.5)
    printf "%-40s %-8s %5s %9.1f %9.1f %9.1f %9.1f %5s\n" "${!b}" "$kind" "$runs" "$(ms 0.5)" \
      "$(ms 0.9)" "$(ms 0.99)" "$rss" "$libs"
  done
done
