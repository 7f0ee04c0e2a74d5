#!/bin/sh
# run_fpreplay.sh stops with a clear message, before anything is run or written, when it cannot
# make its scratch folder: a mktemp that fails comes first on the PATH.
#   fpreplay_scratch_test.sh <run_fpreplay.sh>
set -u
script=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
work=$(mktemp -d /tmp/kv4-fpscratch-XXXXXX) || { echo "fpreplay_scratch_test: no folder of its own"; exit 1; }
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/cwd" "$work/game"
printf '#!/bin/sh\nexit 1\n' > "$work/bin/mktemp"
printf '#!/bin/sh\necho driver ran >> "%s/driver.ran"\n' "$work" > "$work/fpdriver"
chmod +x "$work/bin/mktemp" "$work/fpdriver"
(cd "$work/cwd" && PATH="$work/bin:$PATH" sh "$script" "$work/fpdriver" "$work/game" 1 1 some note \
  > "$work/out.txt" 2>&1)
code=$?
failed=0
[ "$code" -ne 0 ] || { echo "fpreplay_scratch_test: the script exited with 0"; failed=1; }
grep -q "run_fpreplay: cannot make a scratch folder" "$work/out.txt" ||
  { echo "fpreplay_scratch_test: no message about the scratch folder:"; cat "$work/out.txt"; failed=1; }
[ -z "$(ls -A "$work/cwd")" ] || { echo "fpreplay_scratch_test: files in the working folder:"; ls -A "$work/cwd"; failed=1; }
[ ! -e "$work/driver.ran" ] || { echo "fpreplay_scratch_test: the driver ran"; failed=1; }
exit $failed
