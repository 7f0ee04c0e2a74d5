#!/bin/sh
# Programs on loopback play a multiplayer free play through their screens, each in its own window
# (800 x 600) under a virtual X server of its own, with its own folder, configuration and runtime
# folder, driven by xdotool and standard input (see kv4_game_window.sh for the relative mouse).
# The host opens multiplayer, switches to the create-server dialog, enters "Alice" and a password
# and creates; three clients join 127.0.0.1 in the direct-address mode (kept in their
# configurations) with the password in any case; a fifth program's search of the local network
# lists the host, and its wrong password is refused with the notice, which ends its session; a
# sixth is refused the full game; the host's lobby shows the four names; a client's chat line
# shows in every lobby's chat; the clients click ready, the host's Start starts; every program
# loads the map and runs the match (its mode, the host's scene counts and the hour the host sets on
# every client, read on the console), and a chat line typed during the match shows in every chat
# window; the host finishes the free play from the quit dialog and every program walks the end
# screens to the lobby finish. No log holds a password. Pictures are compared with references in
# tests/main/data (tests/support/xwdshot.py; KV4_UPDATE_REFERENCE=1 writes them). Exits 77
# (skipped) without Xvfb or xdotool.
#   kv4_mp_window.sh <path of kv4> <data folder>
set -u
here=$(cd "$(dirname "$0")" && pwd)
xvfb="$here/../support/xvfb.sh"
for tool in Xvfb xdotool python3; do
  if ! command -v $tool >/dev/null 2>&1; then
    echo "kv4 multiplayer window test skipped: $tool is not installed"
    exit 77
  fi
