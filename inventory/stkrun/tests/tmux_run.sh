#!/usr/bin/env bash
# One run of STKRUN on a real terminal: tmux runs suite-start on a demo company, the
# suite menu starts the inventory processing program, a receipt of 2 cases and a sale
# of 10 boxes of the FIFO item NAIL-10D are entered, the control report is shown on
# the screen, the program returns to the suite menu, and entry shows the new quantity
# available. Usage: tmux_run.sh PROGRAMDIR
set -euo pipefail
source "$(dirname "$0")/../../../tests/tmux_lib.sh" "$1"
# The quantity available shown for the item; the demo's open invoices hold units
# pending when invoicing is part of the build, so the run counts from what it shows.
available() { screen | sed -n 's/.*QTY AVAIL\.\.\.: *\(-\{0,1\}[0-9][0-9.]*\).*/\1/p' | head -n 1; }
plus() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a + b }'; }
wait_for_available() { wait_for "$(printf 'QTY AVAIL...: %12s' "$1")"; }

# The quantity available once the item's screen shows one, else the run fails.
wait_available_shown() {
  local shown
  for _ in $(seq 150); do
    shown=$(available)
    if [ -n "$shown" ]; then echo "$shown"; return 0; fi
    sleep 0.1
  done
  fail "no quantity available shown"
}

start_entry() {
  suite_menu inventory 1 "Inventory Program Selections"; keys E
  wait_for "Print a Control Report"
}

start_suite
start_entry; keys Y
wait_for "Report Output"; keys S
wait_for "TRANSACTION DATE:"; keys Enter
wait_for "TRANSACTION.:"; keys REC Enter Enter HW Enter NAIL-10D Enter
wait_for "Conversion Information"; before=$(wait_available_shown)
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
echo "$run_name: STKRUN posted the receipt and the sale, showed the control report and the new quantity"
