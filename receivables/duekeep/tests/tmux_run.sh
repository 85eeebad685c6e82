#!/usr/bin/env bash
# One run of DUEKEEP1 on a real terminal: tmux runs suite-start on a demo company,
# the suite menu starts the receivables maintenance program, a customer is added
# in Maintain Customers, the module menu starts DUERUN, and a sale is posted to the
# new customer. Usage: tmux_run.sh PROGRAMDIR
set -euo pipefail
source "$(dirname "$0")/../../../tests/tmux_lib.sh" "$1"
source "$(dirname "$0")/../../duerun/tests/tmux_receivables.sh"

start_suite
suite_menu receivables 0
wait_for "Accounts Receivable Program Selections"; keys M
wait_for "Print a Control Report"; keys N
wait_for "Customer ID.....:"; keys TMUX1 Enter
wait_for "CUSTOMER NOT FOUND"; keys Y
wait_for "Customer Name...:"; keys "Tmux Traders" Enter "5 Pier Road" Enter Enter "Port Elms, DS" F10
wait_for "Accept? (Y/N/D):"; keys Enter
wait_for "Customer ID.....:"; keys F10
enter_transactions
post_sale TMUX1 "Tmux Traders" 100 106.50
keys TMUX1 Enter
wait_for "Balance:       106.50"
keys Escape Escape S-F10
wait_for "Select Company"
echo "tmux_run: a customer added in DUEKEEP1 took a sale in DUERUN"
