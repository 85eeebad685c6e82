#!/usr/bin/env bash
# Runs the screen demo program in a real terminal (tmux), sends it keys and reads
# the pane back: the ncursesw terminal must draw the screen the in-memory terminal
# draws for the same keys, centred in a larger pane, and decode F2, Shift-F10 and
# Page Down as tmux sends them; then every key of the programs through tmux and GNU
# screen (when installed) decodes to its code. Exits 77 (skipped) when tmux or python3 is missing.
set -u
demo="$1"
command -v tmux >/dev/null || { echo "tmux not installed: skipped"; exit 77; }
command -v python3 >/dev/null || { echo "python3 not installed: skipped"; exit 77; }

work=$(mktemp -d)
sock="screen-test-$$"
cleanup() { tmux -L "$sock" kill-server >/dev/null 2>&1; rm -rf "$work"; }
trap cleanup EXIT

# What the in-memory terminal shows for the same keys.
"$demo" "$work/memory.txt" "{F2}C100{S-F10}{PgDn}" || { echo "demo failed in memory"; exit 1; }

export LANG=C.UTF-8 LC_ALL=C.UTF-8
tmux -L "$sock" -f /dev/null -u new-session -d -x 90 -y 31 \
  "env LANG=C.UTF-8 LC_ALL=C.UTF-8 '$demo' '$work/tmux.txt'; sleep 30" || { echo "tmux failed"; exit 1; }
tmux -L "$sock" set-option -g status off >/dev/null

wait_for() {  # text to appear in the pane
  for _ in $(seq 1 150); do
    tmux -L "$sock" capture-pane -p | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  echo "timed out waiting for: $1"; tmux -L "$sock" capture-pane -p; return 1
}

wait_for "Customer ID" || exit 1
tmux -L "$sock" send-keys F2
sleep 0.3
tmux -L "$sock" send-keys C100
tmux -L "$sock" send-keys S-F10
wait_for "Select Account Type" || exit 1
tmux -L "$sock" send-keys NPage
wait_for "Done?" || exit 1
sleep 0.3
tmux -L "$sock" capture-pane -p > "$work/pane.txt"

# A pane too small for the screen says so, and the screen comes back when it grows.
tmux -L "$sock" resize-window -x 70 -y 20 >/dev/null 2>&1
wait_for "needs a terminal of 80 x 25" || exit 1
tmux -L "$sock" resize-window -x 90 -y 31 >/dev/null 2>&1
wait_for "Done?" || exit 1

tmux -L "$sock" send-keys y
for _ in $(seq 1 50); do grep -q "^menu=" "$work/tmux.txt" 2>/dev/null && break; sleep 0.1; done

# Every key of the programs, as tmux sends it and, when GNU screen is installed, as
# screen passes it on: one code each, as the key table gives it.
keys="F1 F2 F5 F8 F10 S-F1 S-F2 S-F10 C-F1 C-F10 M-F1 M-F10 Home End IC DC PPage NPage BTab Up Down Left Right Enter Tab BSpace"
codes="315 316 319 322 324 340 341 349 350 359 360 369 327 335 338 339 329 337 271 328 336 331 333 13 9 8 27 113"
key_check() {  # label, command run in a new pane
  rm -f "$work/keys.txt"
  tmux -L "$sock" new-window -d -n keys "$2; sleep 30" || { echo "$1: tmux failed"; return 1; }
  for _ in $(seq 1 150); do tmux -L "$sock" capture-pane -p -t keys | grep -qF "Keys:" && break; sleep 0.1; done
  for k in $keys; do tmux -L "$sock" send-keys -t keys "$k"; sleep 0.05; done
  tmux -L "$sock" send-keys -t keys Escape; sleep 0.2; tmux -L "$sock" send-keys -t keys q
  for _ in $(seq 1 50); do grep -qx 113 "$work/keys.txt" 2>/dev/null && break; sleep 0.1; done
  got=$(tr '\n' ' ' < "$work/keys.txt" 2>/dev/null | sed 's/ $//')
  tmux -L "$sock" kill-window -t keys >/dev/null 2>&1
  [ "$got" = "$codes" ] && return 0
  echo "$1: keys decoded as [$got], expected [$codes]"; return 1
}
keys_ok=0
key_check tmux "env LANG=C.UTF-8 '$demo' '$work/keys.txt' --keys" || keys_ok=1
if command -v screen >/dev/null; then
  key_check screen "env SCREENRC=/dev/null screen -q '$demo' '$work/keys.txt' --keys" || keys_ok=1
else
  echo "GNU screen not installed: its key check skipped"
fi

python3 - "$work" <<'PY'
import sys, pathlib
work = pathlib.Path(sys.argv[1])
memory = (work / "memory.txt").read_text(encoding="utf-8").splitlines()
tmux = (work / "tmux.txt").read_text(encoding="utf-8").splitlines()
split = memory.index("screen")
results, screen = memory[:split], memory[split + 1:]
ok = True
if results != tmux:
    print("keys decoded differently:\n memory:", results, "\n tmux:  ", tmux)
    ok = False
expected = ["field= lastkey=316 result=0", "field=C100 lastkey=349 result=0", "menu=203"]
if results != expected:
    print("unexpected results:", results)
    ok = False
pane = (work / "pane.txt").read_text(encoding="utf-8").splitlines()
pane += [""] * (31 - len(pane))
top, left = (31 - 25) // 2, (90 - 80) // 2
for row in range(25):
    shown = pane[top + row][left:left + 80].rstrip()
    if shown != screen[row].rstrip():
        print(f"row {row + 1} differs:\n memory: {screen[row]!r}\n tmux:   {shown!r}")
        ok = False
sys.exit(0 if ok else 1)
PY
status=$?
[ $keys_ok -ne 0 ] && status=1
[ $status -eq 0 ] && echo "tmux screen and keys match the in-memory terminal"
exit $status
