#!/bin/sh
# Plays a mission in the program's window under a virtual X server with the keyboard and the mouse
# (xdotool moves only relatively, from the corner where a large move clamps the pointer, one pixel
# a pixel with s_mousespeed 96; the window is 1024 x 768, so window pixels are the layouts' units).
# A campaign progress file makes the main menu's campaign button open the campaign menu. The
# fixture mission puts two firefighters in front of the camera. F5 writes the quick save and F9
# loads it; a drag around the two draws its rectangle and selects both; the speed button 2 sets
# z4_gamespeed to 2; the pause button shows the pause page and a click resumes; the navigator and
# the radar slide out and in; the base window opens on its briefing page and its tab shows the
# objectives; Ctrl and a click on the radar's first position button store a camera slot; a drag on
# the radar's map moves the camera and its marker, and the slot recalled brings it back. A second
# quick save with the windows moved is loaded over other positions: the picture after the load is
# the one before the save. The fire department's browser slides in, a unit opens
# its information window, a crew member taken off and put back and OK order it (the money drops by
# the vehicle's and the crew's prices); the unit turns in the window's preview (two pictures half a
# second apart differ inside it only); the mission's objective won shows the result screen with the
# money spent since the mission's start and the efficiency the map's scoring weights give.
# Each window's picture is compared with its reference in tests/main/data (tests/support/xwdshot.py;
# KV4_UPDATE_REFERENCE=1 writes them).
# Exits 77 (skipped) without Xvfb or xdotool.
#   kv4_game_window.sh <path of kv4> <data folder>
set -u
here=$(cd "$(dirname "$0")" && pwd)
xvfb="$here/../support/xvfb.sh"
for tool in Xvfb xdotool; do
  if ! command -v $tool >/dev/null 2>&1; then
    echo "kv4 game window test skipped: $tool is not installed"
    exit 77
  fi
