#!/usr/bin/env bash
# Program starts, timed from outside as whole processes: DUERUN ("ARPROC.RTM") to
# its module menu, DUERUN to the first screen of Enter Transactions (the company,
# options and the whole receivables file table opened), the suite menu
# ("suite-start" to "MENU.RTM"'s first screen), and the suite menu chaining into
# DUERUN (suite-start, the company, module and group chosen by a key script, DUERUN
# to its module menu), each against a start of the sqlite3 shell running one query
# on the demo customer file. Each program ends at its first wait for a key with no
# key left. The commands run in turn, round after round (A B C ... A B C ...), so a
# drift of the machine's speed reaches all of them alike; the median of RUNS rounds
# is printed in milliseconds with the ratio to the shell. The settings go in the
# environment of this script, not through env(1), whose own start would be timed.
# Nothing is asserted.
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

# One timed run of a command (the terminal and key script named first), in
# microseconds (bash's own clock: no date(1) started around the command).
once() {
  local terminal=$1 keys=$2
  shift 2
  export SUITE_TERMINAL_ID=$terminal SUITE_KEY_SCRIPT=$keys
  local start end
  start=$EPOCHREALTIME
  "$@" >/dev/null 2>&1 || true
  end=$EPOCHREALTIME
  echo $((${end/./} - ${start/./}))
}

cd "$work/data"
# The company, the third module (receivables), then its second group: DUERUN.
to_groups='{Enter}{Down}{Down}{Enter}'
to_duerun='{Enter}{Down}{Down}{Enter}{Down}{Enter}'
names=(shell menu entry suite groups chain)
declare -A times
for _ in $(seq "$runs"); do
  times[shell]+=" $(once menu '' sqlite3 01/AR/AR01CUST.D01 "SELECT count(*) FROM records")"
  times[menu]+=" $(once menu '' "$programs/ARPROC.RTM")"
  times[entry]+=" $(once entry '' "$programs/ARPROC.RTM")"
  times[suite]+=" $(once suite '' "$programs/suite-start" "$programs" "$work/data")"
  times[groups]+=" $(once suite "$to_groups" "$programs/suite-start" "$programs" "$work/data")"
  times[chain]+=" $(once suite "$to_duerun" "$programs/suite-start" "$programs" "$work/data")"
done
median() { printf '%s\n' ${times[$1]} | sort -n | sed -n "$(((runs + 1) / 2))p" | awk '{printf "%.2f", $1 / 1000}'; }
declare -A ms
for n in "${names[@]}"; do ms[$n]=$(median "$n"); done
# What the chain adds to the menu standing on the group list: the choice, the
# menu's hand-over and DUERUN's start to its module menu.
ms[step]=$(awk -v a="${ms[chain]}" -v b="${ms[groups]}" 'BEGIN { printf "%.2f", a - b }')
ratio() { awk -v a="$1" -v b="${ms[shell]}" 'BEGIN { printf "%.2f", a / b }'; }
printf '%-60s %8s %7s\n' "start (median of $runs rounds)" "ms" "ratio"
printf '%-60s %8s %7s\n' "sqlite3 shell, one query on the customer file" "${ms[shell]}" "1.00"
printf '%-60s %8s %7s\n' "DUERUN to its module menu" "${ms[menu]}" "$(ratio "${ms[menu]}")"
printf '%-60s %8s %7s\n' "DUERUN to Enter Transactions (its files opened)" "${ms[entry]}" "$(ratio "${ms[entry]}")"
printf '%-60s %8s %7s\n' "suite-start to the suite menu" "${ms[suite]}" "$(ratio "${ms[suite]}")"
printf '%-60s %8s %7s\n' "suite-start to the group list of receivables" "${ms[groups]}" "$(ratio "${ms[groups]}")"
printf '%-60s %8s %7s\n' "suite-start, menu chaining into DUERUN's module menu" "${ms[chain]}" "$(ratio "${ms[chain]}")"
printf '%-60s %8s %7s\n' "  the chain's step: group chosen to DUERUN's module menu" "${ms[step]}" "$(ratio "${ms[step]}")"
