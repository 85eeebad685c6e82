#!/usr/bin/env bash
# One run of JOBKEEP on a real terminal: tmux runs suite-start on a demo company,
# the suite menu starts the job-cost maintenance program, its menu leads to the phase
# codes where a phase is added, then (through the suite menu again) to the job
# master where a job is added, and a last start finds both.
# Usage: tmux_run.sh PROGRAMDIR
set -euo pipefail
programs=$(cd "$1" && pwd)
work=$(mktemp -d)
socket="jobkeep-run-$$"
cleanup() { tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT
mkdir -m 700 "$work/state"
"$programs/suite-setup" demo "$work/data" >/dev/null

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
to_job_cost_menu() {
  wait_for "Select Company"; keys Enter
  wait_for "Select Module"; keys Down Down Down Down Down Down Down Enter
  wait_for "Select Group"; keys Enter
  wait_for "Job Cost Program Selections"
}

tmux -L "$socket" new-session -d -x 100 -y 30 \
  "cd '$work' && SUITE_STATE_DIR='$work/state' TERM=xterm-256color '$programs/suite-start' '$programs' '$work/data'; echo CHAIN-ENDED; sleep 60"
to_job_cost_menu
keys P
wait_for "PHASE CODE.....:"; keys 04 Enter
wait_for "PHASE CODE NOT FOUND - ADD (Y/N):"; keys Y
keys "Roofing" Enter Y Enter L Enter SQFT Enter 12.5 Enter 20 Enter
wait_for "ACCEPT (Y/N/D):"; keys Enter
keys F10
to_job_cost_menu
keys J
wait_for "JOB NUMBER.....:"; keys J3000 Enter
wait_for "JOB NUMBER NOT FOUND - ADD (Y/N):"; keys Y
keys "Boatshed Roof" Enter "Ines Pardo" Enter ALDER1 Enter
wait_for "Alder Creek Homes"
keys F10
wait_for "ACCEPT (Y/N):"; keys Enter
keys F10
# Back in: both are on file.
to_job_cost_menu
keys P
wait_for "PHASE CODE.....:"; keys 04 Enter
wait_for "Roofing"
keys Escape  # alone: an Escape run into the next key's sequence would be read as one key
wait_for "F2 - Lookup  F10 - Menu"; keys F10
to_job_cost_menu
keys J
wait_for "JOB NUMBER.....:"; keys J3000 Enter
wait_for "Boatshed Roof"
keys Escape
wait_for "F2 - Lookup  F10 - Menu"; keys F10
wait_for "Select Company"; keys Escape
wait_for "CHAIN-ENDED"
echo "tmux_run: JOBKEEP started from the suite menu, added a phase and a job and found them again"