done
. "$here/../support/scratch.sh"
scratch_folder dir kv4_mp_window /tmp/kv4-mp-XXXXXX
trap '[ -n "${KEEP_GAME_WINDOW:-}" ] || rm -rf "$dir"' EXIT
data=$(cd "$2" && pwd)
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("", 0)); print(s.getsockname()[1])')
search=$(python3 -c 'import socket; s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM); s.bind(("", 0)); print(s.getsockname()[1])')
peers="host bob carol dave eve frank"
for peer in $peers; do
  mkdir -p "$dir/$peer/base"
  cp "$1" "$dir/$peer/kv4"
  for entry in "$data"/base/*; do
    name=$(basename "$entry")
    [ "$(echo "$name" | tr '[:upper:]' '[:lower:]')" = save ] || ln -s "$entry" "$dir/$peer/base/$name"
  done
  mkdir -p "$dir/$peer/base/Save" "$dir/$peer/save"
  cp "$here/kv4_frames.sh" "$dir/$peer/frames.sh"
  cp "$here/../support/xwdregion.py" "$here/../support/xwdshot.py" "$dir/$peer/"
  case $peer in
    host) name="" ;;
    *) name="<var name='z4_playername' value='$(echo "$peer" | sed 's/./\U&/')'/>" ;;
  esac
  # Eve searches the local network first.
  mode=2
  [ "$peer" = eve ] && mode=0
  printf "<config><var name='s_startupconsole' value='1'/><var name='z4_firststart' value='0'/><var name='s_language' value='de'/>%s%s%s%s</config>\n" \
    "<var name='s_mousespeed' value='96'/><var name='r_xres' value='800'/><var name='r_yres' value='600'/>" \
    "<var name='p_showfps' value='0'/><var name='p_showtricount' value='0'/>" \
    "<var name='game_server_port' value='$port'/><var name='match_making_port' value='$search'/>" \
    "<var name='z4_matchmakingmode' value='$mode'/><var name='z4_directip' value='127.0.0.1'/>$name" \
    > "$dir/$peer/kv4.cfg"
  # The feed's helpers: points are in layout units (1024 x 768), scaled to the window's 800 x 600.
  cat > "$dir/$peer/feed.sh" <<FEED
references="$here/data"
shared="$dir"
FEED
  cat >> "$dir/$peer/feed.sh" <<'FEED'
. ./frames.sh
x=0
y=0
to() {
  nx=$(($1 * 800 / 1024))
  ny=$(($2 * 600 / 768))
  xdotool mousemove_relative -- $((nx - x)) $((ny - y))
  x=$nx
  y=$ny
  frames
}
click() {
  to "$1" "$2"
  xdotool mousedown 1
  frames
  xdotool mouseup 1
  frames
}
# Types the text a character a frame (keys that share a frame can be lost).
typed() {
  text=$1
  while [ -n "$text" ]; do
    rest=${text#?}
    xdotool type -- "${text%"$rest"}"
    frames 1
    text=$rest
  done
}
# A picture of the window in window pixels: name x y width height [reference name]. A screen that
# is still coming (a save on a loaded machine) is given up to 40 more frames.
shot() {
  tries=0
  while ! python3 xwdshot.py Xvfb_screen0 $(($2 + left)) $(($3 + top)) "$4" "$5" "$1.png" \
      "$references/mp_${6:-$1}.png" > picture.txt 2>&1; do
    tries=$((tries + 1))
    if [ "$tries" -ge 8 ]; then
      echo "differs $1" >> pictures.txt
      break
    fi
    frames 5
  done
  cat picture.txt >> pictures.txt
}
# The chat line of the first client (green) shown over the match: the window's background is
# translucent, so the world behind it varies and only the line's colour is looked for, up to 60
# times 5 frames.
chat_line_shown() {
  tries=0
  while [ "$tries" -lt 60 ]; do
    if python3 -c 'import sys, xwdregion
pixels = xwdregion.read_rect("Xvfb_screen0", int(sys.argv[1]), int(sys.argv[2]), 319, 20)
green = sum(1 for r, g, b in pixels if g > 150 and r < 0.6 * g and b < 0.6 * g)
print("chat line %s: %d green pixels" % (sys.argv[3], green))
sys.exit(0 if green >= 40 else 1)' $((12 + left)) $((50 + top)) "$1" >> pictures.txt 2>&1; then
      return 0
    fi
    tries=$((tries + 1))
    frames 5
  done
  echo "differs $1: no chat line of Bob's over the match" >> pictures.txt
}
# Waits for a line in this program's output (or another's: wait_for text peer), at most 120 s.
wait_for() {
  file=output.txt
  [ -z "${2:-}" ] || file="$shared/$2/output.txt"
  tries=0
  while ! grep -q -e "$1" "$file" 2>/dev/null && [ "$tries" -lt 1200 ]; do
    tries=$((tries + 1))
    sleep 0.1
  done
  grep -q -e "$1" "$file" 2>/dev/null || echo "waited in vain for: $1" >> waits.txt
}
# Says a step is done, for the other programs' feeds.
mark() {
  echo "$1" >> "$shared/marks.txt"
}
wait_mark() {
  tries=0
  while ! grep -q -x -e "$1" "$shared/marks.txt" 2>/dev/null && [ "$tries" -lt 1200 ]; do
    tries=$((tries + 1))
    frames 1
    sleep 0.1
  done
  grep -q -x -e "$1" "$shared/marks.txt" 2>/dev/null || echo "waited in vain for the mark: $1" >> waits.txt
}
# Asks the console until the expression has the value, at most 60 tries.
until_eval() {
  tries=0
  while [ "$tries" -lt 60 ]; do
    echo "eval $1"
    frames 3
    grep -q -F "eval: $1==$2" output.txt && return 0
    tries=$((tries + 1))
    sleep 0.5
  done
  echo "waited in vain for: $1==$2" >> waits.txt
}
# The end screens, each clicked on once its picture is taken (the pointer out of the way): the
# finished dialog (its title: host or client), the score screen, the high-score entry (its name
# kept), the local high scores and the lobby finish.
end_screens() {
  frames 30
  to 1020 760
  shot "finished_$peer" 205 180 390 28 "finished_$1"
  click 512 436      # continue
  frames 30
  to 1020 760
  shot "score_$peer" 166 172 470 250 score
  click 512 656      # continue
  frames 30
  to 1020 760
  shot "newhighscore_$peer" 205 172 390 70 newhighscore
  click 427 426      # OK
  frames 30
  to 1020 760
  shot "highscores_$peer" 166 86 469 28 highscores
  click 512 636      # the lobby
  frames 30
  to 1020 760
  shot "lobbyfinish_$peer" 173 102 453 47 lobbyfinish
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
FEED
done

# The host: multiplayer, the create-server dialog, "Alice", create; the lobby with four names.
cat >> "$dir/host/feed.sh" <<'FEED'
peer=host
click 512 300      # multiplayer
frames 20
click 322 126      # the create-server tab
frames 20
click 602 224      # the player name
xdotool key End
for _ in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 32; do
  xdotool key BackSpace
done
typed Alice
click 602 312      # the password
typed Secret
frames 3
click 427 616      # create
frames 20
mark created
wait_for "client\[2\] from 127.0.0.1" host
wait_mark "joined bob"
wait_mark "joined carol"
wait_mark "joined dave"
wait_mark "refused frank"
frames 30
to 900 740
frames 5
shot lobby 173 86 461 300
mark lobby
wait_mark chatted
frames 20
shot chat_host 173 289 461 156 chat
wait_mark "ready bob"
wait_mark "ready carol"
wait_mark "ready dave"
frames 20
click 427 666      # start
mark started
until_eval "Game::GetGameMode()" 3.000000
frames 20
echo sceneinfo
frames 3
mark "scene counted"
# Six hours on: after a jump of half a day a client may find its clock ahead, and it waits.
clock="[](){int h=0,m=0,s=0; Game::GetTime(h,m,s); return h;}()"
echo "eval $clock"
frames 3
hour=$(grep -F "eval: $clock==" output.txt | tail -n 1 | sed 's/.*==\([0-9]*\)\..*/\1/')
hour=$(((${hour:-0} + 6) % 24))
echo "$hour" > "$shared/hour.txt"
echo "settime $hour"
frames 3
mark "time set"
wait_mark "clock bob"
wait_mark "clock carol"
wait_mark "clock dave"
wait_mark "game chatted"
frames 20
chat_line_shown gamechat_host
mark "game chat seen host"
wait_mark "game chat seen bob"
wait_mark "game chat seen carol"
wait_mark "game chat seen dave"
xdotool key Escape
frames 20
shot quit 228 148 344 164
click 512 318      # finish the free play for everyone
mark finished
end_screens host
mark "ended host"
wait_mark "ended bob"
wait_mark "ended carol"
wait_mark "ended dave"
echo quit
sleep 10
FEED

