#!/usr/bin/env bash
# Load test of the leaderboard server on each storage back end: 10,000 submissions from 50
# concurrent clients while others fetch the lists; then the siege: a server with its default
# limits under attack while a player fetches its list. Usage: scripts/leaderboard-bench.sh [BUILD]
set -euo pipefail
build=${1:-build}
server="$build/leaderboard-server"
load="$build/leaderboard-load"
siege="$build/leaderboard-siege"
work=$(mktemp -d -t zorvat-lb-bench.XXXXXX)
chmod 777 "$work"
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Starts the server with the given options; sets pid and port.
start_server() {
  "$server" --port 0 "$@" > "$work/out" 2> "$work/err" &
  pid=$!
  for _ in $(seq 300); do
    port=$(sed -n 's/^listening on //p' "$work/out")
    [ -n "$port" ] && return 0
    sleep 0.1
  done
  echo "leaderboard-bench: the server did not start:" >&2
  cat "$work/err" >&2
  return 1
}
stop_server() {
  kill "$pid"
  wait "$pid" || true
  pid=
}

# The load clients all speak from one address: no per-address limits.
start_server --rate-limit 0 --max-connections-per-address 0 --db "$work/lb.db"
"$load" --label sqlite --port "$port" --db "$work/lb.db"
stop_server

# The siege ends the server with SIGTERM itself and times its exit.
start_server --db "$work/siege.db"
"$siege" --port "$port" --server-pid "$pid"
wait "$pid" || true
pid=

if command -v pg_virtualenv > /dev/null; then
  export server load work
  pg_virtualenv -t bash -c '
    set -euo pipefail
    conn="host=$PGHOST port=$PGPORT user=$PGUSER dbname=$PGDATABASE"
    "$server" --port 0 --rate-limit 0 --max-connections-per-address 0 --postgres "$conn" --pool 16 > "$work/pgout" 2> "$work/pgerr" &
    spid=$!
    trap "kill $spid 2>/dev/null || true" EXIT
    for _ in $(seq 300); do
      port=$(sed -n "s/^listening on //p" "$work/pgout"); [ -n "$port" ] && break; sleep 0.1
    done
    [ -n "$port" ] || { cat "$work/pgerr" >&2; exit 1; }
    "$load" --label postgresql --port "$port" --postgres "$conn"
  ' | grep -v -e '^Creating new PostgreSQL cluster' -e '^Dropping cluster'
else
  echo "postgresql: skipped, pg_virtualenv is not installed (postgresql-common)"
fi
