#!/usr/bin/env bash
# One run of the invoicing options and Print Invoices on a real terminal: tmux runs
# suite-start on a demo company; from the suite menu BILKEEP's options take an
# invoice message and go on to the customised invoice, whose first element gets a
# heading of its own, shown on the sample before it is saved; a spacing out of range
# is refused; then Print Invoices prints the current invoices on the customised form
# with the message, and they show the new heading.
# Usage: tmux_run.sh PROGRAMDIR
set -euo pipefail
programs=$(cd "$1" && pwd)
work=$(mktemp -d)
socket="bilkeep-run-$$"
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

tmux -L "$socket" new-session -d -x 100 -y 30 \
  "cd '$work' && SUITE_STATE_DIR='$work/state' TERM=xterm-256color '$programs/suite-start' '$programs' '$work/data'; echo CHAIN-ENDED; sleep 60"
wait_for "Select Company"; keys Enter
wait_for "Select Module"; keys Down Down Down Enter
wait_for "Select Group"; keys Enter
wait_for "Invoicing Program Selections"; keys O
wait_for "Set Module Options"; keys O
# The module options: to the first line of the invoice message, typed, then F10.
wait_for "Invoice Message:"
for _ in $(seq 10); do keys Enter; done
keys "Thank you for your business." F10
wait_for "ACCEPT (Y/N):"; keys Y
wait_for "EDIT CUSTOMIZED INVOICE (Y/N):"; keys Y
wait_for "Customized Invoice Options"
wait_for "ACCEPT (Y/N/P):"; keys N Enter
# Element 3's heading flag is the fourth field: C, the new literal.
keys Enter Enter Enter C Enter
wait_for "Enter New Literal for Heading:"; keys "Bill Number......" Enter
wait_for "* 3. Bill Number......"; keys F10
wait_for "ACCEPT (Y/N/P):"; keys P Enter
wait_for "S - Screen"; keys S
wait_for "Invoice Alignment Guide"
wait_for "Bill Number......******"; keys Escape
wait_for "ACCEPT (Y/N/P):"; keys Enter
wait_for "Customized Invoice Spacing and Numeric Options"
wait_for "ACCEPT (Y/N/P):"; keys N Enter
keys 3 Enter
wait_for "Enter a value from 0 to 2."; keys Enter
keys 1 F10
wait_for "ACCEPT (Y/N/P):"; keys Enter
wait_for "Set Module Options"; keys F10
# Print Invoices: current, the customised form, every number, with the message.
wait_for "Invoicing Program Selections"; keys P
wait_for "Print Options"; keys C
wait_for "Invoice Form"; keys C
wait_for "Beginning Invoice Number:"; keys Enter
wait_for "Ending Invoice Number...:"; keys Enter
wait_for "Print the Invoice Message (Y/N):"; keys Y
wait_for "S - Screen"; keys S
wait_for "Bill Number......001001"
wait_for "Alder Street Hardware"
# The first invoice's totals, with the message, at the foot of its page.
for _ in $(seq 6); do
  if screen | grep -qF "Thank you for your business."; then break; fi
  keys PageDown
done
wait_for "Thank you for your business."
wait_for "Invoice Total...:"; keys Escape
wait_for "Print Options"; keys S-F10
wait_for "Select Company"
echo "tmux_run: the invoicing options saved a message and a customised heading, and Print Invoices printed the demo invoices with both"
