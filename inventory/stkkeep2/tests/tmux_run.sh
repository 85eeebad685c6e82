#!/usr/bin/env bash
# Runs of STKKEEP2 on a real terminal: tmux runs suite-start on a demo company, the
# suite menu starts the inventory maintenance program, and from its module menu:
# every price goes up 1.00 (the control report shown on the screen), the shop-built
# hammer's assembly definition is listed, a sold unit's history is shown by serial number and
# the options menu is opened; then, on a demo company linked to a point of sale, a
# point-of-sale department is added, an item renumbered and the problem listing
# shown. Usage: tmux_run.sh PROGRAMDIR
set -euo pipefail
programs=$(cd "$1" && pwd)
work=$(mktemp -d)
socket="stkkeep2-run-$$"
cleanup() { tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT
mkdir -m 700 "$work/state"

screen() { tmux -L "$socket" capture-pane -p; }
# Waits up to 15 seconds for text on the screen.
wait_for() {
  for _ in $(seq 150); do
    if screen | grep -qF -- "$1"; then return 0; fi
    sleep 0.1
  done
  echo "tmux_run: never saw \"$1\"; the screen was:" >&2
  screen >&2
  return 1
}
keys() { tmux -L "$socket" send-keys "$@"; sleep 0.3; }

start_suite() {
  tmux -L "$socket" kill-server 2>/dev/null || true
  tmux -L "$socket" new-session -d -x 100 -y 30 \
    "cd '$work' && SUITE_STATE_DIR='$work/state' TERM=xterm-256color '$programs/suite-start' '$programs' '$1'; echo CHAIN-ENDED; sleep 60"
  wait_for "Select Company"; keys Enter
  wait_for "Select Module"; keys Down Down Down Down Enter
  wait_for "Select Group"; keys Enter
  wait_for "Inventory Program Selections"
}

# ---- the demo company -----------------------------------------------------------------
"$programs/suite-setup" demo "$work/data" >/dev/null
start_suite "$work/data"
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
start_suite "$work/pos"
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
sleep 0.5
if screen | grep -qF "does not exist"; then echo "tmux_run: the renumbered item is not on file" >&2; screen >&2; exit 1; fi
keys Escape Escape Escape Escape
wait_for "Program Options"; keys S-F10
wait_for "Select Company"
echo "tmux_run: STKKEEP2 changed prices, showed an assembly, a unit's history and the options, kept a point-of-sale department, renumbered an item and listed the problem numbers"
