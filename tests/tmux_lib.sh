# shellcheck shell=bash
# What every run of the suite on a real terminal shares: a demo company in a scratch
# folder, suite-start on it in a tmux session of its own, and the steps that send keys
# and wait for a text on the screen. A script sources it by its own path:
#   source "$(dirname "$0")/../../../tests/tmux_lib.sh" PROGRAMDIR
# and then has: $programs, $work (the data is $work/data), start_suite, suite_menu,
# keys, screen, wait_for, wait_gone, screen_has, screen_lacks and fail.
programs=$(cd "$1" && pwd)
# The name in messages and in the socket: the program folder and the script.
run_name="$(basename "$(dirname "$(dirname "$0")")")/$(basename "$0" .sh)"
socket="${run_name//\//-}-$$"
work=$(mktemp -d)
cleanup() { tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT
mkdir -m 700 "$work/state"
"$programs/suite-setup" demo "$work/data" >/dev/null

screen() { tmux -L "$socket" capture-pane -p; }
# Says why the run failed, with the screen as it is, and ends the script.
fail() {
  echo "$run_name: $1; the screen was:" >&2
  screen >&2
  exit 1
}
# Waits up to 15 seconds for text on the screen.
wait_for() {
  for _ in $(seq 150); do
    if screen | grep -qF -- "$1"; then return 0; fi
    sleep 0.1
  done
  echo "$run_name: never saw \"$1\"; the screen was:" >&2
  screen >&2
  return 1
}
# Waits up to 15 seconds for text to leave the screen.
wait_gone() {
  for _ in $(seq 150); do
    if ! screen | grep -qF -- "$1"; then return 0; fi
    sleep 0.1
  done
  echo "$run_name: \"$1\" stayed; the screen was:" >&2
  screen >&2
  return 1
}
# The screen now holds (or lacks) a line matching the pattern, else the run fails
# with the message.
screen_has() { screen | grep -q -- "$1" || fail "$2"; }
screen_lacks() { if screen | grep -q -- "$1"; then fail "$2"; fi; }
keys() { tmux -L "$socket" send-keys "$@"; sleep 0.3; }

# suite-start on the demo company in a session of 100x30; the session stays a minute
# after the chain ends, with CHAIN-ENDED on the screen.
start_suite() {
  tmux -L "$socket" new-session -d -x 100 -y 30 \
    "cd '$work' && SUITE_STATE_DIR='$work/state' TERM=xterm-256color '$programs/suite-start' '$programs' '$work/data'; echo CHAIN-ENDED; sleep 60"
}
# From the suite menu's company list (the demo company, first) to a module's group:
#   suite_menu MODULE GROUP [TITLE]
# MODULE is the area's folder name, GROUP how many lines the group stands below the
# first of the module's list; with TITLE, it waits for the program's menu too.
suite_menu() {
  local downs
  case "$1" in
    payables) downs=1 ;;
    receivables) downs=2 ;;
    invoicing) downs=3 ;;
    inventory) downs=4 ;;
    payroll) downs=5 ;;
    assets) downs=6 ;;
    jobcost) downs=7 ;;
    *) echo "$run_name: no module $1 on the suite menu" >&2; return 1 ;;
  esac
  wait_for "Select Company"; keys Enter
  local -a module_keys=() group_keys=()
  for _ in $(seq "$downs"); do module_keys+=(Down); done
  for _ in $(seq "$2"); do group_keys+=(Down); done
  wait_for "Select Module"; keys "${module_keys[@]}" Enter
  wait_for "Select Group"; keys "${group_keys[@]}" Enter
  if [ $# -gt 2 ]; then wait_for "$3"; fi
}
