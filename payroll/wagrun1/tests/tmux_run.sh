#!/usr/bin/env bash
# One run of WAGRUN1 on a real terminal: tmux runs suite-start on a demo company,
# the suite menu starts the payroll processing program, Calculate Pay runs for all
# departments with every cycle and type, Print Checks prints the checks to the
# screen and shows the control report, and a second Print Checks finds them
# printed (it asks about a reprint). Usage: tmux_run.sh PROGRAMDIR
set -euo pipefail
source "$(dirname "$0")/../../../tests/tmux_lib.sh" "$1"
source "$(dirname "$0")/../../lib/tests/tmux_payroll.sh"
start_suite
suite_menu payroll 1
calculate_pay_and_print_checks
wait_for "100101 BAKER, ANN"
keys PgDn
wait_for "NINE HUNDRED  & 66 /100 DOLLARS"
keys End
wait_for "STARTING CHECK NUMBER:  1  LAST CHECK NUMBER:  5  TOTAL:  5"
keys Escape
# The checks are recorded: a second run finds them printed and offers the reprint.
wait_for "Payroll Program Selections"; keys K
wait_for "Report Output"; keys S
wait_for "PRINT CHECK MASK (Y/N):"; keys N
wait_for "STARTING CHECK NUMBER: 6"; keys Enter
wait_for "PERIOD ENDING DATE:"; keys Enter
wait_for "CHECK DATE:"; keys Enter
wait_for "ACCEPT (Y/N):"; keys Y
wait_for "RUN DATE:"; keys Enter
wait_for "REPRINT (Y/N):"; keys N
wait_for "SELECT OPTIONS"; keys F10
wait_for "Payroll Program Selections"; keys Escape
wait_for "Select Company"
keys Escape
echo "tmux_run: WAGRUN1 calculated the pay, printed the checks to the screen and recorded them"
