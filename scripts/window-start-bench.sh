#!/usr/bin/env bash
# Times the window's start on one or more builds of the game, alternating them run by run, next
# to two bare SDL programs that show what SDL and the OpenGL driver cost by themselves: one that
# opens a 1280x720 window, clears it and presents once (floor-clear), and one that also draws a
# plain and a textured triangle, as every real frame does (floor-draw). Each game run is
# `--frames 1 --memory-store --offline`: the main menu, or with -m MAP that map's match.
# Prints per build the median and 90th percentile of the time to exit and of the time to the
# first picture sent to the X server, the median CPU time and the median and largest peak RSS.
# Needs a display (DISPLAY), a C compiler and SDL2's headers (scripts/install-deps.sh).
# Usage: scripts/window-start-bench.sh [-n RUNS] [-c CPUS] [-m MAP] ZORVAT [ZORVAT...]
#   -n RUNS  runs of each (default 20); -c CPUS  pins every run there (taskset -c CPUS)
set -euo pipefail
runs=20
cpus=
map=
usage="usage: $0 [-n RUNS] [-c CPUS] [-m MAP] ZORVAT [ZORVAT...]"
while getopts "n:c:m:" opt; do
  case $opt in
    n) runs=$OPTARG ;;
    c) cpus=$OPTARG ;;
    m) map=$OPTARG ;;
    *) echo "$usage" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ $# -ge 1 ] || { echo "$usage" >&2; exit 2; }
[ -n "${DISPLAY:-}" ] || { echo "$0: no DISPLAY (start Xvfb :N and export DISPLAY=:N)" >&2; exit 2; }
work=$(mktemp -d -t zorvat-winstart.XXXXXX)
trap 'rm -rf "$work"' EXIT

# The first picture sent to the X server (the software driver's XShmPutImage or XPutImage) notes
# the wall clock in $ZV_PRESENT_OUT.
cat > "$work/present.c" <<'EOF'
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
static int noted;
static void Note(void) {
    if (noted++) return;
    struct timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    const char* out = getenv("ZV_PRESENT_OUT");
    FILE* f = out ? fopen(out, "w") : NULL;
    if (!f) return;
    fprintf(f, "%lld\n", (long long)t.tv_sec * 1000000000LL + t.tv_nsec);
    fclose(f);
}
typedef int (*ShmPut)(void*, unsigned long, void*, void*, int, int, int, int, unsigned, unsigned,
                      int);
int XShmPutImage(void* d, unsigned long w, void* gc, void* im, int sx, int sy, int dx, int dy,
                 unsigned cw, unsigned ch, int ev) {
    static ShmPut real;
    if (!real) real = (ShmPut)dlsym(RTLD_NEXT, "XShmPutImage");
    int r = real(d, w, gc, im, sx, sy, dx, dy, cw, ch, ev);
    Note();
    return r;
}
typedef int (*Put)(void*, unsigned long, void*, void*, int, int, int, int, unsigned, unsigned);
int XPutImage(void* d, unsigned long w, void* gc, void* im, int sx, int sy, int dx, int dy,
              unsigned cw, unsigned ch) {
    static Put real;
    if (!real) real = (Put)dlsym(RTLD_NEXT, "XPutImage");
    int r = real(d, w, gc, im, sx, sy, dx, dy, cw, ch);
    Note();
    return r;
}
EOF
cat > "$work/floor.c" <<'EOF'
#include <SDL2/SDL.h>
int main(int argc, char** argv) {
    (void)argv;
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO)) return 1;
    SDL_Window* w = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280,
                                     720, SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    SDL_Renderer* r =
        SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) return 1;
    SDL_SetRenderDrawColor(r, 10, 20, 30, 255);
    SDL_RenderClear(r);
    SDL_Texture* t = NULL;
    if (argc > 1) {  // draw: a plain and a blended textured triangle
        static Uint32 px[64 * 64];
        for (int i = 0; i < 64 * 64; ++i) px[i] = 0x80ff8040u;
        t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 64, 64);
        SDL_UpdateTexture(t, NULL, px, 64 * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        SDL_Vertex v[3] = {{{10, 10}, {255, 0, 0, 255}, {0, 0}},
                           {{600, 40}, {0, 255, 0, 255}, {1, 0}},
                           {{300, 500}, {0, 0, 255, 255}, {0, 1}}};
        SDL_RenderGeometry(r, NULL, v, 3, NULL, 0);
        for (int i = 0; i < 3; ++i) v[i].position.x += 500;
        SDL_RenderGeometry(r, t, v, 3, NULL, 0);
    }
    SDL_RenderPresent(r);
    if (t) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return 0;
}
EOF
cc -O2 -shared -fPIC -o "$work/present.so" "$work/present.c" -ldl
# shellcheck disable=SC2046
cc -O2 -o "$work/floor" "$work/floor.c" $(pkg-config --cflags --libs sdl2)

names=(floor-clear floor-draw)
cmds=("$work/floor" "$work/floor draw")
args=(--frames 1 --memory-store --offline)
[ -z "$map" ] || args+=(--map "$map")
for bin in "$@"; do
  names+=("$bin")
  cmds+=("$(readlink -f "$bin") ${args[*]}")
done
pin=()
[ -z "$cpus" ] || pin=(taskset -c "$cpus")

for ((r = 0; r < runs; r++)); do
  for ((i = 0; i < ${#cmds[@]}; i++)); do
    rm -f "$work/present"
    start=$(date +%s%N)
    # shellcheck disable=SC2086
    LD_PRELOAD="$work/present.so" ZV_PRESENT_OUT="$work/present" "${pin[@]}" \
      /usr/bin/time -f "%M %U %S" -o "$work/time" ${cmds[$i]} > /dev/null 2>&1 ||
      echo "${names[$i]}: run $r failed" >&2
    end=$(date +%s%N)
    shown=$(cat "$work/present" 2> /dev/null || echo "$end")
    read -r rss user sys < "$work/time"
    echo "$(( (end - start) / 1000 )) $(( (shown - start) / 1000 )) $rss $user $sys" >> "$work/run$i"
  done
done

echo "window start, ${runs} runs each: ${map:-main menu}${cpus:+, cpus $cpus}"
printf "%-44s %18s %18s %8s %18s\n" "" "exit p50/p90 ms" "shown p50/p90 ms" "cpu ms" "rss p50/max MiB"
for ((i = 0; i < ${#cmds[@]}; i++)); do
  awk -v name="${names[$i]}" '
    function sortn(a, n,   i, j, t) {
      for (i = 2; i <= n; i++) { t = a[i]; for (j = i - 1; j > 0 && a[j] > t; j--) a[j + 1] = a[j]; a[j + 1] = t }
    }
    function q(a, n, p) { return a[int((n - 1) * p + 1.5) > n ? n : int((n - 1) * p + 1.5)] }
    { n++; e[n] = $1 / 1000; s[n] = $2 / 1000; m[n] = $3 / 1024; c[n] = ($4 + $5) * 1000 }
    END {
      sortn(e, n); sortn(s, n); sortn(m, n); sortn(c, n)
      printf "%-44s %8.1f /%8.1f %8.1f /%8.1f %8.1f %8.1f /%8.1f\n", name, q(e, n, 0.5), q(e, n, 0.9),
        q(s, n, 0.5), q(s, n, 0.9), q(c, n, 0.5), q(m, n, 0.5), m[n]
    }' "$work/run$i"
done
