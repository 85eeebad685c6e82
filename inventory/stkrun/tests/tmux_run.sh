#!/usr/bin/env bash
# One run of STKRUN on a real terminal: tmux runs suite-start on a demo company, the
# suite menu starts the inventory processing program, a receipt of 2 cases and a sale
# of 10 boxes of the FIFO item NAIL-10D are entered, the control report is shown on
# the screen, the program returns to the suite menu, and entry shows the new quantity
# available. Usage: tmux_run.sh PROGRAMDIR
set -euo pipefail
programs=$(cd "$1" && pwd)
work=$(mktemp -d)
socket="stkrun-run-$$"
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
# The quantity available shown for the item; the demo's open invoices hold units
# pending when invoicing is part of the build, so the run counts from what it shows.
available() { screen | sed -n 's/.*QTY AVAIL\.\.\.: *\(-\{0,1\}[0-9][0-9.]*\).*/\1/p' | head -n 1; }
plus() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a + b }'; }
wait_for_available() { wait_for "$(printf 'QTY AVAIL...: %12s' "$1")"; }

start_entry() {
  wait_for "Select Company"; keys Enter
  wait_for "Select Module"; keys Down Down Down Down Enter
  wait_for "Select Group"; keys Down Enter
  wait_for "Inventory Program Selections"; keys E
  wait_for "Print a Control Report"
}

tmux -L "$socket" new-session -d -x 100 -y 30 \
  "cd '$work' && SUITE_STATE_DIR='$work/state' TERM=xterm-256color '$programs/suite-start' '$programs' '$work/data'; echo CHAIN-ENDED; sleep 60"
start_entry; keys Y
wait_for "Report Output"; keys S
wait_for "TRANSACTION DATE:"; keys Enter
wait_for "TRANSACTION.:"; keys REC Enter Enter HW Enter NAIL-10D Enter
wait_for "Conversion Information"; before=$(available)
[ -n "$before" ] || { echo "tmux_run: no quantity available shown" >&2; screen >&2; exit 1; }
keys 2 Enter
wait_for "TOTAL COST"; keys Enter Enter "TMUX IN" Enter
wait_for "ACCEPT? (Y/N)"; keys Y
wait_for "TRANSACTION DATE:"; keys Enter
wait_for "TRANSACTION.:"; keys SAL Enter Enter Enter Enter
wait_for_available "$(plus "$before" 24)"; keys 10 Enter
wait_for "UNIT PRICE"; keys Enter
wait_for "(FIFO Costing)"; keys "TMUX OUT" Enter
wait_for "ACCEPT? (Y/N)"; keys Y
wait_for "TRANSACTION DATE:"; keys F10
wait_for "SALE TOTALS"
wait_for "RECEPT TOTALS"
keys Escape
wait_for "Inventory Program Selections"; keys E
wait_for "Print a Control Report"; keys N
wait_for "TRANSACTION DATE:"; keys S-F10
wait_for "Select Company"
# Back in: what was available + 2 cases of 12 - 10 sold.
start_entry; keys N
wait_for "TRANSACTION DATE:"; keys Enter
wait_for "TRANSACTION.:"; keys SAL Enter Enter HW Enter NAIL-10D Enter
wait_for_available "$(plus "$before" 14)"
keys Escape Escape Escape Escape Escape
wait_for "TRANSACTION DATE:"; keys S-F10
wait_for "Select Company"
echo "tmux_run: STKRUN posted the receipt and the sale, showed the control report and the new quantity"
