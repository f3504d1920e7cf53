#!/usr/bin/env bash
# Installs every Debian package that building, running and testing the viewer needs, and
# generates the Chinese locale the viewer runs under. Idempotent: does nothing when
# everything is already there. Runs as root, or through sudo.
set -euo pipefail

packages=(
  cmake make
  g++-mingw-w64-i686-posix
  googletest
  wine wine32:i386 wine64
  xvfb x11-utils imagemagick
  libx11-6 libxtst6
  fonts-noto-cjk
  locales
  python3
)

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    "${sudo[@]}" dpkg --add-architecture i386
  fi
  "${sudo[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# Wine takes its ANSI code page (936) from the locale's name, but turns file names into the
# locale's own encoding: without the locale generated, no path outside ASCII can be opened.
if ! locale -a 2>/dev/null | grep -qix 'zh_CN\.utf-\?8'; then
  if grep -qx '# *zh_CN\.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
    "${sudo[@]}" sed -i 's/^# *\(zh_CN\.UTF-8 UTF-8\)$/\1/' /etc/locale.gen
  elif ! grep -qx 'zh_CN\.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
    echo 'zh_CN.UTF-8 UTF-8' | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
  fi
  "${sudo[@]}" locale-gen
fi
