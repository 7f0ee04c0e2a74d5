#!/bin/sh
# Runs the program with its window under a virtual X server and types into it: xdotool focuses
# the window and types M, A, G, I, C, the game's fixed keys that switch the master mode on, which
# the console then prints. Then the interface is shut down and started again ("DestroyInterface",
# "StartInterface"), the mode is switched off, and the same keys switch it on again: the keyboard
# still reaches the game's actions. In the sample mission, once its opening is over, the key 2 of
# the number pad sets z4_gamespeed to 2; after the interface's shutdown and start in the running
# game the key 3 sets it to 3. Exits 77 (skipped) without Xvfb or xdotool.
#   kv4_keys_window.sh <path of kv4> <data folder>
set -u
xvfb="$(cd "$(dirname "$0")/../support" && pwd)/xvfb.sh"
for tool in Xvfb xdotool; do
  if ! command -v $tool >/dev/null 2>&1; then
    echo "kv4 keys test skipped: $tool is not installed"
    exit 77
  fi
done
. "$(dirname "$0")/../support/scratch.sh"
scratch_folder dir kv4_keys_window /tmp/kv4-keys-XXXXXX
trap 'rm -rf "$dir"' EXIT
cp "$1" "$dir/kv4"
# The bundled folders, each linked, but the scripts copied: a mission's start caches its script
# beside it.
data=$(cd "$2" && pwd)
mkdir "$dir/base"
for entry in "$data"/base/*; do
  if [ "$(basename "$entry")" = Scripts ]; then cp -r "$entry" "$dir/base/"; else ln -s "$entry" "$dir/base/"; fi
done
cp "$(dirname "$0")/kv4_frames.sh" "$dir/frames.sh"
mkdir "$dir/save"
printf "<config><var name='s_startupconsole' value='1'/><var name='z4_firststart' value='0'/><var name='s_language' value='de'/></config>\n" > "$dir/kv4.cfg"
cat > "$dir/feed.sh" <<'FEED'
# The console's input: wait for the window, ask for the mode, type the keys into it, ask again,
# quit. Each step waits for the program's frames (frames.sh).
. ./frames.sh
xdotool search --sync --onlyvisible --name "Kovrak 4" > window.txt 2>/dev/null
frames
echo 'echo mode before $cheat_mastermode'
frames
xdotool windowfocus --sync "$(head -n 1 window.txt)"
frames
# The five keys must follow each other within a second of the game's clock, which frames of a
# loaded machine can outlast: they go in one command. Five keys fill the keyboard queue's 15
# entries at most, should they all arrive within one frame.
xdotool key --delay 50 m a g i c
frames
echo 'echo mode after $cheat_mastermode'
frames
echo 'DestroyInterface$ StartInterface$ set cheat_mastermode 0'
frames
echo 'echo mode restarted $cheat_mastermode'
frames
xdotool key --delay 50 m a g i c
frames
echo 'echo mode again $cheat_mastermode'
frames
echo 'mission 1'
tries=0
while ! grep -q "^m_sample: opening done" output.txt && [ "$tries" -lt 1200 ]; do
  tries=$((tries + 1))
  sleep 0.1
done
# The opening's cutscene locks the input until its black bars have gone, seconds later on a loaded
# machine, and gives the speed back when it ends: the keys wait for its end.
tries=0
while [ "$tries" -lt 300 ]; do
  echo 'eval Mission::IsCutSceneRunning()'
  frames
  grep -q "IsCutSceneRunning()==0" output.txt && break
  tries=$((tries + 1))
done
frames 3
xdotool key KP_2
frames 3
echo 'echo speed in the mission $z4_gamespeed'
frames
echo 'DestroyInterface$ StartInterface'
frames 5
xdotool key KP_3
frames 3
echo 'echo speed after the restart $z4_gamespeed'
frames
echo quit
FEED
cat > "$dir/run.sh" <<'RUN'
sh feed.sh | XDG_RUNTIME_DIR="$PWD" KV4_VIDEO=window ALSOFT_DRIVERS=null timeout 480 ./kv4 -game > output.txt 2>&1
RUN
cd "$dir"
timeout 540 sh "$xvfb" "-screen 0 1024x768x24" sh run.sh
code=$?
if [ "$code" -ne 0 ]; then
  echo "kv4 ended with $code"; cat output.txt; exit 1
fi
grep -q "^mode before 0" output.txt || { echo "no mode before the keys"; cat output.txt; exit 1; }
grep -q "^mode after 1" output.txt || { echo "the keys did not switch the master mode on"; cat output.txt; exit 1; }
grep -q "^Init interface...$" output.txt || { echo "StartInterface did not start the interface"; cat output.txt; exit 1; }
grep -q "^mode restarted 0" output.txt || { echo "the mode was not switched off"; cat output.txt; exit 1; }
grep -q "^mode again 1" output.txt || { echo "after the interface's restart the keys did not reach the game"; cat output.txt; exit 1; }
grep -q "^speed in the mission 2" output.txt || { echo "the key 2 did not set the game speed"; cat output.txt; exit 1; }
grep -q "^speed after the restart 3" output.txt ||
  { echo "after the interface's restart in the game the key 3 did not set the game speed"; cat output.txt; exit 1; }
echo "kv4 heard the keys in its window, also in a game after the interface's restart"
