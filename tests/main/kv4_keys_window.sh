#!/bin/sh
# Runs the program with its window under a virtual X server and types into it: xdotool focuses
# the window and presses 3, whose hard binding sets the game speed to 3, which the console then
# prints. Exits 77 (skipped) without xvfb-run or xdotool.
#   kv4_keys_window.sh <path of kv4> <data folder>
set -u
for tool in xvfb-run xdotool; do
  if ! command -v $tool >/dev/null 2>&1; then
    echo "kv4 keys test skipped: $tool is not installed"
    exit 77
  fi
done
dir=$(mktemp -d /tmp/kv4-keys-XXXXXX)
trap 'rm -rf "$dir"' EXIT
cp "$1" "$dir/kv4"
ln -s "$2/base" "$dir/base"
mkdir "$dir/save"
printf "<config><var name='s_startupconsole' value='1'/><var name='z4_firststart' value='0'/></config>\n" > "$dir/kv4.cfg"
cat > "$dir/feed.sh" <<'FEED'
# The console's input: wait for the window, type 3 into it, ask for the speed, quit.
xdotool search --sync --onlyvisible --name "Kovrak 4" > window.txt 2>/dev/null
sleep 1
echo 'echo speed before $z4_gamespeed'
sleep 0.5
xdotool windowfocus "$(head -n 1 window.txt)"
sleep 0.5
xdotool key 3
sleep 1
echo 'echo speed after $z4_gamespeed'
sleep 0.5
echo quit
FEED
cat > "$dir/run.sh" <<'RUN'
sh feed.sh | XDG_RUNTIME_DIR="$PWD" KV4_VIDEO=window ALSOFT_DRIVERS=null timeout 60 ./kv4 -game > output.txt 2>&1
RUN
cd "$dir"
timeout 90 xvfb-run -a -s "-screen 0 1024x768x24" sh run.sh
code=$?
if [ "$code" -ne 0 ]; then
  echo "kv4 ended with $code"; cat output.txt; exit 1
fi
grep -q "^speed before 1" output.txt || { echo "no speed before the key"; cat output.txt; exit 1; }
grep -q "^speed after 3" output.txt || { echo "the key 3 did not set the game speed"; cat output.txt; exit 1; }
echo "kv4 heard the key 3 in its window"