for peer in bob carol dave; do
  cat >> "$dir/$peer/feed.sh" <<FEED
peer=$peer
FEED
  cat >> "$dir/$peer/feed.sh" <<'FEED'
wait_mark created
# One after the other, in the order of the names.
case $peer in
  carol) wait_mark "joined bob" ;;
  dave) wait_mark "refused eve" ;;
esac
join() {
  click 512 300    # multiplayer
  frames 20
  click 582 638    # the password
  typed "$1"
  frames 3
  click 427 686    # join
}
case $peer in
  bob) join SECRET ;;
  carol) join Secret ;;
  dave) join secret ;;
esac
# Admitted once the host has taken the hello.
wait_for "joined as $(echo "$peer" | sed 's/./\U&/')" host
frames 20
mark "joined $peer"
wait_mark lobby
if [ "$peer" = bob ]; then
  click 457 594    # the chat line
  typed "hello from Bob"
  xdotool key Return
  frames 5
  mark chatted
else
  wait_mark chatted
fi
frames 20
shot "chat_$peer" 173 289 461 156 chat
click 427 666      # ready
frames 5
mark "ready $peer"
until_eval "Game::GetGameMode()" 6.000000
frames 20
wait_mark "scene counted"
echo sceneinfo
frames 3
wait_mark "time set"
until_eval "[](){int h=0,m=0,s=0; Game::GetTime(h,m,s); return h;}()" "$(cat "$shared/hour.txt").000000"
mark "clock $peer"
# A chat line during the match, in every chat window over the game view.
if [ "$peer" = bob ]; then
  wait_mark "clock carol"
  wait_mark "clock dave"
  xdotool key t
  frames 5
  typed "fire at the school"
  xdotool key Return
  frames 5
  mark "game chatted"
