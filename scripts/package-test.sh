#!/usr/bin/env bash
# The Debian packages, end to end: builds them from BUILD, checks where their files go,
# unpacks them into a throw-away root and runs the installed game and server from there, and
# validates the desktop entry, the metainfo, the manual pages and lintian's verdict.
# usage: scripts/package-test.sh BUILD
set -euo pipefail
build=$(cd "${1:?build folder}" && pwd)
root=$(mktemp -d /tmp/zorvat-package-XXXXXX)
server_pid=
cleanup() { [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null; rm -rf "$root"; }
trap cleanup EXIT
fail() { echo "package-test: $*" >&2; exit 1; }

rm -rf "$build/packages"
(cd "$build" && cpack -G DEB >"$root/cpack.log" 2>&1) || { cat "$root/cpack.log"; fail "cpack failed"; }
game=$(ls "$build"/packages/zorvat_*.deb)
server=$(ls "$build"/packages/zorvat-leaderboard-server_*.deb)

# Where the conventions put the files.
contents=$(dpkg-deb --contents "$game" | awk '{print $6}')
for f in ./usr/games/zorvat ./usr/share/zorvat/assets/maps/grove.json \
         ./usr/share/applications/zorvat.desktop ./usr/share/metainfo/org.zorvat.Zorvat.metainfo.xml \
         ./usr/share/man/man6/zorvat.6.gz ./usr/share/doc/zorvat/copyright \
         ./usr/share/icons/hicolor/16x16/apps/zorvat.png ./usr/share/icons/hicolor/48x48/apps/zorvat.png \
         ./usr/share/icons/hicolor/256x256/apps/zorvat.png; do
  grep -qxF "$f" <<<"$contents" || fail "the game package lacks $f"
done
contents=$(dpkg-deb --contents "$server" | awk '{print $6}')
for f in ./usr/bin/zorvat-leaderboard-server ./usr/lib/systemd/system/zorvat-leaderboard-server.service \
         ./usr/share/man/man1/zorvat-leaderboard-server.1.gz ./usr/share/doc/zorvat-leaderboard-server/copyright; do
  grep -qxF "$f" <<<"$contents" || fail "the server package lacks $f"
done
depends=$(dpkg-deb --field "$game" Depends)
grep -q libsdl2-2.0-0 <<<"$depends" || fail "the game's dependencies miss SDL2: $depends"
grep -q libsqlite3-0 <<<"$(dpkg-deb --field "$server" Depends)" || fail "the server's dependencies miss SQLite"

# The installed programs, run from the unpacked root, from another folder.
dpkg-deb -x "$game" "$root/fs"
dpkg-deb -x "$server" "$root/fs"
out=$(cd / && "$root/fs/usr/games/zorvat" --headless --frames 5 2>&1) || fail "the installed game failed: $out"
grep -q "5 frames" <<<"$out" || fail "the installed game printed: $out"
"$root/fs/usr/bin/zorvat-leaderboard-server" --port 0 --db "$root/lb.db" --rate-limit 0 >"$root/server.out" 2>&1 &
server_pid=$!
for _ in $(seq 50); do grep -q "listening on" "$root/server.out" && break; sleep 0.1; done
port=$(sed -n 's/.*listening on \([0-9]*\).*/\1/p' "$root/server.out" | head -1)
[ -n "$port" ] || fail "the installed server did not start: $(cat "$root/server.out")"
version=$(dpkg-deb --field "$game" Version)  # the game's version is the package's
answer=$(curl -s -d "Name=Packaged&Score=1234&Wave=7&Duration=300&Difficulty=0&Map=1&Mode=0&Version=$version" \
  "http://127.0.0.1:$port/mobile/data-post.php")
[ "$answer" = "ok" ] || fail "the installed server answered the submission with: $answer"
curl -s "http://127.0.0.1:$port/mobile/classic-get-new.php" | grep -q "^Packaged:1234:" ||
  fail "the submission is not in the installed server's list"
kill "$server_pid"; wait "$server_pid" 2>/dev/null || true; server_pid=

# The desktop entry, the metainfo, the manual pages, lintian.
desktop-file-validate "$root/fs/usr/share/applications/zorvat.desktop" || fail "the desktop entry is invalid"
appstreamcli validate --no-net "$root/fs/usr/share/metainfo/org.zorvat.Zorvat.metainfo.xml" >"$root/as.log" 2>&1 ||
  { cat "$root/as.log"; fail "the metainfo is invalid"; }
for pair in "usr/games/zorvat:usr/share/man/man6/zorvat.6.gz" \
            "usr/bin/zorvat-leaderboard-server:usr/share/man/man1/zorvat-leaderboard-server.1.gz"; do
  prog=$root/fs/${pair%%:*}; man=$root/fs/${pair#*:}
  page=$(zcat "$man" | sed 's/\\-/-/g; s/\\f[A-Z,\\/]*//g')
  for opt in $("$prog" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
    grep -qF -- "$opt" <<<"$page" || fail "$(basename "$man") does not document $opt"
  done
done
lintian --fail-on error "$game" "$server" 2>&1 | grep -v "running with root privileges" >"$root/lintian.log" || true
cat "$root/lintian.log"
if grep -q "^E:" "$root/lintian.log"; then fail "lintian reports errors"; fi
echo "package-test: both packages build, install, run and validate"
