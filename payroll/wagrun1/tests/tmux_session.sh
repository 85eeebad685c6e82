# The real-terminal runs of WAGRUN1 share this: a demo company in a scratch folder,
# suite-start on it inside a tmux session of its own, and the steps that wait for a
# text on the screen and send keys. Sourced with the program folder and a name:
#   source tmux_session.sh PROGRAMDIR NAME
programs=$(cd "$1" && pwd)
run_name=$2
work=$(mktemp -d)
socket="$run_name-$$"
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
  echo "$run_name: never saw \"$1\"; the screen was:" >&2
  screen >&2
  return 1
}
keys() { tmux -L "$socket" send-keys "$@"; sleep 0.3; }

# The suite menu on the demo company, through to the payroll processing programs.
start_payroll() {
  tmux -L "$socket" new-session -d -x 100 -y 30 \
    "cd '$work' && SUITE_STATE_DIR='$work/state' TERM=xterm-256color '$programs/suite-start' '$programs' '$work/data'; echo CHAIN-ENDED; sleep 60"
  wait_for "Select Company"; keys Enter
  wait_for "Select Module"; keys Down Down Down Down Down Enter
  wait_for "Select Group"; keys Down Enter
}
