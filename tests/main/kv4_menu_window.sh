#!/bin/sh
# Walks the main menu in the program's window under a virtual X server with the mouse: xdotool
# moves only relatively (the window's relative mouse mode drops absolute warps), from the corner
# where a large move clamps the pointer, one pixel a pixel (s_mousespeed 96). The options button
# opens the options menu; dragging the music slider on the sound page changes a_musicvolume and
# Cancel restores it; the quit button asks, and OK ends the program with 0. Exits 77 (skipped)
# without Xvfb or xdotool.
#   kv4_menu_window.sh <path of kv4> <data folder>
set -u
xvfb="$(cd "$(dirname "$0")/../support" && pwd)/xvfb.sh"
for tool in Xvfb xdotool; do
  if ! command -v $tool >/dev/null 2>&1; then
    echo "kv4 menu test skipped: $tool is not installed"
    exit 77
  fi
done
dir=$(mktemp -d /tmp/kv4-menu-XXXXXX)
trap 'rm -rf "$dir"' EXIT
cp "$1" "$dir/kv4"
ln -s "$2/base" "$dir/base"
cp "$(dirname "$0")/kv4_frames.sh" "$dir/frames.sh"
mkdir "$dir/save"
printf "<config><var name='s_startupconsole' value='1'/><var name='z4_firststart' value='0'/>%s</config>\n" \
  "<var name='s_mousespeed' value='96'/><var name='r_xres' value='800'/><var name='r_yres' value='600'/>" \
  > "$dir/kv4.cfg"
cat > "$dir/feed.sh" <<'FEED'
# Points in window pixels (800 x 600: the virtual screen's 1024 x 768 times 0.78125).
. ./frames.sh
x=0
y=0
to() {
  xdotool mousemove_relative -- $(($1 - x)) $(($2 - y))
  x=$1
  y=$2
  frames
}
click() {
  to "$1" "$2"
  xdotool mousedown 1
  frames
  xdotool mouseup 1
  frames
}
xdotool search --sync --onlyvisible --name "Kovrak 4" > window.txt 2>/dev/null
frames
xdotool windowfocus "$(head -n 1 window.txt)"
frames
xdotool mousemove_relative -- -4000 -4000
frames 4
echo 'echo volume at the start $a_musicvolume'
click 400 300      # options
frames 30
click 462 128      # the sound page
echo 'echo volume before the drag $a_musicvolume'
to 469 167         # the music slider's knob
xdotool mousedown 1
frames
for step in 1 2 3 4 5 6; do
  to $((469 - 10 * step)) 167
done
xdotool mouseup 1
frames
echo 'echo volume after the drag $a_musicvolume'
frames
click 466 528      # Cancel
frames 30
echo 'echo volume after cancel $a_musicvolume'
frames
click 400 431      # quit
frames 10
click 333 333      # OK of the question
sleep 10
FEED
cat > "$dir/run.sh" <<'RUN'
sh feed.sh | XDG_RUNTIME_DIR="$PWD" KV4_VIDEO=window ALSOFT_DRIVERS=null timeout 150 ./kv4 -game > output.txt 2>&1
echo $? > code.txt
RUN
cd "$dir"
timeout 180 sh "$xvfb" "-screen 0 1024x768x24" sh run.sh
code=$(cat code.txt 2>/dev/null || echo none)
if [ "$code" != 0 ]; then
  echo "kv4 ended with $code"; cat output.txt; exit 1
fi
start=$(sed -n 's/^volume at the start //p' output.txt)
before=$(sed -n 's/^volume before the drag //p' output.txt)
after=$(sed -n 's/^volume after the drag //p' output.txt)
cancelled=$(sed -n 's/^volume after cancel //p' output.txt)
[ -n "$start" ] && [ "$before" = "$start" ] || { echo "no volume before the drag"; cat output.txt; exit 1; }
[ -n "$after" ] && [ "$after" != "$before" ] || { echo "the drag did not change the volume"; cat output.txt; exit 1; }
[ "$cancelled" = "$start" ] || { echo "Cancel did not restore the volume"; cat output.txt; exit 1; }
grep -q "^Destroy Filesystem...$" logfile.txt || { echo "no clean shutdown"; cat logfile.txt; exit 1; }
echo "kv4's main menu answered the mouse: volume $start, dragged to $after, restored; OK quit"
