#!/usr/bin/env bash
# Installs every Debian package that building, running and testing the viewer needs.
# Idempotent: does nothing when everything is already there. Runs as root, or through sudo.
set -euo pipefail

packages=(
  cmake make
  g++-mingw-w64-i686-posix
  googletest
  wine wine32:i386 wine64
  xvfb x11-utils imagemagick
  fonts-wqy-zenhei
  python3
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

if ! dpkg --print-foreign-architectures | grep -qx i386; then
  "${sudo[@]}" dpkg --add-architecture i386
fi
"${sudo[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
