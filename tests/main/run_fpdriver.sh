#!/bin/sh
# Runs the free-play replay driver on a scratch copy of the game folder and checks its traces.
# Part "replay": the bundled town's seed 7 twice (once saving at step 120) gives the same trace
# with starts in it, seed 8 another one, and a fresh process loading that
# save writes the same free-play block and goes on with the same trace lines.
# Part "answers": with the units answering (--respond) seed 11 solves incidents, among them a
# patient inside a house, twice the same way, saving at minute 2 (the answers beside the save); a
# fresh process loading that save writes the same free-play block and goes on with the saved
# answers: its trace and answer lines up to the next start are the saved run's; answers cut short
# refuse the load.
# Part "accidents": every listed event of seed 5 and nobody answering for 16 minutes: a car
# accident starts (the first event the seed draws), and none is solved (the car explodes with
# its trapped driver).
#   run_fpdriver.sh <fpdriver> <game folder> [minutes] [replay|answers|accidents|all]
set -u
driver=$1
game=$2
minutes=${3:-5}
part=${4:-all}
. "$(dirname "$0")/../support/scratch.sh"
scratch_folder dir run_fpdriver /tmp/kv4-fpdriver-XXXXXX
trap '[ -n "${KEEP_FPDRIVER:-}" ] || rm -rf "$dir"' EXIT
cp -r "$game/." "$dir/"
rm -f "$dir/kv4" "$dir/kv4.cfg" "$dir/logfile.txt"
cp "$driver" "$dir/fpdriver"
mkdir -p "$dir/save"
printf "<config><var name='s_startupconsole' value='1'/><var name='z4_firststart' value='0'/><var name='s_language' value='de'/></config>\n" > "$dir/fpdriver.cfg"
export XDG_RUNTIME_DIR="$dir"
export KV4_VIDEO=null
cd "$dir" || exit 1
failed=0
fail() {
  echo "run_fpdriver: $*"
  failed=1
}
run() {
  name=$1
  shift
  ./fpdriver --map freeplay --kind 0 --minutes "$minutes" --trace "$name.txt" "$@" > "$name.log" 2>&1 < /dev/null
  code=$?
  [ $code -eq 0 ] || { fail "$name exited with $code"; tail -20 "$name.log"; }
}
failed_part() {
  for f in "$@"; do echo "--- $f.txt"; head -20 "$f.txt"; done
  exit 1
}

if [ "$part" = replay ] || [ "$part" = all ]; then
  # The run with the save is seed 7 again: the same trace shows both that the save changed
  # nothing and that the seed plays alike twice.
  run a --seed 7
  run c --seed 8
  run s --seed 7 --save-at 0.1 --save save:fpdriver.z4s --block save:saved.bin
  run l --seed 7 --load save:fpdriver.z4s --block save:loaded.bin
  grep -q " start " a.txt || fail "seed 7 started no event in $minutes minutes"
  grep -q " solved \| failed " a.txt || echo "run_fpdriver: note: seed 7 booked nothing in $minutes minutes"
  cmp -s a.txt c.txt && fail "seeds 7 and 8 gave the same trace"
  cmp -s a.txt s.txt || fail "seed 7 with a save gave another trace (the save changed the run, or the seed plays differently)"
  [ -s save/saved.bin ] || fail "no free-play block after the save"
  cmp -s save/saved.bin save/loaded.bin || fail "the loaded free-play block differs from the saved one"
  # The loaded run's lines are the first run's after the save's step (6 seconds of 50 ms steps).
  awk '$1 >= 120' a.txt > after.txt
  cmp -s after.txt l.txt || fail "the loaded run's trace differs from the first run's after the save"
  [ $failed -eq 0 ] || failed_part a c s l
  echo "run_fpdriver: $(grep -c ' start ' a.txt) starts, $(grep -c ' solved \| failed ' a.txt) bookings in $minutes minutes"
fi

