#!/usr/bin/env bash
# One run of WAGRUN2 on a real terminal: tmux runs suite-start on a demo company,
# the suite menu starts the payroll programs, the job-cost time is imported (Update
# From Job Cost to the screen), the pay is calculated and the checks printed
# (WAGRUN1), the final payroll register marks the employees ready to post, and Post
# Current Period writes the G/L register and the control report to the screen and
# the next generation of the employee file. Usage: tmux_run.sh PROGRAMDIR
set -euo pipefail
source "$(dirname "$0")/../../../tests/tmux_lib.sh" "$1"
source "$(dirname "$0")/../../lib/tests/tmux_payroll.sh"

start_suite
suite_menu payroll 1
# The job-cost time: two records of BAKER, one of DIAZ, one of an unknown employee.
wait_for "Payroll Program Selections"; keys B
wait_for "Report Output"; keys S
wait_for "INVALID EMPLOYEE CODE"
wait_for "REPORT TOTALS              18.00        487.50"
keys Escape
# The pay of the period and its checks.
calculate_pay_and_print_checks
wait_for "Print Checks  Lines"; keys Escape
# The final register: every employee ready to post.
wait_for "Payroll Program Selections"; keys R
wait_for "Report Output"; keys S
wait_for "PERIOD ENDING DATE:"; keys Enter
wait_for "PRE-CHECK REGISTER (Y/N):"; keys N
wait_for "FINAL PAYROLL REGISTER (Y/N):"; keys Y
all_departments; keys F10
wait_for "Final Payroll Register"
wait_for "011001    BAKER, ANN    247.50"
keys Escape
# Post Current Period: detail G/L entries, the new generation in the data path.
wait_for "Payroll Program Selections"; keys U
wait_for "Report Output"; keys S
wait_for "PERIOD ENDING DATE:"; keys Enter
wait_for "IS THIS THE LAST POSTING FOR THE MONTH (Y/N):"; keys N
wait_for "POST SUMMARY OR DETAIL INFORMATION (S/D):"; keys D Enter
wait_for "SET PAPER AT TOP OF FORM"; keys Enter
wait_for "RESET SICK/VACATION HOURS TO ZERO FOR UNION EMPLOYEES (Y/N):"; keys N
wait_for "NEW EMPLOYEE FILE SUBDIRECTORY PATH:"; keys Enter
wait_for "General Ledger Transaction Register"
keys End
wait_for "TOTAL EMPLOYEES PROCESSED: 5"
keys Escape
wait_for "Payroll Program Selections"; keys Escape
wait_for "Select Company"
keys Escape
test -f "$work/data/01/PR/PR02EMP.D01"
test -f "$work/data/01/PR/PR01X.D01"
test ! -e "$work/data/01/JC/JCTMPFIL.D01"
echo "tmux_run: WAGRUN2 imported the job-cost time, printed the final register and posted the period"
