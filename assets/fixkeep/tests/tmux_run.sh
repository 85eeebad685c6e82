#!/usr/bin/env bash
# One run of FIXKEEP on a real terminal: tmux runs suite-start on a demo company, the
# suite menu starts the fixed-assets maintenance program, an asset is added and the
# proposal of its accumulated depreciation (its schedule through the last depreciation
# year) is shown, the asset is saved, and the program returns to the suite menu.
# Usage: tmux_run.sh PROGRAMDIR
set -euo pipefail
source "$(dirname "$0")/../../../tests/tmux_lib.sh" "$1"

start_suite
suite_menu assets 0
wait_for "Fixed Assets Program Selections"; keys M
wait_for "ASSET CODE.......:"; keys TMUX01 Enter
wait_for "Add (Y/N)"; keys Y
wait_for "CLASS CODE.......:"; keys EQUIP Enter
wait_for "Machinery and Equipment"; keys "Tmux lathe" Enter Enter 031597 Enter Enter Enter SHOP Enter Enter
# The tax book: ITC, TEFRA code, Section 179, cost, salvage, adjustment, method, life.
keys Enter Enter Enter 10000 Enter Enter Enter 5 Enter 5 Enter
# The proposal: 2,000 for 1997 and 3,200 for 1998 of 5-year 200% declining balance.
wait_for "5200.00"
keys Enter Enter Enter Enter Enter
wait_for "ACCEPT (Y/N):"; keys Y Enter
wait_for "Calculate ACE Depreciation?"; keys N
wait_for "ASSET CODE.......:"; keys S-F10
wait_for "Fixed Assets Program Selections"; keys S-F10
# Back in: the asset is on file with its accumulated depreciation.
suite_menu assets 0
wait_for "Fixed Assets Program Selections"; keys M
wait_for "ASSET CODE.......:"; keys TMUX01 Enter
wait_for "Tmux lathe"
wait_for "5200.00"
# Escape on the class code goes back to the asset code, unchanged.
keys Escape
wait_for "ASSET CODE.......:"; keys S-F10
wait_for "Fixed Assets Program Selections"; keys S-F10
wait_for "Select Company"
echo "tmux_run: FIXKEEP added the asset with its proposed accumulated depreciation and returned to the suite menu"
