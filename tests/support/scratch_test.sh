#!/bin/sh
# The scripts that work in a scratch folder or file stop with a clear message, before anything is
# run or written, when mktemp fails: a failing mktemp comes first on the PATH (with fake X tools
# for the window scripts' checks). Each row: the script, the line it must print, its arguments
# (@ stands for the test's folder). Exit code, message, the working folder, the game folder and
# the root's entries untouched, and no program run.
#   scratch_test.sh <source folder>
set -u
root=$(cd "$1" && pwd)
work=$(mktemp -d /tmp/kv4-scratchtest-XXXXXX) && [ -n "$work" ] && [ -d "$work" ] ||
  { echo "scratch_test: no folder of its own"; exit 1; }
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/game/base/Specs" "$work/build/tests/freeplay"
# A game folder with one listed event, so that a script that went on would have work to do.
printf '<freeplay>\n  <events>\n    <EFPEventCigarette>\n    </EFPEventCigarette>\n  </events>\n</freeplay>\n' \
  > "$work/game/base/Specs/freeplayparameters.xml"
(cd "$work/game" && find . | sort) > "$work/game.txt"
# A failed mktemp prints its own complaint and nothing on standard output.
printf '#!/bin/sh\necho "mktemp: failed to create via template" >&2\nexit 1\n' > "$work/bin/mktemp"
# Every program a script could run records that it ran.
for program in "$work/program" "$work/bin/Xvfb" "$work/bin/xdotool" "$work/build/tests/freeplay/fpdriver" \
    "$work/build/tests/freeplay/freeplay_test"; do
  printf '#!/bin/sh\necho "%s ran" >> "%s/ran.txt"\n' "$(basename "$program")" "$work" > "$program"
  chmod +x "$program"
done
chmod +x "$work/bin/mktemp"

failed=0
fail() {
  echo "scratch_test: $row: $*"
  failed=1
}
# check <shell> <script> <message> [arguments]
check() {
  shell=$1
  row=$2
  message=$3
  shift 3
  cwd="$work/cwd"
  rm -rf "$cwd" "$work/ran.txt"
  mkdir "$cwd"
  ls -A / > "$work/root-before.txt"
  args=""
  for arg in "$@"; do args="$args $(echo "$arg" | sed "s|@|$work|g")"; done
  # shellcheck disable=SC2086  # the arguments are words without spaces
  (cd "$cwd" && PATH="$work/bin:$PATH" timeout 60 "$shell" "$root/$row" $args < /dev/null > "$work/out.txt" 2>&1)
  code=$?
  ls -A / > "$work/root-after.txt"
  [ "$code" -ne 0 ] || fail "exited with 0"
  [ "$code" -ne 124 ] || fail "did not stop within 60 s"
  grep -qF "$message" "$work/out.txt" || { fail "no line \"$message\":"; cat "$work/out.txt"; }
  [ -z "$(ls -A "$cwd")" ] || { fail "files in the working folder:"; ls -A "$cwd"; }
  (cd "$work/game" && find . | sort) | cmp -s - "$work/game.txt" ||
    { fail "the game folder changed:"; (cd "$work/game" && find .); }
  cmp -s "$work/root-before.txt" "$work/root-after.txt" ||
    { fail "the root's entries changed:"; diff "$work/root-before.txt" "$work/root-after.txt"; }
  [ ! -e "$work/ran.txt" ] || { fail "a program ran:"; cat "$work/ran.txt"; }
}
folder="cannot make a scratch folder in /tmp (mktemp failed); nothing was run"
file="cannot make a scratch file in /tmp (mktemp failed); nothing was run"
check sh tests/main/run_fpreplay.sh "run_fpreplay: $folder" @/program @/game 1 1 some note
check sh tests/main/run_fpdriver.sh "run_fpdriver: $folder" @/program @/game 1 replay
check sh tests/main/run_fpincidents.sh "run_fpincidents: $folder" @/program @/game 1 1
check sh tests/main/run_eddriver.sh "run_eddriver: $folder" @/program @/game
check sh tests/main/kv4_window.sh "kv4_window: $folder" @/program
check sh tests/main/kv4_menu_window.sh "kv4_menu_window: $folder" @/program @/game
check sh tests/main/kv4_mp_window.sh "kv4_mp_window: $folder" @/program @/game
check sh tests/main/kv4_game_window.sh "kv4_game_window: $folder" @/program @/game
check sh tests/main/kv4_keys_window.sh "kv4_keys_window: $folder" @/program @/game
check sh tests/main/kv4_tools_window.sh "kv4_tools_window: $folder" @/program @/game
check sh tests/support/xvfb.sh "xvfb.sh: $file" -nolock @/program
check sh tests/Gui/screenview/screenview_test.sh "screenview_test: $file" @/program @/game
# Its "set -e" stops it at the failed mktemp, with mktemp's own line.
check bash devtools/freeplay_make_fuzz.sh "mktemp: failed" @/build
exit $failed
