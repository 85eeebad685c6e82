#!/usr/bin/env bash
# DUERUN on a real terminal, Apply Payments and Close Current Period: tmux runs
# suite-start on a demo company; from the suite menu a check of Elmwood Marine
# Services pays its two invoices (one with its early-payment discount), the
# account shows a zero balance, and period 01 is closed into period 02.
# Usage: tmux_payments_close.sh PROGRAMDIR
set -euo pipefail
source "$(dirname "$0")/../../../tests/tmux_lib.sh" "$1"
start_suite
suite_menu receivables 1 "Accounts Receivable Program Selections"; keys P
wait_for "Print a Control Report"; keys N
wait_for "Transaction Date:"; keys Enter
wait_for "Customer ID:"; keys ELMWOD Enter
wait_for "Elmwood Marine Services"; wait_for "1590.00"
# The check: 1,060.00 less its 2 % discount (21.20), and 530.00.
wait_for "Check Number:"; keys Enter
wait_for "Check Amount:"; keys 1568.80 Enter
wait_for "Remaining To Be Applied"
# 000901: the discount offered (EP, product 1, 21.20), then the rest as a payment.
keys Enter Enter 1 Enter
wait_for "21.20"; keys Enter
wait_for "Accept (Y/N)"; keys Y
keys Enter Enter Enter
wait_for "1038.80"; keys Enter
wait_for "Accept (Y/N)"; keys Y
# 000902: paid in full.
keys Enter Enter Enter
wait_for "530.00"; keys Enter
wait_for "Accept (Y/N)"; keys Y
wait_for "Customer ID:"; keys ELMWOD Enter
wait_for "Balance:         0.00"
keys Escape
# Back at an empty Customer ID field (row 1, column 14) before F10 leaves.
wait_gone "Elmwood Marine Services"; wait_cursor 1 14
keys F10
# Close the period from the menu.
wait_for "Accounts Receivable Program Selections"; keys C
# The payment's G/L pairs are not journalised yet: they go into period 02.
wait_for "still holds transactions"; keys Y
wait_for "Period Ending Date:"; keys Enter
wait_for "End Of Year (Y/N):"; keys N
wait_for "Accept? (Y/N):"; keys Y
wait_for "Period 01 is closed; 02 is the current period."; keys Enter
wait_for "Accounts Receivable Program Selections"
test -f "$work/data/01/AR/AR02CUST.D01"
test -f "$work/data/01/AR/AR02TRAN.D01"
test -f "$work/data/01/AR/AR02TGLT.D01"
echo "tmux_payments_close: DUERUN applied the check from the suite menu and closed period 01 into 02"
