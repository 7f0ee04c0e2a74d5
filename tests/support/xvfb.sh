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
number=$(mktemp /tmp/kv4-xvfb-XXXXXX)
# shellcheck disable=SC2086  # the server arguments are words
Xvfb -displayfd 3 -nolisten tcp $server_args 3>"$number" 2>/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -f "$number"' EXIT
# The server writes its display number and a newline once it accepts clients.
tries=0
while ! grep -q . "$number" 2>/dev/null || [ "$(wc -l <"$number")" -lt 1 ]; do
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
"$@"
