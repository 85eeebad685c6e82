# shellcheck shell=bash
# What every run of the suite on a real terminal shares: a demo company in a scratch
# folder, suite-start on it in a tmux session of its own, and the steps that send keys
# and wait for a text on the screen. A script sources it by its own path:
#   source "$(dirname "$0")/../../../tests/tmux_lib.sh" PROGRAMDIR
# and then has: $programs, $work (the data is $work/data), start_suite, suite_menu,
# keys, screen, wait_for, wait_gone, wait_for_row, wait_cursor, settle, page_to,
# screen_has, screen_lacks and fail.
programs=$(cd "$1" && pwd)
# The name in messages and in the socket: the program folder and the script.
run_name="$(basename "$(dirname "$(dirname "$0")")")/$(basename "$0" .sh)"
socket_base="${run_name//\//-}-$$"
socket=$socket_base
starts=0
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
# Runs the command given every 0.1 seconds until it succeeds, up to 15 seconds; else
# says WHAT went wrong, with the screen as it is, and fails.
#   wait_until WHAT COMMAND...
wait_until() {
  local what=$1
  shift
  for _ in $(seq 150); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  echo "$run_name: $what; the screen was:" >&2
  screen >&2
  return 1
}
shows() { screen | grep -qF -- "$1"; }
lacks() { ! shows "$1"; }
shows_row() { screen | grep -qE -- "$1.*$2"; }
# Waits up to 15 seconds for text on the screen.
wait_for() { wait_until "never saw \"$1\"" shows "$1"; }
# Waits up to 15 seconds for text to leave the screen.
wait_gone() { wait_until "\"$1\" stayed" lacks "$1"; }
# Waits up to 15 seconds for a row holding both patterns (extended), the first before
# the second.
wait_for_row() { wait_until "never saw a row \"$1 ... $2\"" shows_row "$1" "$2"; }
# The screen now holds (or lacks) a line matching the pattern, else the run fails
# with the message.
screen_has() { screen | grep -q -- "$1" || fail "$2"; }
screen_lacks() { if screen | grep -q -- "$1"; then fail "$2"; fi; }
keys() { tmux -L "$socket" send-keys "$@"; sleep 0.3; }
# Waits up to 15 seconds for the cursor at ROW and COLUMN of the 80x25 screen,
# counted from 1 as the screens' markup counts them (the screen stands centred in the
# session's window): where a field waits for its entry, when nothing else on the
# screen tells that the program got there.
cursor_at() {
  local y x height width
  read -r y x height width < <(tmux -L "$socket" display-message -p \
    '#{cursor_y} #{cursor_x} #{pane_height} #{pane_width}')
  [ "$y" -eq $(($1 - 1 + (height - 25) / 2)) ] && [ "$x" -eq $(($2 - 1 + (width - 80) / 2)) ]
}
wait_cursor() { wait_until "the cursor never came to row $1, column $2 of the screen" cursor_at "$1" "$2"; }
# Waits until the screen has changed from TEXT (a screen taken before) and then holds
# still for 0.2 seconds; up to 15 seconds.
settle() {
  local last now
  last=$(screen)
  for _ in $(seq 150); do
    sleep 0.2
    now=$(screen)
    if [ "$now" = "$last" ] && [ "$now" != "${1-}" ]; then return 0; fi
    last=$now
  done
  echo "$run_name: the screen never settled; it was:" >&2
  screen >&2
  return 1
}
# Pages with KEY (PageDown when not given) until text is on the screen, each page
# settled before it is read; at most 10 pages.
page_to() {
  local key=${2:-PageDown} before
  for _ in $(seq 10); do
    if screen | grep -qF -- "$1"; then return 0; fi
    before=$(screen)
    keys "$key"
    settle "$before" || return 1
  done
  wait_for "$1"
}

# suite-start on the demo company (or on the data folder DATA) in a session of 100x30,
# in place of the session of an earlier start; the session stays a minute after the
# chain ends, with CHAIN-ENDED on the screen.
#   start_suite [DATA]
start_suite() {
  local data=${1:-$work/data}
  # Each start has a server of its own: a new session on a server still shutting
  # down would fail.
  if [ "$starts" -gt 0 ]; then tmux -L "$socket" kill-server 2>/dev/null || true; fi
  starts=$((starts + 1))
  socket="$socket_base-$starts"
  tmux -L "$socket" new-session -d -x 100 -y 30 \
    "cd '$work' && SUITE_STATE_DIR='$work/state' TERM=xterm-256color '$programs/suite-start' '$programs' '$data'; echo CHAIN-ENDED; sleep 60"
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
