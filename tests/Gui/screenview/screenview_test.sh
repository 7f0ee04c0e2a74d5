#!/bin/sh
# Runs the screen viewer on the null backend: every screen opens through the front controller
# without an error line, the load/save menu lists the fixture save with its thumbnail, and the
# main menu's walk (help text, options with the music slider
# dragged and Cancel, the quit question) prints what each step must change; the in-game walks over
# the viewer's own game (the command row, blips, the ticker, the base window's slides; the fire
# department's browser and the vehicle information window; the squad menu of a transport mission
# with its presets; a won mission's result screen) print exactly their golden dumps.
# A layout change that moves what they show needs new dumps: run the viewer with the walk's feed
# on the null backend and write its standard output to the .golden file beside the feed.
#   screenview_test.sh <path of gui_screenview> <folder of the feeds>
set -u
view=$1
feeds=$2
. "$(dirname "$0")/../../support/scratch.sh"
scratch_file out screenview_test /tmp/gui-screenview-XXXXXX
trap 'rm -f "$out" "$out.err"' EXIT
fail() { echo "$1"; cat "$out"; cat "$out.err"; exit 1; }
for screen in mainmenu options loadsave mods freeplay credits voice notice loading campaign; do
  KV4_VIDEO=null "$view" "$screen" > "$out" 2> "$out.err" || fail "gui_screenview $screen failed"
  grep -q "^screen $screen opened as " "$out" || fail "$screen did not open"
  ! grep -q "^?" "$out.err" || fail "$screen: an error line"
  grep -q "^mask " "$out" || fail "$screen: no screen mask"
done
KV4_VIDEO=null "$view" loadsave > "$out" 2> "$out.err" || fail "gui_screenview loadsave failed"
grep -q "^text UIStaticText 'textName[A-Za-z]*' .*\"Fixture save\"" "$out" || fail "the fixture save is not listed"
grep -q "^mask .*savegame00" "$out" || fail "the fixture save shows no thumbnail"
KV4_VIDEO=null "$view" mainmenu --feed "$feeds/mainmenu_walk.feed" > "$out" 2> "$out.err" || fail "the walk failed"
# Each expectation after the one before, in the order of the output.
rest=$(cat "$out")
for line in "> move startgame" "text UIStaticText 'helpText' at (212.0, 600.0): \"Play the missions of the campaign.\"" \
            "event 5 UINonModalDialog 'optionsmenu'" "var a_musicvolume = 0.3" "event 4 UISlider 'sliderVolumeMusic'" \
            "> var a_musicvolume" "event 6 UINonModalDialog 'optionsmenu'" "var a_musicvolume = 0.3" \
            "event 5 UINonModalDialog 'notice'" "text UIStaticText 'textMessage' at (332.0, 300.0): \"Do you really want to quit?\"" \
            "event 6 UINonModalDialog 'notice'"; do
  case "$rest" in
    *"$line"*) rest=${rest#*"$line"} ;;
    *) fail "missing in its place: $line" ;;
  esac
done
# The dragged slider changed the volume before Cancel.
grep -q "^var a_musicvolume = 0\.[0-9]*$" "$out" || fail "no volume printed"
test "$(grep -c '^var a_musicvolume = 0.3$' "$out")" -eq 2 || fail "the drag did not change the volume or Cancel did not restore it"
# The other in-game windows open over the viewer's game without an error line.
# The add-info dialog's vehicle preview has no unit commands in the viewer's game.
for screen in failed helptext gamespeed ingamenotice tutorial buysell supervisor popup map campaignmap tips quests \
              trophy addinfo earning infobar ticker medal; do
  KV4_VIDEO=null "$view" "$screen" > "$out" 2> "$out.err" || fail "gui_screenview $screen failed"
  grep -q "^screen $screen opened as " "$out" || fail "$screen did not open"
  ! grep "^?" "$out.err" | grep -v "^?InputManager::UnBind(): unknown action" |
    { if [ "$screen" = addinfo ]; then grep -v "^?Tried to assign unknown command"; else cat; fi; } |
    grep -q . || fail "$screen: an error line"
done
for walk in ingame browser transevac result; do
  KV4_VIDEO=null "$view" "$walk" --feed "$feeds/${walk}_walk.feed" > "$out" 2> "$out.err" || fail "the $walk walk failed"
  # The viewer's game has no camera actions to unbind and no unit commands for the preview's
  # vehicle; any other error line counts.
  ! grep "^?" "$out.err" | grep -v -e "^?InputManager::UnBind(): unknown action" -e "^?Tried to assign unknown command" |
    grep -q . || fail "$walk: an error line"
  diff -u "$feeds/${walk}_walk.golden" "$out" > "$out.diff" || { cat "$out.diff"; rm -f "$out.diff"; fail "$walk: the dump differs from ${walk}_walk.golden"; }
  rm -f "$out.diff"
done
echo "gui_screenview opened every screen, walked the main menu and matched the in-game dumps"
