# Sourced by the test scripts that work in a scratch folder or file of their own. A failed mktemp
# prints nothing, and a script going on with an empty path would write beside others' runs or at
# the root ("$dir/..." is "/..."): these stop the script instead, before anything is written.
#   scratch_folder VARIABLE SCRIPT TEMPLATE   e.g. scratch_folder dir run_fpdriver /tmp/kv4-fpdriver-XXXXXX
#   scratch_file VARIABLE SCRIPT TEMPLATE
# VARIABLE gets the path; otherwise "SCRIPT: cannot make a scratch folder in /tmp ..." goes to
# standard error and the script exits with 1.
scratch_path() {
  _scratch_kind=$1
  _scratch_script=$3
  _scratch_template=$4
  if [ "$_scratch_kind" = folder ]; then
    _scratch_path=$(mktemp -d "$_scratch_template") && [ -n "$_scratch_path" ] && [ -d "$_scratch_path" ]
  else
    _scratch_path=$(mktemp "$_scratch_template") && [ -n "$_scratch_path" ] && [ -f "$_scratch_path" ]
  fi || {
    _scratch_in=$(dirname "$_scratch_template")
    echo "$_scratch_script: cannot make a scratch $_scratch_kind in $_scratch_in (mktemp failed); nothing was run" >&2
    exit 1
  }
  eval "$2=\$_scratch_path"
}

scratch_folder() { scratch_path folder "$@"; }

scratch_file() { scratch_path file "$@"; }
