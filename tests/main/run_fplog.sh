#!/bin/sh
# Runs free play on the bundled town for a while with the units answering (--respond) and checks
# the log: no file the game asks for is missing ("could not open"), every crew finds the doors it
# uses ("no door found"), no command is unknown ("unknown command"), and no model, texture, clip or
# sound fails to load or play (the engine's, the prototypes' and the sound manager's lines); the
# supervisor's comment videos are files like any other.
#   run_fplog.sh <fpdriver> <game folder> [minutes] [seed]
set -u
. "$(dirname "$0")/fprunfolder.sh"
driver=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
game=$(cd "$2" && pwd)
minutes=${3:-20}
seed=${4:-11}
. "$(dirname "$0")/../support/scratch.sh"
scratch_folder dir run_fplog /tmp/kv4-fplog-XXXXXX
trap '[ -n "${KEEP_FPDRIVER:-}" ] || rm -rf "$dir"' EXIT
fp_run_folder "$game" "$driver" "$dir"
export XDG_RUNTIME_DIR="$dir"
export KV4_VIDEO=null
cd "$dir" || exit 1
./fpdriver --map freeplay --kind 0 --seed "$seed" --minutes "$minutes" --respond --trace trace.txt \
  > run.log 2>&1 < /dev/null
code=$?
[ $code -eq 0 ] || { echo "run_fplog: the driver exited with $code"; tail -20 run.log; exit 1; }
[ -s logfile.txt ] || { echo "run_fplog: no logfile.txt"; exit 1; }
bad=$(grep -iE -e 'could not open|no door found|unknown command' \
  -e "Model not found|Model '[^']*' cannot be loaded|model '[^']*' (of the archive is missing|cannot be loaded)" \
  -e "Prototype not found|Could not create crew member" \
  -e "Texture '[^']*': |texture [^ ]* not found|has no texture|Missing lightmap texture" \
  -e 'animation .* \(-?[0-9]+\) failed for|is no longer valid|Sequence error in animation|incompatible bone' \
  -e "failed to create sound buffer|failed to initialize ogg stream|failed to retrieve information from" \
  -e 'failed to execute PlaySample3D|failed to replace sample' logfile.txt)
if [ -n "$bad" ]; then
  echo "run_fplog: $(echo "$bad" | wc -l) bad lines in $minutes minutes of seed $seed:"
  echo "$bad" | sort | uniq -c | sort -rn | head -20
  exit 1
fi
echo "run_fplog: $minutes minutes of seed $seed, the log is clean"
