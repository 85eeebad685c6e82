#!/usr/bin/env bash
# One run of DUERUN on a real terminal: tmux runs suite-start on a demo company,
# the suite menu starts the receivables processing program, a sale is entered
# and posted, the program returns to the suite menu, and the customer file shows
# the new balance. Usage: tmux_run.sh PROGRAMDIR
set -euo pipefail
source "$(dirname "$0")/../../../tests/tmux_lib.sh" "$1"
start_suite
suite_menu receivables 1 "Accounts Receivable Program Selections"; keys T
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
# Back in: the customer now owes the sale with its taxes.
suite_menu receivables 1 "Accounts Receivable Program Selections"; keys T
wait_for "Print a Control Report"; keys N
wait_for "Transaction Date:"; keys Enter
wait_for "Generate Automatic Transactions"; keys Enter
wait_for "Customer ID.:"; keys ALDER1 Enter
wait_for "Balance:       266.25"
keys Escape Escape F10
echo "tmux_run: DUERUN posted the sale, returned to the suite menu and shows the new balance"
