#!/bin/sh
# Runs the screenshot test under a virtual X server; exits 77 (skipped) without Xvfb.
xvfb="$(cd "$(dirname "$0")/../support" && pwd)/xvfb.sh"
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "engine_screenshot skipped: Xvfb is not installed (Debian package xvfb)"
  exit 77
fi
exec sh "$xvfb" "-screen 0 1024x768x24" "$@"
