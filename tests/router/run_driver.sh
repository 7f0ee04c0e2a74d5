#!/bin/sh
# Runs the route finder's driver on a small town with a list of commands and
# checks the lines it must print.
#   run_driver.sh <rfdriver>
driver=$1
out=$(printf 'rfCheckStreets\ndrv_stats\nz4_rf_rabso\ndrv_stats\nrfOptBox\ndrv_stats\ntest_intersects\nset z4_rf_debug 1\ndrv_frame\nquit\n' |
      "$driver" --town 64 --seed 1) || exit 1
islands=$(printf 'rfCheckStreets\n' | "$driver" --town 64 --seed 1 --islands) || exit 1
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
# The shape counts fall with the closed area's crates and again with merging.
counts=$(printf '%s\n' "$out" | sed -n 's/^drv_stats: registered [0-9]*  shapes \([0-9]*\).*/\1/p' | tr '\n' ' ')
set -- $counts
if [ $# -ne 3 ] || [ "$2" -ge "$1" ] || [ "$3" -ge "$2" ]; then
  echo "shape counts do not fall: $counts"
  fail=1
fi
[ $fail -eq 0 ] || { printf '%s\n' "$out"; exit 1; }
echo "rfdriver: every expected line printed; shapes $counts"
