#!/bin/sh
# Runs the free-play replay driver on the bundled town with every listed event enabled, one run
# per seed side by side, and checks the runs: the first seed twice gives the same trace; a save
# half-way changes nothing of that seed's run, and a fresh process loading the save writes the
# same free-play block and goes on with the same trace lines; no log has a line with "?" (an error
# or a warning). With "all" every listed class must start at least once across the seeds. Prints
# a table of starts, successes and failures per class and seed.
#   run_fpreplay.sh <fpdriver> <game folder> [minutes] [seeds] [all|some] [strict|note]
# CI runs one seed for 10 minutes ("some", "note": a loaded run that parts from the saved one is
# noted with the step where it does); the whole check is seeds 1 to 3, 60 minutes each.
set -u
. "$(dirname "$0")/fprunfolder.sh"
driver=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
game=$(cd "$2" && pwd)
minutes=${3:-60}
seeds=${4:-1 2 3}
classes_needed=${5:-all}
load_check=${6:-strict}
. "$(dirname "$0")/../support/scratch.sh"
scratch_folder dir run_fpreplay /tmp/kv4-fpreplay-XXXXXX
trap '[ -n "${KEEP_FPDRIVER:-}" ] || rm -rf "$dir"' EXIT
specs="$game/base/Specs/freeplayparameters.xml"
[ -f "$specs" ] || { echo "run_fpreplay: no $specs"; exit 1; }
classes=$(sed -n '/<events>/,/<\/events>/s/^    <\(EFP[A-Za-z]*\)>$/\1/p' "$specs" | sort -u)
[ -n "$classes" ] || { echo "run_fpreplay: no event in $specs"; exit 1; }
first=$(echo $seeds | cut -d' ' -f1)
half=$(awk -v m="$minutes" 'BEGIN { print m / 2 }')
# Steps of 50 ms up to the save.
half_step=$(awk -v m="$half" 'BEGIN { printf "%d", m * 1200 + 0.5 }')

# A run folder: the game folder as links, its own save folder and configuration.
prepare() {
  run="$dir/$1"
  mkdir -p "$run"
  fp_run_folder "$game" "$driver" "$run"
}

# run <name> <folder> <seed> [driver options]
run() {
  name=$1
  folder=$2
  seed=$3
  shift 3
  (cd "$dir/$folder" && XDG_RUNTIME_DIR="$dir/$folder" KV4_VIDEO=null ./fpdriver --map freeplay --kind 0 \
    --seed "$seed" --minutes "$minutes" --all-events --trace "$dir/$name.txt" "$@" > "$dir/$name.log" 2>&1 \
    < /dev/null)
  echo $? > "$dir/$name.exit"
}

for seed in $seeds; do
  prepare "s$seed"
  run "seed$seed" "s$seed" "$seed" &
done
prepare again
run again again "$first" &
prepare saved
run saved saved "$first" --save-at "$half" --save save:half.z4s --block save:saved.bin &
wait
run loaded saved "$first" --load save:half.z4s --block save:loaded.bin

failed=0
fail() {
  echo "run_fpreplay: $*"
  failed=1
}
for name in $(for s in $seeds; do echo "seed$s"; done) again saved loaded; do
  code=$(cat "$dir/$name.exit" 2>/dev/null || echo none)
  [ "$code" = 0 ] || { fail "$name: the driver exited with $code"; tail -5 "$dir/$name.log"; }
  if grep -q "?" "$dir/$name.log"; then
    fail "$name: lines with \"?\" in the log:"
    grep "?" "$dir/$name.log" | sort | uniq -c | sort -rn | head -10
  fi
done
cmp -s "$dir/seed$first.txt" "$dir/again.txt" || fail "seed $first twice gave different traces"
cmp -s "$dir/seed$first.txt" "$dir/saved.txt" || fail "the save at minute $half changed the run of seed $first"
cmp -s "$dir/saved/save/saved.bin" "$dir/saved/save/loaded.bin" || fail "the loaded free-play block differs from the saved one"
awk -v from="$half_step" '$1 >= from' "$dir/seed$first.txt" > "$dir/after.txt"
if ! cmp -s "$dir/after.txt" "$dir/loaded.txt"; then
  parted=$(diff "$dir/after.txt" "$dir/loaded.txt" | sed -n 's/^[<>] \([0-9]*\) .*/\1/p' | sort -n | head -1)
  same=$(awk -v s="$parted" '$1 < s' "$dir/after.txt" | wc -l)
  if [ "$load_check" = strict ]; then
    fail "the loaded run's trace parts from seed $first's at step $parted ($same lines after the save the same)"
  else
    echo "run_fpreplay: note: the loaded run's trace parts from seed $first's at step $parted ($same lines after the save the same)"
  fi
fi

# The table: per class its starts in each seed, then the run ids' outcomes over all seeds.
printf "%-34s" "class"
for seed in $seeds; do printf " %7s" "seed $seed"; done
printf " %7s %7s\n" solved failed
missing=0
for class in $classes; do
  printf "%-34s" "$class"
  total=0
  for seed in $seeds; do
    n=$(awk -v c="$class" '$3 == "start" && $4 == c' "$dir/seed$seed.txt" | wc -l)
    total=$((total + n))
    printf " %7d" "$n"
  done
  solved=0
  lost=0
  for seed in $seeds; do
    s=$(awk -v c="$class" '$3 == "start" && $4 == c { run[$2] = 1 } $3 == "solved" && run[$2] { n++ } END { print n + 0 }' "$dir/seed$seed.txt")
    f=$(awk -v c="$class" '$3 == "start" && $4 == c { run[$2] = 1 } $3 == "failed" && run[$2] { n++ } END { print n + 0 }' "$dir/seed$seed.txt")
    solved=$((solved + s))
    lost=$((lost + f))
  done
  printf " %7d %7d\n" "$solved" "$lost"
  [ $total -gt 0 ] || missing=$((missing + 1))
done
listed=$(echo $classes | wc -w)
echo "run_fpreplay: $((listed - missing)) of $listed listed classes started in $minutes minutes of seeds $seeds"
if [ "$classes_needed" = all ] && [ $missing -gt 0 ]; then fail "$missing listed classes never started"; fi
exit $failed
