#!/bin/sh
# Runs the free-play replay driver once per listed incident class on the bundled town, with a
# parameter file that enables that class (often) and the cigarette fire (now and then: a class that
# may not be the first of a game gets its turn once that fire is out), and checks that each class
# starts. The flash strike's run begins in the rain, the only weather with lightning.
#   run_fpincidents.sh <fpdriver> <game folder> [minutes] [parallel runs]
# FPINCIDENTS_CLASSES names the classes to run instead of every listed one.
set -u
driver=$1
game=$2
minutes=${3:-12}
parallel=${4:-4}
. "$(dirname "$0")/../support/scratch.sh"
scratch_folder dir run_fpincidents /tmp/kv4-fpincidents-XXXXXX
trap '[ -n "${KEEP_FPDRIVER:-}" ] || rm -rf "$dir"' EXIT
specs="$game/base/Specs/freeplayparameters.xml"
[ -f "$specs" ] || { echo "run_fpincidents: no $specs"; exit 1; }
# The listed classes, in the parameter file's order.
classes=$(sed -n '/<events>/,/<\/events>/s/^    <\(EFP[A-Za-z]*\)>$/\1/p' "$specs")
[ -n "$classes" ] || { echo "run_fpincidents: no event in $specs"; exit 1; }
[ -n "${FPINCIDENTS_CLASSES:-}" ] && classes=$FPINCIDENTS_CLASSES
companion=EFPEventCigarette

run_class() {
  class=$1
  run="$dir/$class"
  mkdir -p "$run"
  # The game folder as links, its parameter file a copy of its own.
  for entry in "$game"/*; do
    name=$(basename "$entry")
    case $name in kv4|kv4.cfg|logfile.txt|save|base) ;; *) ln -s "$entry" "$run/$name" ;; esac
  done
  mkdir -p "$run/base" "$run/save"
  for entry in "$game"/base/*; do
    name=$(basename "$entry")
    [ "$name" = Specs ] || ln -s "$entry" "$run/base/$name"
  done
  mkdir -p "$run/base/Specs"
  for entry in "$game"/base/Specs/*; do ln -s "$entry" "$run/base/Specs/$(basename "$entry")"; done
  rm -f "$run/base/Specs/freeplayparameters.xml"
  awk -v class="$class" -v companion="$companion" '
    /^  <climate initial=/ && class == "EFPEventFlashStrike" { sub(/initial="[^"]*"/, "initial=\"rain\"") }
    /^    <EFP[A-Za-z]*>$/ { name = $1; gsub(/[<>]/, "", name) }
    /^  <\/events>/ { name = "" }
    /<Enabled value=/ && name != "" {
      sub(/value="[01]"/, "value=\"" ((name == class || name == companion) ? 1 : 0) "\"")
    }
    /<AverageFrequency value=/ && name == class && name != companion { sub(/value="[^"]*"/, "value=\"200\"") }
    { print }' "$specs" > "$run/base/Specs/freeplayparameters.xml"
  cp "$driver" "$run/fpdriver"
  printf "<config><var name='s_startupconsole' value='1'/><var name='z4_firststart' value='0'/><var name='s_language' value='de'/></config>\n" \
    > "$run/fpdriver.cfg"
  (cd "$run" && XDG_RUNTIME_DIR="$run" KV4_VIDEO=null ./fpdriver --map freeplay --kind 0 --seed 3 \
    --minutes "$minutes" --trace trace.txt > run.log 2>&1 < /dev/null)
  echo $? > "$run/exit"
}

running=0
for class in $classes; do
  run_class "$class" &
  running=$((running + 1))
  if [ $running -ge "$parallel" ]; then
    wait
    running=0
  fi
done
wait

failed=0
started=0
for class in $classes; do
  run="$dir/$class"
  code=$(cat "$run/exit" 2>/dev/null || echo none)
  line=$(grep -m1 " start $class " "$run/trace.txt" 2>/dev/null)
  if [ "$code" != 0 ]; then
    echo "run_fpincidents: $class: the driver exited with $code"
    tail -5 "$run/run.log"
    failed=1
  elif [ -z "$line" ]; then
    echo "run_fpincidents: $class did not start in $minutes minutes"
    failed=1
  else
    echo "run_fpincidents: $class starts at step $(echo "$line" | cut -d' ' -f1)"
    started=$((started + 1))
  fi
done
echo "run_fpincidents: $started of $(echo $classes | wc -w) classes started"
exit $failed
