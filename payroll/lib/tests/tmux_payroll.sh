# shellcheck shell=bash
# Steps the payroll runs on a real terminal share, on top of tests/tmux_lib.sh. A
# script sources both by its own path:
#   source "$(dirname "$0")/../../../tests/tmux_lib.sh" PROGRAMDIR
#   source "$(dirname "$0")/../../lib/tests/tmux_payroll.sh"
# and then has all_departments and calculate_pay_and_print_checks.

# At the SELECT OPTIONS pop-up, A (all departments), and the pop-up again once the
# run's screens hold still. The run may leave the very screen it started from, so
# nothing on it tells the end; the programs read a key only when they ask for one,
# so a key sent while the run goes on still goes to the pop-up.
all_departments() {
  wait_for "SELECT OPTIONS"; keys A
  settle
  wait_for "SELECT OPTIONS"
}

# From the Payroll Program Selections: Calculate Pay for every department with every
# pay cycle and type, then Print Checks to the screen without the mask from the first
# check number offered, up to the checks shown after the top-of-form question.
calculate_pay_and_print_checks() {
  wait_for "Payroll Program Selections"; keys P
  wait_for "Make sure no one else is working in payroll"; keys Enter
  wait_for "CURRENT QUARTER:"; keys Enter Enter
  wait_for "PERIOD ENDING DATE:"; keys Enter
  wait_for "INCLUDE PAY CYCLES:"
  for _ in 1 2 3 4; do keys Y Enter Enter; done
  for _ in 1 2 3 4; do keys Y Enter; done
  wait_for "ACCEPT (Y/N):"; keys Y
  all_departments; keys F10
  wait_for "Payroll Program Selections"; keys K
  wait_for "Report Output"; keys S
  wait_for "PRINT CHECK MASK (Y/N):"; keys N
  wait_for "STARTING CHECK NUMBER:"; keys Enter
  wait_for "PERIOD ENDING DATE:"; keys Enter
  wait_for "CHECK DATE:"; keys Enter
  wait_for "ACCEPT (Y/N):"; keys Y
  wait_for "RUN DATE:"; keys Enter
  all_departments; keys F10
  wait_for "SET PAPER AT TOP OF FORM"; keys Enter
}
