#!/usr/bin/env bash
# One run of DUERUN on a real terminal: tmux runs suite-start on a demo company,
# the suite menu starts the receivables processing program, a sale is entered
# and posted, the program returns to the suite menu, and the customer file shows
# the new balance. Usage: tmux_run.sh PROGRAMDIR
set -euo pipefail
programs=$(cd "$1" && pwd)
work=$(mktemp -d)
socket="duerun-run-$$"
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
wait_for "Select Module"; keys Down Down Enter
wait_for "Select Group"; keys Down Enter
wait_for "Accounts Receivable Program Selections"; keys T
wait_for "Print a Control Report"; keys N
wait_for "Transaction Date:"; keys Enter
wait_for "Generate Automatic Transactions"; keys Enter  # the demo's contract: not now
wait_for "Customer ID.:"; keys ALDER1 Enter
wait_for "Alder Street Hardware"; keys Enter
wait_for "Product Code:"; keys 1 Enter
wait_for "Invoice Terms"; keys Enter Enter Enter Enter Enter 250 Enter "Tmux run" Enter
wait_for "266.25"; keys F10
keys F10  # the final pass over the fields
wait_for "Accept (Y/N)"; keys Y
wait_for "Customer ID.:"; keys S-F10
wait_for "Select Company"
# Back in: the customer now owes the sale with its taxes.
keys Enter
wait_for "Select Module"; keys Down Down Enter
wait_for "Select Group"; keys Down Enter
wait_for "Accounts Receivable Program Selections"; keys T
wait_for "Print a Control Report"; keys N
wait_for "Transaction Date:"; keys Enter
wait_for "Generate Automatic Transactions"; keys Enter
wait_for "Customer ID.:"; keys ALDER1 Enter
wait_for "Balance:       266.25"
keys Escape Escape F10
echo "tmux_run: DUERUN posted the sale, returned to the suite menu and shows the new balance"
