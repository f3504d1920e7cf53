#!/usr/bin/env bash
# Makes a Wine prefix fit for running the viewer: 32-bit Windows, no window-manager delays,
# Wine's own fonts, the Chinese face names the program asks for mapped to installed CJK
# families, and a crash that ends the program at once. Usage: wine-prefix.sh PREFIX [--with-yahei]
#   --with-yahei also maps "微软雅黑", which decides the UI font the skin engine picks.
set -euo pipefail

prefix=$1; shift
yahei=0
[ "${1:-}" = "--with-yahei" ] && yahei=1

export WINEPREFIX=$prefix WINEARCH=win32 WINEDEBUG=-all
# The prefix must be made with every built-in DLL registered, the HTML engine included.
unset WINEDLLOVERRIDES
mkdir -p "$prefix"
wineboot -i >/dev/null 2>&1
# Without a window manager, closing a managed top-level window waits a fixed two seconds.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
# A program that crashes starts winedbg (the prefix's AeDebug debugger, run with --auto),
# which shows its crash dialog and waits for someone to close it. Without the dialog it writes
# the fault, the registers and a backtrace to the program's output and ends the program.
wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1

# Debian's Wine does not look in its own font folder; system-drawn controls need these glyphs.
fonts=$prefix/drive_c/windows/Fonts
mkdir -p "$fonts"
for f in /usr/share/wine/fonts/marlett.ttf /usr/share/wine/fonts/tahoma*.ttf; do
  [ -e "$f" ] && cp -f "$f" "$fonts/"
done

# Families with real bold faces (fonts-noto-cjk), as the Windows fonts have: Wine's synthesised
# bold of a regular-only face is far wider than the regular face, and a title measured regular
# and drawn bold would run out of its box. "宋体" is a Song face, the others are Hei faces.
song="Noto Serif CJK SC"
hei="Noto Sans CJK SC"
reg=$(mktemp --suffix=.reg)
{
  printf 'Windows Registry Editor Version 5.00\r\n\r\n'
  printf '[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n'
  printf '"宋体"="%s"\r\n' "$song"
  printf '"黑体"="%s"\r\n' "$hei"
  [ $yahei -eq 1 ] && printf '"微软雅黑"="%s"\r\n' "$hei"
  printf '\r\n'
} | iconv -f UTF-8 -t UTF-16LE | { printf '\xff\xfe'; cat; } > "$reg"
wine regedit /S "$(winepath -w "$reg")" >/dev/null 2>&1
rm -f "$reg"
wineserver -w
