# Sourced by the feeds of the program's window tests, which run beside the program's output.txt.
# The window takes the X events of a whole frame at once, so keys sent at a fixed pace can share
# a slow frame (sanitizers, a loaded machine), overflow a queue or arrive before a console line
# that was meant to come first. `frames N` waits until the program has run N more frames (default
# 2): a console line read from standard input is answered within the frame that reads it. After
# one answer at most the keys sent before and after it share a frame; after two, a key sent before
# has surely been handled. A program that is ending answers no more, and a wait ends after 30 s.
mark=0
frames() {
  for _ in $(seq "${1:-2}"); do
    mark=$((mark + 1))
    echo "echo frame mark $mark"
    tries=0
    while ! grep -q -e "^frame mark $mark\$" -e "^Destroy " output.txt 2>/dev/null; do
      tries=$((tries + 1))
      [ "$tries" -lt 600 ] || return 0
      sleep 0.05
    done
  done
}
