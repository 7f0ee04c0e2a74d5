#!/bin/sh
# Runs a command on a virtual X server of its own and exits with the command's status.
#   xvfb.sh "<server arguments>" <command> [arguments...]
#   e.g. xvfb.sh "-screen 0 1024x768x24" ./kv4 -video
# The server picks a free display itself (-displayfd), so window tests started at the same
# time never share one: "xvfb-run -a" picks its number before starting the server, and two of
# them starting together can both land on one server, where the windows take each other's
# focus and the typed keys. Exits 77 (skipped) when Xvfb is not installed.
set -u
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "xvfb.sh: Xvfb is not installed"
  exit 77
fi
server_args=$1
shift
. "$(dirname "$0")/scratch.sh"
scratch_file number xvfb.sh /tmp/kv4-xvfb-XXXXXX
# shellcheck disable=SC2086  # the server arguments are words
Xvfb -displayfd 3 -nolisten tcp $server_args 3>"$number" 2>/dev/null &
server=$!
command=""
cleanup() {
  [ -z "$command" ] || kill "$command" 2>/dev/null
  kill "$server" 2>/dev/null
  wait "$server" 2>/dev/null
  rm -f "$number"
}
# The server goes with the script, also when a time limit stops it (the command runs in the
# background, so that the shell takes a signal at once instead of after the command).
trap cleanup EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
trap 'exit 129' HUP
# The server writes its display number and a newline once it accepts clients.
tries=0
while [ "$(wc -l <"$number")" -lt 1 ]; do
  if ! kill -0 "$server" 2>/dev/null; then
    echo "xvfb.sh: the X server did not start"
    exit 1
  fi
  tries=$((tries + 1))
  if [ "$tries" -gt 1200 ]; then
    echo "xvfb.sh: the X server did not become ready within 60 s"
    exit 1
  fi
  sleep 0.05
done
DISPLAY=:$(head -n 1 "$number")
export DISPLAY
# A command in the background reads /dev/null unless given the script's input explicitly.
exec 4<&0
"$@" <&4 4<&- &
command=$!
wait "$command"
status=$?
command=""
exit "$status"
