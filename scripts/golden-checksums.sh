#!/usr/bin/env bash
# The per-wave checksums of three bot matches, kept in tests/golden/bot-checksums.jsonl:
#   scripts/golden-checksums.sh [BINARY]          rewrites the file from BINARY (build/zorvat);
#                                                 run it when a change is meant to alter matches
#   scripts/golden-checksums.sh --check BINARY    exits 1 when BINARY's matches differ from it
set -euo pipefail
check=0
if [ "${1:-}" = "--check" ]; then
  check=1
  shift
fi
bin=${1:-build/zorvat}
kept=tests/golden/bot-checksums.jsonl
matches=(
  "--bot planner --map grove --mode Classic --difficulty Normal --seed 1 --until-wave 12"
  "--bot planner --map lava --mode Express --difficulty Hard --seed 2 --until-wave 12"
  "--bot planner --map ice --mode Classic --difficulty Hard --chaos --seed 3 --until-wave 12"
)
now=$(mktemp)
trap 'rm -f "$now"' EXIT
for args in "${matches[@]}"; do
  # shellcheck disable=SC2086
  sums=$("$bin" --headless $args | grep '"wave":' | grep -v '"result":' |
    sed -E 's/.*"checksum":"([0-9a-f]+)".*/"\1"/' | paste -sd, -)
  printf '{"args":"%s","waves":[%s]}\n' "$args" "$sums" >>"$now"
done
if [ "$check" = 1 ]; then
  if ! diff -u "$kept" "$now"; then
    echo "golden-checksums: $bin plays other matches than $kept" >&2
    exit 1
  fi
  echo "golden-checksums: $bin reproduces $kept"
else
  cp "$now" "$kept"
  echo "golden-checksums: wrote $kept"
fi
