#!/usr/bin/env bash
# One run of WAGRUN1's exception and worksheet selections on a real terminal: tmux
# runs suite-start on a demo company, the suite menu starts the payroll processing
# program, Enter Exceptions takes an hourly employee's hours lines, the transaction
# list shows them on the screen, a time card is entered and printed to the screen,
# and the paymaster worksheet is shown. Usage: exceptions_tmux_run.sh PROGRAMDIR
set -euo pipefail
source "$(dirname "$0")/../../../tests/tmux_lib.sh" "$1"
start_suite
suite_menu payroll 1
wait_for "Payroll Program Selections"; keys E
wait_for "Make sure no one else is working in payroll"; keys Enter
wait_for "L - List Transaction File"; keys E
wait_for "INCLUDE PAY CYCLES:"
for _ in 1 2 3 4 5 6 7 8; do keys Y Enter; done
wait_for "ACCEPT (Y/N):"; keys Y
wait_for "RUN DATE:"; keys Enter
wait_for "SELECT OPTIONS"; keys M
wait_for "EMPLOYEE:"; keys Enter
wait_for "TO EXCLUDE FROM CURRENT PAY RUN"; keys Enter
wait_for "* * H O U R S * *"; keys N
for _ in 1 2 3 4 5 6; do keys Enter; done       # 40 standard hours at 22.500
keys 5 Enter Enter 1 Enter Enter Enter Enter    # 5 hours of overtime 1
keys F10
wait_for "1068.75"; keys Y
wait_for "SELECT FUNCTION"; keys X
wait_for "EMPLOYEE: 1002"; keys Escape
wait_for "SELECT OPTIONS"; keys Escape
wait_for "RUN DATE:"; keys Escape
wait_for "L - List Transaction File"; keys L
wait_for "Report Output"; keys S
wait_for "SELECT OPTIONS"; keys A
wait_for "Transaction File List"
wait_for "EMPLOYEE: 011001    BAKER, ANN"
wait_for "REG. EARNINGS      900.00"
keys Escape
wait_for "L - List Transaction File"; keys F10
wait_for "Payroll Program Selections"; keys W
wait_for "Report Output"; keys S
wait_for "SELECT PROCEDURE"; keys C
wait_for "REPORT DATE:"; keys Enter
wait_for "TIME ENTRIES"; keys Enter
wait_for "01."; keys 9 Enter
wait_for "A.M. OR P.M."; keys Enter
keys 5 Enter
wait_for "A.M. OR P.M."; keys P Enter
keys Enter F10
wait_for "ACCEPT (Y/N):"; keys Y Enter
wait_for "EMPLOYEE...: 1002"; keys Escape
wait_for "REPORT DATE:"; keys Escape
wait_for "Time Card Entry Report"
wait_for "9.00A   5.00P    R     8.00"
keys Escape
wait_for "SELECT PROCEDURE"; keys P
wait_for "REPORT DATE:"; keys Enter
wait_for "SELECT OPTIONS"; keys A
wait_for "Paymaster Worksheet"
wait_for "EMPLOYEE CODE 011001"
keys Escape
wait_for "SELECT PROCEDURE"; keys F10
wait_for "Payroll Program Selections"; keys Escape
wait_for "Select Company"
keys Escape
echo "exceptions_tmux_run: WAGRUN1 entered exceptions, listed them, entered a time card and printed the worksheet"
