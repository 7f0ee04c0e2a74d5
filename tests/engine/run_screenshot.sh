#!/bin/sh
# Runs the screenshot test under a virtual X server; exits 77 (skipped) without xvfb-run.
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "engine_screenshot skipped: xvfb-run is not installed (Debian package xvfb)"
  exit 77
fi
exec xvfb-run -a -s "-screen 0 1024x768x24" "$@"
