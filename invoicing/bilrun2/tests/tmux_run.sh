#!/usr/bin/env bash
# One run of BILRUN2 on a real terminal: tmux runs suite-start on a demo company,
# the suite menu starts the invoicing processing program, Post Invoices posts the
# demo company's current invoices with the control report on the screen, and the
# customer query then shows the first invoice's customer owing its total.
# Usage: tmux_run.sh PROGRAMDIR
set -euo pipefail
programs=$(cd "$1" && pwd)
work=$(mktemp -d)
socket="bilrun2-run-$$"
cleanup() { tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT
mkdir -m 700 "$work/state"
"$programs/suite-setup" demo "$work/data" >/dev/null

screen() { tmux -L "$socket" capture-pane -p; }
# Waits up to 15 seconds for text on the screen.
wait_for() {
  for _ in $(seq 150); do
    if screen | grep -qF -- "$1"; then return 0; fi
    sleep 0.1
  done
  echo "tmux_run: never saw \"$1\"; the screen was:" >&2
  screen >&2
  return 1
}
keys() { tmux -L "$socket" send-keys "$@"; sleep 0.3; }

tmux -L "$socket" new-session -d -x 100 -y 30 \
  "cd '$work' && SUITE_STATE_DIR='$work/state' TERM=xterm-256color '$programs/suite-start' '$programs' '$work/data'; echo CHAIN-ENDED; sleep 60"
wait_for "Select Company"; keys Enter
wait_for "Select Module"; keys Down Down Down Enter
wait_for "Select Group"; keys Down Enter
wait_for "Invoicing Program Selections"; keys V
wait_for "Program Options"; keys P
wait_for "POST OPTIONS"; keys A
wait_for "Post Invoices (Y/N):"; keys Y
wait_for "Report Output"; keys S
wait_for "Post Invoices Control Report"
wait_for "001001"; keys End
wait_for "Number of Invoices =        5"; keys Escape
# Back in the menu: the customer of invoice 001001 now owes its 80.85.
wait_for "Invoicing Program Selections"; keys Q
wait_for "Customer ID.....:"; keys ALDER1 Enter
wait_for "Alder Street Hardware"
wait_for "80.85"
keys Escape
wait_for "Customer ID.....:"; keys S-F10
wait_for "Select Company"
echo "tmux_run: BILRUN2 posted the demo invoices from the suite menu and the customer owes the first one"
