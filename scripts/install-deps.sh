#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, only when one is missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libsqlite3-dev libcurl4-openssl-dev
  nlohmann-json3-dev libcpp-httplib-dev libcli11-dev libglm-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core xvfb xauth xdotool clang-format imagemagick librsvg2-bin
  clang libfuzzer-14-dev libclang-rt-14-dev
  libpq-dev postgresql postgresql-common openssl zlib1g-dev chromium
  libmicrohttpd-dev nginx
  help2man lintian desktop-file-utils appstream curl time
)

# ZORVAT_DEPS_EXTRA adds names to the list (the script's own test asks for one that does not
# exist, to see what a user without root is told).
read -r -a extra <<< "${ZORVAT_DEPS_EXTRA:-}"
packages+=("${extra[@]}")

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

cmd=(apt-get install -y --no-install-recommends "${missing[@]}")
if [ "$(id -u)" -eq 0 ]; then
  echo "install-deps: installing ${missing[*]} (a few minutes on a fresh machine)"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  "${cmd[@]}"
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  echo "install-deps: installing ${missing[*]} (a few minutes on a fresh machine)"
  sudo DEBIAN_FRONTEND=noninteractive apt-get update -q
  sudo DEBIAN_FRONTEND=noninteractive "${cmd[@]}"
else
  # No root and no usable sudo (a Debian installed with a root password has no sudo).
  echo "install-deps: missing: ${missing[*]}" >&2
  echo "install-deps: cannot install them without root. As root, run one of:" >&2
  echo "  su -c 'apt-get update && ${cmd[*]}'" >&2
  echo "  sudo apt-get update && sudo ${cmd[*]}" >&2
  exit 1
fi
