#!/usr/bin/env bash
# Program starts, timed from outside as whole processes: DUERUN ("ARPROC.RTM") to
# its module menu, DUERUN to the first screen of Enter Transactions (the company,
# options and the whole receivables file table opened), and the suite menu
# ("suite-start" to "MENU.RTM"'s first screen), each against a start of the sqlite3
# shell running one query on the demo customer file. Each program ends at its
# first wait for a key (an empty key script). Prints the median of RUNS runs of
# each, in milliseconds, and the ratio to the shell. Nothing is asserted.
# Usage: start_bench.sh PROGRAMDIR [RUNS]
set -euo pipefail
programs=$(cd "$1" && pwd)
runs=${2:-21}
command -v sqlite3 >/dev/null || { echo "start_bench: the sqlite3 shell is needed" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/state"
"$programs/suite-setup" demo "$work/data" >/dev/null
export SUITE_STATE_DIR="$work/state" SUITE_PROGRAM_DIR="$programs"

# A parameter string as the suite menu leaves it for DUERUN: company 01, module
# AR, group 2, the selection given, terminal 01, data path 01/AR/.
parameters() {
  # 1 blank, 2-9 date, 10-17 company, module, group, selection, 56-57 terminal,
  # 58 "M", 61-90 data path.
  printf '%-17s%38s%-5s%-68s' " $(date +%m/%d/%y)01AR02$1" "" "01M" "01/AR/" >"$work/state/parameters-$2"
}
parameters 00 menu
parameters 02 entry

# Median wall time of a command, in milliseconds.
median() {
  local times=()
  for _ in $(seq "$runs"); do
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1 || true
    end=$(date +%s%N)
    times+=($(((end - start) / 1000)))
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p" | awk '{printf "%.2f", $1 / 1000}'
}

cd "$work/data"
shell=$(median sqlite3 01/AR/AR01CUST.D01 "SELECT count(*) FROM records")
menu=$(median env SUITE_TERMINAL_ID=menu SUITE_KEY_SCRIPT= "$programs/ARPROC.RTM")
entry=$(median env SUITE_TERMINAL_ID=entry SUITE_KEY_SCRIPT= "$programs/ARPROC.RTM")
suite=$(median env SUITE_TERMINAL_ID=suite SUITE_KEY_SCRIPT= "$programs/suite-start" "$programs" "$work/data")
ratio() { awk -v a="$1" -v b="$shell" 'BEGIN { printf "%.2f", a / b }'; }
printf '%-52s %8s %7s\n' "start (median of $runs runs)" "ms" "ratio"
printf '%-52s %8s %7s\n' "sqlite3 shell, one query on the customer file" "$shell" "1.00"
printf '%-52s %8s %7s\n' "DUERUN to its module menu" "$menu" "$(ratio "$menu")"
printf '%-52s %8s %7s\n' "DUERUN to Enter Transactions (its files opened)" "$entry" "$(ratio "$entry")"
printf '%-52s %8s %7s\n' "suite-start to the suite menu" "$suite" "$(ratio "$suite")"