done
. "$here/../support/scratch.sh"
scratch_folder dir kv4_game_window /tmp/kv4-game-XXXXXX
trap '[ -n "${KEEP_GAME_WINDOW:-}" ] || rm -rf "$dir"' EXIT
cp "$1" "$dir/kv4"
data=$(cd "$2" && pwd)
mkdir "$dir/base"
for entry in "$data"/base/*; do
  name=$(basename "$entry")
  [ "$(echo "$name" | tr '[:upper:]' '[:lower:]')" = save ] || ln -s "$entry" "$dir/base/$name"
done
mkdir -p "$dir/base/Save" "$dir/save" "$dir/mods/window/Maps" "$dir/mods/window/scripts/game/mission" \
  "$dir/mods/window/Save"
# A played campaign: the first mission scored, a medal, the tutorial done.
printf '%s\n' '<?xml version="1.0" ?>' '<progress><missions><mission index="1" score="87" questSolved="0"/></missions>' \
  '<medals><medal type="3"/></medals><TutorialDone value="1"/></progress>' > "$dir/mods/window/Save/campaignprogress.xml"
cp "$data/base/Maps/m_sample.z4m" "$dir/mods/window/Maps/m_window.z4m"
cp "$here/fixtures/m_window.script" "$dir/mods/window/scripts/game/mission/"
cp "$here/kv4_frames.sh" "$dir/frames.sh"
cp "$here/../support/xwdregion.py" "$here/../support/xwdshot.py" "$here/../support/pngchange.py" "$dir/"
printf "<config><var name='s_startupconsole' value='1'/><var name='z4_firststart' value='0'/><var name='s_language' value='de'/>%s%s</config>\n" \
  "<var name='s_mousespeed' value='96'/><var name='r_xres' value='1024'/><var name='r_yres' value='768'/>" \
  "<var name='p_showfps' value='0'/><var name='p_showtricount' value='0'/>" > "$dir/kv4.cfg"
cat > "$dir/feed.sh" <<FEED
references="$here/data"
FEED
cat >> "$dir/feed.sh" <<'FEED'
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
# A window's picture: name x y width height, in window pixels.
shot() {
  python3 xwdshot.py Xvfb_screen0 $(($2 + left)) $(($3 + top)) "$4" "$5" "$1.png" "$references/game_$1.png" \
    >> pictures.txt 2>&1 || echo "differs $1" >> pictures.txt
}
# A picture against one taken before in this run: name x y width height earlier.
same() {
  python3 xwdshot.py Xvfb_screen0 $(($2 + left)) $(($3 + top)) "$4" "$5" "$1.png" "$6.png" \
    >> pictures.txt 2>&1 || echo "differs $1 from $6" >> pictures.txt
}
# Two pictures a moment apart: changed inside a rectangle only. first second x y width height.
take() {
  python3 pngchange.py take Xvfb_screen0 $(($2 + left)) $(($3 + top)) "$4" "$5" "$1.png" >> pictures.txt 2>&1 ||
    echo "differs $1: not taken" >> pictures.txt
}
turned() {
  python3 pngchange.py "$1.png" "$2.png" "$3" "$4" "$5" "$6" >> pictures.txt 2>&1 || echo "differs $2 from $1" >> pictures.txt
}
wait_for() {
  tries=0
  while ! grep -q "$1" output.txt && [ "$tries" -lt 1200 ]; do
    tries=$((tries + 1))
    sleep 0.1
  done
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
# The campaign menu from the main menu, and back.
frames 10
click 512 216
frames 30
to 700 150
frames 5
shot campaign 0 0 1024 768
click 597 656
frames 30
to 700 150
echo 'mission m_window'
wait_for "^m_window: two firefighters"
frames 40
shot interface 0 0 1024 768
xdotool key F5
frames 5
echo 'echo quick save written'
frames
xdotool key F9
frames 10
echo 'echo quick save loaded'
frames 20
# The drag around the two firefighters.
to 400 300
xdotool mousedown 1
frames
to 500 360
to 620 420
frames 3
shot drag 390 290 240 140
xdotool mouseup 1
frames 3
echo 'eval Game::GetNumSelectedGameObjects()'
frames 3
to 700 150
frames 3
shot selection 400 300 220 120
click 84 746       # speed 2
echo 'echo speed after its button $z4_gamespeed'
frames
to 700 150         # away from the button's tooltip
frames 10
shot navigator 0 554 1024 214
click 24 746       # pause
frames 5
echo 'echo speed paused $z4_gamespeed'
frames
shot pause 212 250 600 200
click 512 384      # anywhere: resume
frames 5
echo 'echo speed resumed $z4_gamespeed'
frames
click 604 594      # the navigator's close button
frames 20
shot navigator_in 0 554 1024 214
click 604 752      # and open
frames 20
shot navigator_out 0 554 1024 214
click 994 200      # the radar's close button
frames 20
shot radar_in 774 0 250 212
click 994 12       # and open
frames 20
shot radar_out 774 0 250 212
click 512 10       # the base window, on its briefing page
to 700 300
frames 30
shot basewindow 0 0 1024 520
click 263 24       # its objectives tab
to 700 300
frames 10
shot objectives 0 0 1024 520
# Ctrl and a click on the first position button store the camera in its slot.
to 934 190
xdotool keydown ctrl
frames
xdotool mousedown 1
frames
xdotool mouseup 1
frames
xdotool keyup ctrl
to 700 300
frames 5
take radar_slot_view 0 0 1024 768
shot radar_slot 774 0 250 212
# A left drag from the camera's marker on the radar's map moves the camera and the marker with it;
# only the map has changed. The stored slot brings the camera back.
take radar_undragged 774 0 250 212
to 894 90
xdotool mousedown 1
frames
to 880 75
frames 3
to 870 60
frames 3
xdotool mouseup 1
to 700 300
frames 10
take radar_dragged 774 0 250 212
turned radar_undragged radar_dragged 20 10 200 160
shot radar_drag 0 0 1024 768
click 934 190
to 700 300
frames 20
same radar_recalled 0 0 1024 768 radar_slot_view
# The windows moved (base window open, navigator and radar in) and saved; moved back; loaded.
click 604 594
frames 20
click 994 200
frames 20
to 700 300
frames 10
shot saved 0 0 1024 768
xdotool key F5
frames 10
echo 'echo second quick save written'
frames
click 604 752
frames 20
click 994 12
frames 20
click 512 509
frames 20
xdotool key F9
frames 30
echo 'echo second quick save loaded'
to 700 300
frames 10
same loaded 0 0 1024 768 saved
# The fire department's browser, a unit's information window, an order.
click 512 509
frames 20
click 604 752
frames 20
click 32 668
frames 30
to 700 300
frames 5
shot browser 0 0 165 480
click 82 55
frames 30
to 700 300
frames 5
shot vehicleinfo 226 0 250 480
# The unit turns in its preview: half a second later only the preview has changed (the window
# at (3, 0), its preview at (20, 40) in it).
take preview 0 0 480 480
sleep 0.5
frames 3
take preview_turned 0 0 480 480
turned preview preview_turned 23 40 200 150
echo 'eval Mission::GetMoneyLeft()'
frames 3
click 259 146      # a crew member off the vehicle
frames 5
to 700 300
frames 5
shot crew 226 0 250 480
click 259 56       # and on again
frames 5
click 293 424      # OK
frames 10
echo 'eval Mission::GetMoneyLeft()'
frames 3
echo 'eval Mission::SetObjectiveAccomplished("Keep the yard safe", true)'
frames 60
to 700 300
frames 10
shot result 0 0 1024 500
echo quit
sleep 10
FEED
cat > "$dir/run.sh" <<'RUN'
sh feed.sh | XDG_RUNTIME_DIR="$PWD" KV4_VIDEO=window ALSOFT_DRIVERS=null timeout 480 ./kv4 -game -mod window > output.txt 2>&1
echo $? > code.txt
RUN
cd "$dir"
timeout 540 sh "$xvfb" "-screen 0 1280x1024x24 -fbdir $dir" sh run.sh
code=$(cat code.txt 2>/dev/null || echo none)
if [ "$code" != 0 ]; then
  echo "kv4 ended with $code"; cat output.txt; exit 1
fi
fail=0
expect() {
  grep -q -e "$1" output.txt || { echo "missing: $2"; fail=1; }
}
expect "^quick save written" "the quick save's line"
[ -f mods/window/Save/quicksave.z4s ] || { echo "F5 wrote no quick save"; find . -name "quicksave*"; fail=1; }
expect "^eval: Game::GetNumSelectedGameObjects()==2\." "the drag selecting both firefighters"
expect "^speed after its button 2" "the speed button 2"
expect "^speed resumed 2" "the click resuming the paused game at its speed"
expect "^second quick save loaded" "the second quick save's load"
expect "^eval: Mission::GetMoneyLeft()==2000\\." "the mission's money before the order"
expect "^eval: Mission::GetMoneyLeft()==1300\\." "the order's price of 500 and two crew of 100 paid"
# The map's scoring weighs the 700 spent of the 3,000 it allows at 20 %: the efficiency is 95.
expect "^Budget 700 0\\.200000 0\\.766667" "the money spent scored by the map's weight"
expect "^BudgetFactor 20" "the map's scoring weights"
grep -q "^differs " pictures.txt && fail=1
cat pictures.txt
if [ $fail -ne 0 ]; then
  grep -v "^frame mark\|^echo frame mark" output.txt | tail -80
  exit 1
fi
echo "kv4 played the mission in its window: the campaign menu, quick saves and loads, drag selection, speed and pause, the windows, the radar, an order, the result"
