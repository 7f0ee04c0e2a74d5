#!/bin/sh
# Runs the program with the window backend under a virtual X server, in a
# folder of its own: it opens its window, draws frames for a second, and
# quits on "quit" with exit code 0. Exits 77 (skipped) without Xvfb.
#   kv4_window.sh <path of kv4>
set -u
xvfb="$(cd "$(dirname "$0")/../support" && pwd)/xvfb.sh"
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "kv4 window test skipped: Xvfb is not installed (Debian package xvfb)"
  exit 77
fi
. "$(dirname "$0")/../support/scratch.sh"
scratch_folder dir kv4_window /tmp/kv4-window-XXXXXX
trap 'rm -rf "$dir"' EXIT
cp "$1" "$dir/kv4"
mkdir "$dir/save"
printf "<config><var name='s_startupconsole' value='1'/><var name='z4_firststart' value='0'/><var name='s_language' value='de'/></config>\n" > "$dir/kv4.cfg"
cd "$dir"
(sleep 2; echo quit) | XDG_RUNTIME_DIR="$dir" KV4_VIDEO=window timeout 60 \
  sh "$xvfb" "-screen 0 1024x768x24" ./kv4 -video > output.txt 2>&1
code=$?
if [ "$code" -ne 0 ]; then
  echo "kv4 ended with $code"; cat output.txt; exit 1
fi
grep -q "^Destroy Filesystem...$" logfile.txt || { echo "no clean shutdown"; cat logfile.txt; exit 1; }
echo "kv4 ran with a window and quit"
