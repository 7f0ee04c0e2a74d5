#!/bin/sh
# Runs the route finder's driver on a small town with a list of commands and
# checks the lines it must print.
#   run_driver.sh <rfdriver>
driver=$1
out=$(printf 'rfCheckStreets\ndrv_stats\nz4_rf_rabso\ndrv_stats\nrfOptBox\ndrv_stats\ntest_intersects\nset z4_rf_debug 1\ndrv_frame\nquit\n' |
      "$driver" --town 64 --seed 1) || exit 1
islands=$(printf 'rfCheckStreets\n' | "$driver" --town 64 --seed 1 --islands) || exit 1
here=$(cd "$(dirname "$0")" && pwd)
searches=$(printf 'drv_path 100 100 2500 300 vehicle\ndrv_path 100 100 300 150 person\nset z4_rf_debug 1\ndrv_frame\nrss 0 0 5000 0\ndrv_frame\nrf_extremes 100\nrf_extremes 2000 2000\ndrv_save 20\ndrv_load 20\ndrv_pathtests %s\nquit\n' "$here/fuzz/pathtests/pathtests_town.bin" |
           "$driver" --town 64 --seed 1) || exit 1
fail=0
expect() {
  if ! printf '%s\n' "$1" | grep -q -- "$2"; then
    echo "missing: $2"
    fail=1
  fi
}
expect "$out" "StreetCheck ST_CARSTREET succeded"
expect "$out" "StreetCheck ST_WATERSTREET succeded"
expect "$out" "test_intersects: num: 1000000"
expect "$out" "drv_frame: [0-9]* lines"
expect "$islands" "StreetCheck ST_CARSTREET failed: nodes not connected"
expect "$searches" "drv_path: success (1), reached 1"
expect "$searches" "pathtype: 4 numNodes: [0-9]*"
expect "$searches" "format: rf_extrems x y"
expect "$searches" "drv_save: [0-9]* searches, 20 pending, written 1"
expect "$searches" "drv_load: read 1, [0-9]* searches, 20 pending"
expect "$searches" "drv_pathtests: \"Crossing\": 2 targets"
expect "$searches" "drv_pathtests:   target 1: [1-9][0-9]* nodes"
# rss draws its path in yellow in the debug view.
yellow=$(printf '%s\n' "$searches" | sed -n 's/^drv_frame: *255 255   0: \([0-9]*\)/\1/p' | tr '\n' ' ')
set -- $yellow
if [ $# -ne 2 ] || [ "$2" -le "$1" ]; then
  echo "rss drew no yellow path: $yellow"
  fail=1
fi
# The shape counts fall with the closed area's crates and again with merging.
counts=$(printf '%s\n' "$out" | sed -n 's/^drv_stats: registered [0-9]*  shapes \([0-9]*\).*/\1/p' | tr '\n' ' ')
set -- $counts
if [ $# -ne 3 ] || [ "$2" -ge "$1" ] || [ "$3" -ge "$2" ]; then
  echo "shape counts do not fall: $counts"
  fail=1
fi
[ $fail -eq 0 ] || { printf '%s\n' "$out" "$searches"; exit 1; }
echo "rfdriver: every expected line printed; shapes $counts"