if [ "$part" = answers ] || [ "$part" = all ]; then
  # A seed whose first minutes bring a patient inside a house.
  answer_seed=11
  run r --seed "$answer_seed" --respond --save-at 2 --save save:answers.z4s --block save:asaved.bin
  run q --seed "$answer_seed" --respond --save-at 2 --save save:answers2.z4s
  run p --seed "$answer_seed" --respond --load save:answers.z4s --block save:aloaded.bin
  grep -q " solved " r.txt || { fail "seed $answer_seed with the units answering solved nothing in $minutes minutes"; grep "fpdriver:" r.log | tail -20; }
  # Patients inside a house: the crew goes in through the door; each such answer ends solved (or is
  # still going when the run ends), and one is solved.
  inside=$(sed -n 's/^.*fpdriver: step [0-9]* run \([0-9]*\) person [0-9]* goes into the house .*/\1/p' r.log | sort -un)
  [ -n "$inside" ] || fail "seed $answer_seed with the units answering sent nobody into a house in $minutes minutes"
  solvedInside=0
  for run in $inside; do
    if awk -v run="$run" '$2 == run && $3 == "solved" { found = 1 } END { exit !found }' r.txt; then
      solvedInside=$((solvedInside + 1))
    elif awk -v run="$run" '$2 == run && $3 == "failed" { found = 1 } END { exit !found }' r.txt ||
         grep -q "fpdriver: run $run given up" r.log; then
      fail "run $run: the patient inside a house was not treated"
      grep "fpdriver: .*run $run " r.log | tail -10
    fi
  done
  [ -n "$inside" ] && [ $solvedInside -eq 0 ] && fail "no patient inside a house was treated in $minutes minutes"
  cmp -s r.txt q.txt || fail "seed $answer_seed with the units answering twice gave different traces"
  [ -s save/answers.z4s.answers ] || fail "no answers beside the save"
  cmp -s save/asaved.bin save/aloaded.bin || fail "the loaded free-play block of the answered run differs from the saved one"
  grep -q "fpdriver: step [0-9]* run" p.log || fail "the loaded answered run answered nothing"
  # From the save's step (2 minutes of 50 ms steps) to the first start a minute or more after it:
  # the same trace and answers.
  next=$(awk '$1 >= 3600 && $3 == "start" { print $1; exit }' r.txt)
  [ -n "$next" ] || next=999999
  awk -v next_="$next" '$1 >= 2400 && $1 < next_' r.txt > rafter.txt
  awk -v next_="$next" '$1 < next_' p.txt > pbefore.txt
  cmp -s rafter.txt pbefore.txt || fail "the loaded answered run's trace differs from the saved run's up to step $next"
  answers() { sed -n 's/^.*fpdriver: step \([0-9]*\) run /\1 /p' "$1" | awk -v next_="$next" '$1 >= 2400 && $1 < next_'; }
  answers r.log > ranswers.txt
  answers p.log > panswers.txt
  [ -s ranswers.txt ] || fail "the saved answered run answered nothing between the save and step $next"
  cmp -s ranswers.txt panswers.txt || { fail "the loaded answered run's answers differ up to step $next"; diff ranswers.txt panswers.txt | head -20; }
  # Answers cut short: the load is refused with a line that says so.
  cp save/answers.z4s save/cut.z4s
  head -c 10 save/answers.z4s.answers > save/cut.z4s.answers
  ./fpdriver --map freeplay --kind 0 --minutes 2.1 --seed "$answer_seed" --respond --load save:cut.z4s > cut.log 2>&1 < /dev/null \
    && fail "a load with answers cut short went on"
  grep -q "fpdriver answers: cut off" cut.log || fail "a load with answers cut short does not say so"
  [ $failed -eq 0 ] || failed_part r q p
  echo "run_fpdriver: answering: $(grep -c ' start ' r.txt) starts, $(grep -c ' solved ' r.txt) solved, $(grep -c ' failed ' r.txt) failed, $solvedInside of $(echo $inside | wc -w) patients inside a house solved; the load repeats $(wc -l < ranswers.txt) answers and $(wc -l < rafter.txt) trace lines up to step $next"
fi
if [ "$part" = accidents ] || [ "$part" = all ]; then
  ./fpdriver --map freeplay --kind 0 --minutes 16 --seed 5 --all-events --trace x.txt > x.log 2>&1 < /dev/null ||
    fail "the accidents run exited with $?"
  accidents=$(awk '$3 == "start" && ($4 == "EFPEventCarAccident" || $4 == "EFPCarAccidentNoWater") { print $2 }' x.txt)
  [ -n "$accidents" ] || fail "seed 5 with every event started no car accident in 16 minutes"
  for run in $accidents; do
    awk -v run="$run" '$2 == run && $3 == "solved" { found = 1 } END { exit !found }' x.txt &&
      fail "car accident run $run was solved with nobody sent"
  done
  [ $failed -eq 0 ] || failed_part x
  echo "run_fpdriver: accidents: $(echo $accidents | wc -w) started, none solved without an answer"
fi
exit $failed
