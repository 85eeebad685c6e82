#!/usr/bin/env bash
# One run of JOBKEEP on a real terminal: tmux runs suite-start on a demo company,
# the suite menu starts the job-cost maintenance program, its menu leads to the phase
# codes where a phase is added, then (through the suite menu again) to the job
# master where a job is added, and a last start finds both.
# Usage: tmux_run.sh PROGRAMDIR
set -euo pipefail
source "$(dirname "$0")/../../../tests/tmux_lib.sh" "$1"
start_suite
suite_menu jobcost 0 "Job Cost Program Selections"
keys P
wait_for "PHASE CODE.....:"; keys 04 Enter
wait_for "PHASE CODE NOT FOUND - ADD (Y/N):"; keys Y
keys "Roofing" Enter Y Enter L Enter SQFT Enter 12.5 Enter 20 Enter
wait_for "ACCEPT (Y/N/D):"; keys Enter
keys F10
suite_menu jobcost 0 "Job Cost Program Selections"
keys J
wait_for "JOB NUMBER.....:"; keys J3000 Enter
wait_for "JOB NUMBER NOT FOUND - ADD (Y/N):"; keys Y
keys "Boatshed Roof" Enter "Ines Pardo" Enter ALDER1 Enter
wait_for "Alder Creek Homes"
keys F10
wait_for "ACCEPT (Y/N):"; keys Enter
keys F10
# Back in: both are on file.
suite_menu jobcost 0 "Job Cost Program Selections"
keys P
wait_for "PHASE CODE.....:"; keys 04 Enter
wait_for "Roofing"
keys Escape  # alone: an Escape run into the next key's sequence would be read as one key
wait_for "F2 - Lookup  F10 - Menu"; keys F10
suite_menu jobcost 0 "Job Cost Program Selections"
keys J
wait_for "JOB NUMBER.....:"; keys J3000 Enter
wait_for "Boatshed Roof"
keys Escape
wait_for "F2 - Lookup  F10 - Menu"; keys F10
wait_for "Select Company"; keys Escape
wait_for "CHAIN-ENDED"
echo "tmux_run: JOBKEEP started from the suite menu, added a phase and a job and found them again"
