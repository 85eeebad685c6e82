# The steps of the DUERUN runs on a real terminal, sourced by tmux_run.sh and
# tmux_payments_close.sh: a demo company in a work folder, the suite started in
# a tmux session, and waiting for a text on its screen.
# Before sourcing: programs (the program folder) and socket (the tmux socket).
work=$(mktemp -d)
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
  echo "$(basename "$0"): never saw \"$1\"; the screen was:" >&2
  screen >&2
  return 1
}
keys() { tmux -L "$socket" send-keys "$@"; sleep 0.3; }
start_suite() {
  tmux -L "$socket" new-session -d -x 100 -y 30 \
    "cd '$work' && SUITE_STATE_DIR='$work/state' TERM=xterm-256color '$programs/suite-start' '$programs' '$work/data'; echo CHAIN-ENDED; sleep 60"
}
# From the suite menu's company list to the receivables menu of the demo company.
to_receivables_menu() {
  wait_for "Select Company"; keys Enter
  wait_for "Select Module"; keys Down Down Enter
  wait_for "Select Group"; keys Down Enter
  wait_for "Accounts Receivable Program Selections"
}
