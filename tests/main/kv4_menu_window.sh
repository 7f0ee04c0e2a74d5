#!/bin/sh
# Walks the main menu in the program's window under a virtual X server with the mouse: xdotool
# moves only relatively (the window's relative mouse mode drops absolute warps), from the corner
# where a large move clamps the pointer, one pixel a pixel (s_mousespeed 96). Hovering the options
# button shows its info text; the button opens the options menu; dragging the music slider on the
# sound page changes a_musicvolume and Cancel restores it; the save games button lists a fixture
# save with its thumbnail; the quit button asks in the notice box, and OK ends the program with 0.
# What is drawn is read from the server's screen file (Xvfb -fbdir) by tests/support/xwdregion.py.
# Exits 77 (skipped) without Xvfb or xdotool.
#   kv4_menu_window.sh <path of kv4> <data folder>
set -u
xvfb="$(cd "$(dirname "$0")/../support" && pwd)/xvfb.sh"
for tool in Xvfb xdotool; do
  if ! command -v $tool >/dev/null 2>&1; then
    echo "kv4 menu test skipped: $tool is not installed"
    exit 77
  fi
done
. "$(dirname "$0")/../support/scratch.sh"
scratch_folder dir kv4_menu_window /tmp/kv4-menu-XXXXXX
trap 'rm -rf "$dir"' EXIT
cp "$1" "$dir/kv4"
# The bundled folders, each linked, and a save folder of the test's own with the fixture save.
data=$(cd "$2" && pwd)
mkdir "$dir/base"
for entry in "$data"/base/*; do
  name=$(basename "$entry")
  # A save folder of the bundled data is never linked: the fixture goes into the test's own.
  [ "$(echo "$name" | tr '[:upper:]' '[:lower:]')" = save ] || ln -s "$entry" "$dir/base/$name"
done
mkdir "$dir/base/Save"
cp "$(dirname "$0")/kv4_frames.sh" "$dir/frames.sh"
cp "$(dirname "$0")/../support/xwdregion.py" "$dir/xwdregion.py"
mkdir "$dir/save"
# A save game file: the untagged archive's header block (the 9756-byte save header: version 2, a
# creation time, play time, comment, a 64 x 48 thumbnail in blue-green-red of one colour, RGB
# e628a0), the mission's number and the free-play kind.
python3 - "$dir/base/Save/savegame00.z4s" <<'SAVE'
import struct
import sys
comment = "Fixture".encode("utf-16-le").ljust(512, b"\0")
header = struct.pack("<iIIi", 2, 0x5c0b4000, 0x01d9a6b1, 754) + comment + struct.pack("<iii", 64, 48, 3)
header += bytes([0xa0, 0x28, 0xe6]) * (64 * 48)
with open(sys.argv[1], "wb") as out:
    out.write(b"\0" + struct.pack("<I", len(header)) + header + struct.pack("<ii", 0, -1))
SAVE
printf "<config><var name='s_startupconsole' value='1'/><var name='z4_firststart' value='0'/><var name='s_language' value='de'/>%s</config>\n" \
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
# The window's rectangle on the screen, in window pixels: name x y width height.
region() {
  set -- "$1" $(($2 + left)) $(($3 + top)) "$4" "$5" ${6:-}
  echo "$1 $(python3 xwdregion.py Xvfb_screen0 "$2" "$3" "$4" "$5" ${6:-})" >> regions.txt
}
xdotool search --sync --onlyvisible --name "Kovrak 4" > window.txt 2>/dev/null
frames
xdotool windowfocus "$(head -n 1 window.txt)"
frames
eval "$(xdotool getwindowgeometry --shell "$(head -n 1 window.txt)")"
left=$X
top=$Y
xdotool mousemove_relative -- -4000 -4000
frames 4
region help_before 166 469 468 37
to 400 300         # over options
frames 6
region help_hover 166 469 468 37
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
click 400 267      # savegames
frames 30
region thumbnail 224 170 31 16 e628a0
click 466 512      # Cancel
frames 30
region notice_before 516 234 31 70 1f2737
click 400 431      # quit
frames 10
region notice_panel 516 234 31 70 1f2737
region notice_text 259 234 281 71
click 333 333      # OK of the question
sleep 10
FEED
cat > "$dir/run.sh" <<'RUN'
sh feed.sh | XDG_RUNTIME_DIR="$PWD" KV4_VIDEO=window ALSOFT_DRIVERS=null timeout 480 ./kv4 -game > output.txt 2>&1
echo $? > code.txt
RUN
cd "$dir"
timeout 540 sh "$xvfb" "-screen 0 1024x768x24 -fbdir $dir" sh run.sh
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
# A region's figure: field <name> <word after which it stands>.
figure() {
  sed -n "s/^$1 .* $2 \([0-9]*\) .*/\1/p" regions.txt
}
drawn() {
  cat regions.txt; exit 1
}
[ "$(figure help_hover bright)" -gt $(($(figure help_before bright) + 50)) ] ||
  { echo "hovering options showed no info text"; drawn; }
[ "$(figure thumbnail near)" -ge 450 ] || { echo "the fixture save's thumbnail is not shown"; drawn; }
[ "$(figure notice_before near)" -lt 500 ] && [ "$(figure notice_panel near)" -ge 1700 ] ||
  { echo "the quit button showed no notice box"; drawn; }
[ "$(figure notice_text bright)" -ge 50 ] || { echo "the notice box shows no question"; drawn; }
echo "kv4's main menu answered the mouse: info text, volume $start, dragged to $after, restored; the save's"\
  "thumbnail; the quit question, OK quit"
