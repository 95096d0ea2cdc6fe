#!/usr/bin/env bash
# Installs a build into a temporary prefix and checks what a desktop needs from it: the executable,
# a valid desktop entry, valid AppStream metadata, and the icon as SVG and as PNG at every size.
#   scripts/check-install.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
id=io.brindlewick.Brindlewick
fail=0
problem() { echo "check-install: $*" >&2; fail=1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

[ -x "$prefix/bin/brindlewick" ] || problem "bin/brindlewick is missing or not executable"
desktop="$prefix/share/applications/$id.desktop"
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
[ -f "$desktop" ] && desktop-file-validate "$desktop" || problem "desktop entry missing or invalid"
[ -f "$metainfo" ] && appstreamcli validate --no-net "$metainfo" >/dev/null || {
  appstreamcli validate --no-net "$metainfo" >&2 || true
  problem "AppStream metadata missing or invalid"
}
grep -q "^Icon=$id\$" "$desktop" || problem "the desktop entry does not name the icon $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  problem "the metadata does not launch $id.desktop"
[ -f "$prefix/share/icons/hicolor/scalable/apps/$id.svg" ] || problem "scalable icon missing"
for size in 16 22 24 32 48 64 128 256 512; do
  png="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
  if [ ! -f "$png" ]; then problem "icon ${size}x${size} missing"; continue; fi
  # Width and height are the two big-endian words at offset 16 of a PNG.
  dims=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')
  [ "$dims" = "${size}x${size}" ] || problem "icon ${size}x${size} is $dims"
done
version=$(QT_QPA_PLATFORM=offscreen "$prefix/bin/brindlewick" --version 2>/dev/null || true)
case "$version" in
  [Bb]rindlewick\ [0-9]*) ;;
  *) problem "the installed executable answered --version with: $version" ;;
esac
# A prefix that cannot be written (here a folder of /proc, read-only even for root) fails the
# install with an error that names the folder, instead of a partial install reported as done.
if out=$(cmake --install "$build" --prefix /proc/brindlewick-read-only 2>&1); then
  problem "installing into a read-only prefix reported success"
else
  grep -q "cannot create directory: /proc/brindlewick-read-only" <<<"$out" ||
    problem "installing into a read-only prefix failed without naming it: $out"
fi
[ $fail = 0 ] && echo "check-install: $(find "$prefix" -type f | wc -l) files installed and checked"
exit $fail
