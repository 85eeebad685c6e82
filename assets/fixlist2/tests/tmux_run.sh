#!/usr/bin/env bash
# One run of FIXLIST2 on a real terminal: tmux runs suite-start on a demo company, the
# suite menu starts the fixed-assets year-end program, Process End of Year is chosen
# from the fixed-assets menu, the five schedules are shown on the screen one after the
# other, the G/L transfer control report goes to a disk file, and the program returns
# to the suite menu with the depreciation year 1999 closed.
# Usage: tmux_run.sh PROGRAMDIR
set -euo pipefail
source "$(dirname "$0")/../../../tests/tmux_lib.sh" "$1"

start_suite
suite_menu assets 3
wait_for "Fixed Assets Program Selections"; keys Y
wait_for "Report Output"; keys S
# The schedules on the screen, each left with Enter and followed by the pause.
for schedule in "FOR FISCAL YEAR ENDING 12/31/99" "FOR FISCAL YEAR ENDING 12/31/99" \
                "FOR THE 12 MONTHS ENDING 12/31/99" "FOR FISCAL YEAR ENDING 12/31/99" \
                "FOR FISCAL YEAR ENDING 12/31/99"; do
  wait_for "$schedule"; keys Enter
  wait_for "Continue with the next schedule?"; keys Y
done
# The control report to a disk file, and the update.
wait_for "Report Output"; keys D
wait_for "REPORT FILE NAME:"; keys GL.TXT Enter
wait_for "READY TO BEGIN END OF YEAR UPDATE"; keys Enter
wait_for "Fixed Assets Program Selections"; keys S-F10
wait_for "Select Company"
report=$(find "$work" -name GL.TXT | head -1)
if [ -z "$report" ] || ! grep -qF "DEPRECIATION YEAR 1999 IS CLOSED.  THE CURRENT DEPRECIATION YEAR IS 2000." "$report"; then
  echo "tmux_run: the control report does not say that 1999 was closed" >&2
  [ -n "$report" ] && cat "$report" >&2
  exit 1
fi
grep -qF "ASSET DISPOSED 06/30/99" "$report" || { echo "tmux_run: the warehouse sale is not on the control report" >&2; exit 1; }
echo "tmux_run: FIXLIST2 printed the year-end schedules, closed 1999 and returned to the suite menu"
