#!/usr/bin/env bash
# Runs of STKKEEP2 on a real terminal: tmux runs suite-start on a demo company, the
# suite menu starts the inventory maintenance program, and from its module menu:
# every price goes up 1.00 (the control report shown on the screen), the shop-built
# hammer's assembly definition is listed, a sold unit's history is shown by serial number and
# the options menu is opened; then, on a demo company linked to a point of sale, a
# point-of-sale department is added, an item renumbered and the problem listing
# shown. Usage: tmux_run.sh PROGRAMDIR
set -euo pipefail
source "$(dirname "$0")/../../../tests/tmux_lib.sh" "$1"
# suite-start on the data folder given, to the inventory maintenance program's menu.
start_maintenance() {
  start_suite "$1"
  suite_menu inventory 0 "Inventory Program Selections"
}

# ---- the demo company -----------------------------------------------------------------
start_maintenance "$work/data"
keys P
wait_for "Print a Control Report"; keys Y
wait_for "Report Output"; keys S
wait_for "PRICE CHANGE OPTIONS"; keys A
wait_for "CHANGE PRICES FOR ALL ITEMS"; keys I
wait_for "ADJUST PRICES"; keys A
wait_for "ENTER THE ADJUSTMENT AMOUNT"; keys 1 Enter
wait_for "ACCEPT? (Y/N)"; keys Y
wait_for "PRICE CHANGE OPTIONS"; keys F10
wait_for "HAMMER-ASM - ASSEMBLED HAMMER"; keys PgDn
wait_for "TOTAL NUMBER OF ITEMS CHANGED.....: 7"
keys Escape
wait_for "Inventory Program Selections"; keys A
wait_for "Print a Control Report"; keys N
wait_for "ITEM TYPE (P/S):"; keys Enter HW Enter HAMMER-ASM Enter
wait_for "LIST MODE"
wait_for "HAMMER HANDLE (PART)"
wait_for "RUBBER GRIP (PART)"; keys F10
wait_for "ITEM TYPE (P/S):"; keys F10
wait_for "Inventory Program Selections"; keys Z
wait_for "Print a Control Report"; keys N
wait_for "SELECT FUNCTION"; keys M
wait_for "SELECT UNIT BY"; keys S
wait_for "SERIAL NUMBER..:"; keys CS-10040 Enter
wait_for "Alder Street Hardware"; keys Escape
wait_for "SERIAL NUMBER..:"; keys Escape
wait_for "SELECT UNIT BY"; keys Escape
wait_for "SELECT FUNCTION"; keys F10
wait_for "Inventory Program Selections"; keys O
wait_for "Set Printer Assignments"; keys S-F10
wait_for "Select Company"

# ---- a demo company linked to a point of sale -------------------------------------------
mkdir -p "$work/pos"
printf 'PS01%-30s' POS > "$work/pos/SUPPCOMP.DAT"
"$programs/suite-setup" demo "$work/pos" >/dev/null
start_maintenance "$work/pos"
wait_for "Department / Class Maintenance"; keys G
wait_for "Select A Function"; keys D
wait_for "Department Code:"; keys TL Enter
wait_for "does not exist"; keys Y
wait_for "Department Name:"; keys TOOLS Enter
wait_for "Department Code:"; keys Escape
wait_for "Select A Function"; keys F10
wait_for "Inventory Program Selections"; keys K
wait_for "Print a Control Report"; keys N
wait_for "PLEASE NOTE"; keys Enter
wait_for "Program Options"; keys M
wait_for "EXISTING ITEM ID"; keys Enter HW Enter NAIL-10D Enter Enter HW Enter NAIL-12D Enter
wait_for "Accept? (Y/N)"; keys Y
wait_for "EXISTING ITEM ID"; keys Escape
wait_for "Program Options"; keys F10
wait_for "Inventory Program Selections"; keys F
wait_for "File Setup For Point of Sale"; keys P
wait_for "Report Output"; keys S
wait_for "No item or serial number was found"; keys Escape
wait_for "File Setup For Point of Sale"; keys F10
wait_for "Inventory Program Selections"; keys K
wait_for "Print a Control Report"; keys N
wait_for "PLEASE NOTE"; keys Enter
wait_for "Program Options"; keys M
# The nails are on file under their new number now: the number is taken without a word.
wait_for "EXISTING ITEM ID"; keys Enter HW Enter NAIL-12D Enter
wait_cursor 7 61  # on to the new item's type
screen_lacks "does not exist" "the renumbered item is not on file"
keys Escape Escape Escape Escape
wait_for "Program Options"; keys S-F10
wait_for "Select Company"
echo "$run_name: STKKEEP2 changed prices, showed an assembly, a unit's history and the options, kept a point-of-sale department, renumbered an item and listed the problem numbers"
