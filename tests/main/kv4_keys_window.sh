#!/bin/sh
# Runs the program with its window under a virtual X server and types into it: xdotool focuses
# the window and types M, A, G, I, C, the game's fixed keys that switch the master mode on, which
# the console then prints. Exits 77 (skipped) without xvfb-run or xdotool.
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
# The console's input: wait for the window, type the keys into it, ask for the mode, quit.
xdotool search --sync --onlyvisible --name "Kovrak 4" > window.txt 2>/dev/null
sleep 1
echo 'echo mode before $cheat_mastermode'
sleep 0.5
xdotool windowfocus "$(head -n 1 window.txt)"
sleep 0.5
xdotool type --delay 150 magic
sleep 1
echo 'echo mode after $cheat_mastermode'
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
grep -q "^mode before 0" output.txt || { echo "no mode before the keys"; cat output.txt; exit 1; }
grep -q "^mode after 1" output.txt || { echo "the keys did not switch the master mode on"; cat output.txt; exit 1; }
echo "kv4 heard the keys in its window"
