#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR as a packager does, checks the
# files, validates the desktop entry, and starts the installed program through
# its link in bin: F1 must open the help book that lies beside the program.
# install_test.sh <build folder>; needs a display with a window manager
# (scripts/with-display.sh), desktop-file-validate and xdotool.
set -euo pipefail
build=$1
work=$(mktemp -d)
program=
cleanup() {
  [ -z "$program" ] || kill "$program" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

DESTDIR="$work/root" cmake --install "$build" --prefix /usr >"$work/install.log" ||
  { cat "$work/install.log" >&2; fail "cmake --install"; }
usr=$work/root/usr
for file in lib/vellumar/vellumar lib/vellumar/CrashReport; do
  [ -f "$usr/$file" ] && [ -x "$usr/$file" ] || fail "$file is not an installed program"
done
for file in lib/vellumar/Vellumar.htb share/applications/vellumar.desktop share/icons/hicolor/scalable/apps/vellumar.svg; do
  [ -s "$usr/$file" ] || fail "$file is not installed"
done
[ "$(readlink "$usr/bin/vellumar")" = ../lib/vellumar/vellumar ] || fail "bin/vellumar does not lead to the program"

entry=$usr/share/applications/vellumar.desktop
desktop-file-validate "$entry" || fail "desktop-file-validate"
# The entry starts the linked program and names the installed icon.
grep -qx 'Exec=vellumar' "$entry" || fail "Exec is not the program in bin"
grep -qx 'Icon=vellumar' "$entry" || fail "Icon is not the installed icon's name"
# Every extension the program lists has its type there, but three that no MIME database knows.
for type in image/tiff image/jpeg image/x-nikon-nef image/x-canon-crw image/x-canon-cr2 image/x-minolta-mrw \
  image/png image/x-pentax-pef image/x-sony-arw image/x-sony-sr2 image/x-adobe-dng image/jp2 image/x-fuji-raf \
  image/x-olympus-orf image/vnd.adobe.photoshop image/x-panasonic-rw2 image/x-panasonic-rw; do
  grep -q "^MimeType=.*$type;" "$entry" || fail "MimeType lacks $type"
done

# The installed program, started as the desktop starts it, in a home of its own.
mkdir -p "$work/home/.config" "$work/home/.local/share" "$work/home/.cache"
HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share" \
  XDG_CACHE_HOME="$work/home/.cache" PATH="$usr/bin:$PATH" vellumar >"$work/program.log" 2>&1 &
program=$!
frame=$(timeout 60 xdotool search --all --sync --onlyvisible --pid "$program" --name '^Vellumar' | head -n1) ||
  { cat "$work/program.log" >&2; fail "the installed program shows no window"; }
xdotool windowactivate --sync "$frame" key F1
timeout 30 xdotool search --all --sync --onlyvisible --pid "$program" --name '^Welcome to Vellumar Pro$' >/dev/null ||
  { for window in $(xdotool search --onlyvisible --pid "$program"); do xdotool getwindowname "$window" >&2; done
    fail "F1 opens no help book"; }
echo "installed, validated, and the installed program opens its help book"
