#!/usr/bin/env bash
# Verification load test: a server verifying with W workers takes N replays at once (bot
# matches recorded by our binary) while 20 clients submit 5,000 plain results. Prints the
# verification throughput (matches per minute per worker core) and the submissions' latency
# percentiles meanwhile. Usage: scripts/verify-bench.sh [BUILD] [N] [W]
set -euo pipefail
build=${1:-build}
n=${2:-200}
workers=${3:-4}
zorvat=$(realpath "$build/zorvat")
work=$(mktemp -d -t zorvat-verify-bench.XXXXXX)
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

for kind in "Express Insane" "Classic Easy"; do
  set -- $kind
  "$zorvat" --headless --bot elementalist --map grove --mode "$1" --difficulty "$2" \
    --record "$work/match.zr" | tail -1 > "$work/result"
  gzip -c "$work/match.zr" > "$work/match.zr.gz"
  entry=$(sed 's/.*"entry":{\([^}]*\)}.*/\1/' "$work/result")
  field() { echo "$entry" | sed "s/.*\"$1\":\(-\{0,1\}[0-9]*\).*/\1/"; }
  form="Name=Bench&Score=$(field score)&Wave=$(field wave)&Duration=$(field duration)"
  form+="&Difficulty=$(field difficulty)&Map=$(field map)&Mode=$(field mode)&Version=1.9.8.1"

  rm -f "$work"/lb.db*
  "$build/leaderboard-server" --port 0 --rate-limit 0 --max-connections-per-address 0 --db "$work/lb.db" --verify "$zorvat" \
    --verify-workers "$workers" --verify-queue $((n + 10)) > "$work/out" 2> "$work/err" &
  pid=$!
  for _ in $(seq 300); do
    port=$(sed -n 's/^listening on //p' "$work/out")
    [ -n "$port" ] && break
    sleep 0.1
  done
  [ -n "$port" ] || { cat "$work/err" >&2; exit 1; }
  url="http://127.0.0.1:$port"

  start=$(date +%s.%N)
  seq "$n" | xargs -P 16 -I{} sh -c '
    path=$(curl -s -D - -o /dev/null -d "$2" "$1/mobile/data-post.php" | tr -d "\r" |
           sed -n "s/^Zorvat-Replay: //Ip")
    curl -s -o /dev/null -H "Content-Type: application/gzip" --data-binary @"$3" "$1$path"
  ' _ "$url" "$form" "$work/match.zr.gz"
  "$build/leaderboard-load" --label "submissions while verifying $1 $2" --port "$port" \
    --submissions 5000 --clients 20 --db "$work/lb.db" &
  loadpid=$!
  # Done when every replay has its verdict; then every one must be verified.
  while :; do
    pending=0
    for id in $(seq "$n"); do
      case "$(curl -s "$url/mobile/v1/verdict.php?id=$id")" in
        pending | unknown | "") pending=$((pending + 1)) ;;
      esac
    done
    [ "$pending" -eq 0 ] && break
    sleep 0.5
  done
  end=$(date +%s.%N)
  wait "$loadpid"
  refused=0
  for id in $(seq "$n"); do
    [ "$(curl -s "$url/mobile/v1/verdict.php?id=$id")" = verified ] || refused=$((refused + 1))
  done
  [ "$refused" -eq 0 ] || { echo "verify-bench: $refused of $n refused" >&2; exit 1; }
  awk -v n="$n" -v w="$workers" -v s="$start" -v e="$end" -v k="$1 $2" 'BEGIN {
    m = (e - s) / 60; printf "verification %s: %d matches in %.1f s with %d workers: %.0f matches/min, %.0f matches/min/core\n", k, n, e - s, w, n / m, n / m / w }'
  kill "$pid"; wait "$pid" 2>/dev/null || true; pid=
done
