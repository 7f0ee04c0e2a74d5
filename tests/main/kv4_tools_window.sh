#!/bin/sh
# Runs the program with its window under a virtual X server and works the tool layer by keys as a
# user would: the game start switched the layer off and took the layer key (F11) away, so the
# console names another key (F9), which brings the layer back; F10 opens the console window,
# "echo $s_guikey" typed there answers on standard output too (the console window passes its lines
# on to the terminal), a click on the console window starts no mission although the menu's own
# cursor rests on its campaign button behind (the layer came up over it), and Ctrl+Q ends the
# program with exit code 0. Exits 77 (skipped) without Xvfb or xdotool.
#   kv4_tools_window.sh <path of kv4> <data folder>
set -u
xvfb="$(cd "$(dirname "$0")/../support" && pwd)/xvfb.sh"
for tool in Xvfb xdotool; do
  if ! command -v $tool >/dev/null 2>&1; then
    echo "kv4 tools test skipped: $tool is not installed"
    exit 77
  fi
done
. "$(dirname "$0")/../support/scratch.sh"
scratch_folder dir kv4_tools_window /tmp/kv4-tools-XXXXXX
trap 'rm -rf "$dir"' EXIT
cp "$1" "$dir/kv4"
ln -s "$2/base" "$dir/base"
cp "$(dirname "$0")/kv4_frames.sh" "$dir/frames.sh"
mkdir "$dir/save"
printf "<config><var name='s_startupconsole' value='1'/><var name='z4_firststart' value='0'/><var name='s_language' value='en'/></config>\n" > "$dir/kv4.cfg"
cat > "$dir/feed.sh" <<'FEED'
# The console's input and the keys: -game has started a game, which switched the layer off and
# unbound its key; then a new layer key, the layer, the console window, a command typed into it,
# and Ctrl+Q. Standard input stays open until the program has ended.
. ./frames.sh
xdotool search --sync --onlyvisible --name "Kovrak 4" > window.txt 2>/dev/null
frames
echo 'echo layer after the start $s_guikey'
echo 'set s_guikey Keyboard0.F9'
frames
xdotool windowfocus --sync "$(head -n 1 window.txt)"
frames
# The menu's cursor from the window's corner onto the campaign button (virtual 392..632 x 200..232);
# the tool layer's own cursor stays in the middle of the window, where the console window opens.
eval "$(xdotool getwindowgeometry --shell "$(head -n 1 window.txt)")"
xdotool mousemove_relative -- -4000 -4000
frames 4
xdotool mousemove_relative -- $((WIDTH * 512 / 1024)) $((HEIGHT * 216 / 768))
frames 4
xdotool key F9
frames
xdotool key F10
frames
line='echo typed $s_guikey'
i=1
while [ "$i" -le "${#line}" ]; do
  xdotool type -- "$(printf '%s' "$line" | cut -c "$i")"
  frames 1
  i=$((i + 1))
done
xdotool key Return
frames
echo 'echo clicked on the console window'
xdotool mousedown 1
frames
xdotool mouseup 1
frames 30
# Ctrl held as a hand holds it: the toolkit reads the modifiers at its frame, after the queue.
xdotool keydown ctrl
frames
xdotool key q
frames
xdotool keyup ctrl
sleep 5
FEED
cat > "$dir/run.sh" <<'RUN'
sh feed.sh | XDG_RUNTIME_DIR="$PWD" KV4_VIDEO=window ALSOFT_DRIVERS=null timeout 480 ./kv4 -game > output.txt 2>&1
echo $? > code.txt
RUN
cd "$dir"
timeout 540 sh "$xvfb" "-screen 0 1024x768x24" sh run.sh
code=$(cat code.txt 2>/dev/null || echo none)
if [ "$code" != 0 ]; then
  echo "kv4 ended with $code"; cat output.txt; exit 1
fi
grep -q "^echo typed \$s_guikey$" output.txt || { echo "the typed line did not reach the console"; cat output.txt; exit 1; }
grep -q "^typed Keyboard0.F9$" output.txt || { echo "no answer to the typed line"; cat output.txt; exit 1; }
grep -q "^Destroy XGUI...$" output.txt || { echo "no clean end of the tool layer"; cat output.txt; exit 1; }
grep -q "^clicked on the console window$" output.txt || { echo "no click on the console window"; cat output.txt; exit 1; }
if sed -n '/^clicked on the console window$/,$p' output.txt | grep -q "^Load mission"; then
  echo "a click on the console window started the campaign behind it"
  exit 1
fi
echo "kv4 showed the tool layer, ran a line typed into its console window, kept its click from the menu and quit on Ctrl+Q"
