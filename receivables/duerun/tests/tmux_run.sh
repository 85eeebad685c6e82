#!/usr/bin/env bash
# One run of DUERUN on a real terminal: tmux runs suite-start on a demo company,
# the suite menu starts the receivables processing program, a sale is entered
# and posted, the program returns to the suite menu, and the customer file shows
# the new balance. Usage: tmux_run.sh PROGRAMDIR
set -euo pipefail
source "$(dirname "$0")/../../../tests/tmux_lib.sh" "$1"
source "$(dirname "$0")/tmux_receivables.sh"
start_suite
suite_menu receivables 1
enter_transactions
post_sale ALDER1 "Alder Street Hardware" 250 266.25
keys S-F10
# Back in: the customer now owes the sale with its taxes.
suite_menu receivables 1
enter_transactions
wait_for "Customer ID.:"; keys ALDER1 Enter
wait_for "Balance:       266.25"
keys Escape Escape F10
echo "tmux_run: DUERUN posted the sale, returned to the suite menu and shows the new balance"