else
  wait_mark "game chatted"
fi
frames 20
to 1020 760
chat_line_shown "gamechat_$peer"
mark "game chat seen $peer"
wait_mark finished
end_screens client
mark "ended $peer"
wait_mark "ended host"
echo quit
sleep 10
FEED
done

# Eve searches the local network, which lists the host, and is refused with a wrong password;
# Frank comes when the game is full.
cat >> "$dir/eve/feed.sh" <<'FEED'
peer=eve
wait_mark "joined carol"
click 512 300      # multiplayer
frames 40
to 1020 760
shot listed_eve 197 152 195 19 listed
click 736 126      # the next mode: the server list (off)
frames 5
click 736 126      # the direct address
frames 5
click 582 638      # the password
typed Wrong
frames 3
click 427 686      # join
wait_for "disconnected because ID_MULTIPLAYER_WRONGPASSWORD"
frames 20
to 1020 760
shot refused_eve 259 234 281 70 wrongpassword
# Out of the session: the main menu's multiplayer is open again.
until_eval "Game::GetGameMode()" 0.000000
mark "refused eve"
wait_mark "ended host"
echo quit
sleep 10
FEED
cat >> "$dir/frank/feed.sh" <<'FEED'
peer=frank
wait_mark "joined dave"
click 512 300      # multiplayer
frames 20
click 427 686      # join
wait_for "disconnected because ID_MULTIPLAYER_GAMEFULL"
frames 20
to 1020 760
shot refused_frank 259 234 281 70 gamefull
mark "refused frank"
wait_mark "ended host"
echo quit
sleep 10
FEED

for peer in $peers; do
  cat > "$dir/$peer/run.sh" <<'RUN'
sh feed.sh | XDG_RUNTIME_DIR="$PWD" KV4_VIDEO=window ALSOFT_DRIVERS=null timeout 700 ./kv4 -game > output.txt 2>&1
echo $? > code.txt
RUN
  (cd "$dir/$peer" && timeout 750 sh "$xvfb" "-screen 0 800x600x24 -fbdir $dir/$peer" sh run.sh) &
done
wait

fail=0
for peer in $peers; do
  code=$(cat "$dir/$peer/code.txt" 2>/dev/null || echo none)
  [ "$code" = 0 ] || { echo "$peer: kv4 ended with $code"; fail=1; }
  if [ -s "$dir/$peer/waits.txt" ]; then
    echo "$peer:"; cat "$dir/$peer/waits.txt"; fail=1
  fi
  grep -q "^differs " "$dir/$peer/pictures.txt" 2>/dev/null && fail=1
  cat "$dir/$peer/pictures.txt" 2>/dev/null
done
# The password is in no log and no output (the typed wrong one neither).
for peer in $peers; do
  if grep -l -e Secret -e SECRET -e secret -e Wrong "$dir/$peer/logfile.txt" "$dir/$peer/output.txt" \
       "$dir/$peer/kv4.cfg" 2>/dev/null | grep -q .; then
    echo "$peer: a password is written down"
    grep -e Secret -e SECRET -e secret -e Wrong "$dir/$peer/logfile.txt" "$dir/$peer/output.txt" "$dir/$peer/kv4.cfg"
    fail=1
  fi
done
# The host's scene, as every client counts it.
counts=$(grep "^GeneriObjects:" "$dir/host/output.txt" | tail -n 1)
[ -n "$counts" ] || { echo "the host printed no scene counts"; fail=1; }
for peer in bob carol dave; do
  [ "$(grep "^GeneriObjects:" "$dir/$peer/output.txt" | tail -n 1)" = "$counts" ] ||
    { echo "$peer counts another scene than the host's: $counts"; fail=1; }
done
if [ $fail -ne 0 ]; then
  for peer in $peers; do
    echo "---- $peer"; grep -v "frame mark" "$dir/$peer/output.txt" | tail -60
  done
  exit 1
fi
echo "four programs played a free play through their screens: created, joined with the password, the refusals," \
  "the lobby, chat, ready and start, the match ($counts), the host's hour and a chat line on every client, the" \
  "end screens"
