#!/usr/bin/env bash
# One run of OWERUN1 on a real terminal: tmux runs suite-start on a demo company,
# the suite menu starts the payables processing program, its menu chains to Enter
# Invoices, a vendor not on file is added on the fly from the vendor field and an
# invoice entered for it, the program returns to the suite menu, and a second start
# queries the new vendor and lists its invoice; then Enter Credits enters an open
# credit and a specific credit for ACME01, the query lists both, Delete Invoices
# deletes them again and the query no longer lists the open credit.
# Usage: tmux_run.sh PROGRAMDIR
set -euo pipefail
programs=$(cd "$1" && pwd)
work=$(mktemp -d)
socket="owerun1-run-$$"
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
# Waits up to 15 seconds for text to leave the screen.
wait_gone() {
  for _ in $(seq 150); do
    if ! screen | grep -qF -- "$1"; then return 0; fi
    sleep 0.1
  done
  echo "tmux_run: \"$1\" stayed; the screen was:" >&2
  screen >&2
  return 1
}
keys() { tmux -L "$socket" send-keys "$@"; sleep 0.3; }
to_payables_menu() {
  wait_for "Select Company"; keys Enter
  wait_for "Select Module"; keys Down Enter
  wait_for "Select Group"; keys Down Enter
  wait_for "Accounts Payable Program Selections"
}
# ACME01's listing in Query Vendors, left on the screen until the next key.
query_acme() {
  wait_for "Accounts Payable Program Selections"; keys Q
  wait_for "Vendor ID.............:"; keys ACME01 Enter
  wait_for "Acme Office Products"; keys Enter
  wait_for "End Of Invoices..."
}

tmux -L "$socket" new-session -d -x 100 -y 30 \
  "cd '$work' && SUITE_STATE_DIR='$work/state' TERM=xterm-256color '$programs/suite-start' '$programs' '$work/data'; echo CHAIN-ENDED; sleep 60"
to_payables_menu; keys E
wait_for "Print a Control Report? (Y/N):"; keys N
wait_for "Beginning Balances (Y/N):"; keys Enter Enter Enter
wait_for "Accept (Y/N):"; keys Y Enter
wait_for "Vendor ID..............:"
keys NEWV01 Enter
wait_for "NOT ON FILE - ADD (Y/N):"; keys Y
wait_for "Vendor Name............:"; keys "Pier Nine Marine" F10
wait_for "The valid account length is 5"; keys Enter
keys 61000 F10
wait_for "Accept (Y/N):"; keys Y Enter
# An invoice of 125.00 for the new vendor, all of it on its account 61000.
wait_for "Invoice Number.........:"; keys T-100 Enter
wait_for "* * * Distribution * * *"
keys Enter 125 Enter Enter Enter Enter   # date, amount, due date, discount %, discount
keys Enter; wait_for "A/P Acct."; keys Enter  # the A/P account code from its list
keys "Tmux run" Enter Enter Enter F10
wait_for "Accept (Y/N):"; keys Y Enter
wait_for "Distribute To Job Cost (Y/N)?"; keys N Enter
wait_for "Invoice Number.........:"; keys Escape
wait_for "Vendor ID..............:"; keys F10
wait_for "Accounts Payable Program Selections"; keys Escape
# Back in: the query lists the new vendor's invoice.
to_payables_menu; keys Q
wait_for "Vendor ID.............:"; keys NEWV01 Enter
wait_for "Pier Nine Marine"; keys Enter
wait_for "End Of Invoices..."
screen | grep -q "T-100 .*125.00" || { echo "tmux_run: the invoice is not listed" >&2; screen >&2; exit 1; }
keys Enter
wait_for "Vendor ID.............:"; keys F10
# Credits: an open credit and a specific credit for ACME01, listed by the query, then
# deleted again and gone from the listing.
wait_for "Accounts Payable Program Selections"; keys R
wait_for "Print a Control Report? (Y/N):"; keys N
wait_for "Beginning Balances (Y/N)?"; keys Enter
wait_for "Credit Date:"; keys Enter
wait_for "Select Credit"; keys O
# An open credit of 25.00, all of it on ACME01's account 61000.
wait_for "Vendor ID.............:"; keys ACME01 Enter
wait_for "Invoice Number........:"; keys CR-T1 Enter
wait_for "* * * Distribution * * *"
keys Enter 25 Enter Enter; wait_for "A/P Acct."; keys Enter
keys "Tmux credit" Enter Enter Enter F10
wait_for "Accept (Y/N):"; keys Y Enter
wait_for "Distribute To Job Cost (Y/N)?"; keys N Enter
wait_gone "Distribute To Job Cost"; keys Escape
wait_gone "Invoice Number........:"; keys Escape
# A specific credit of 40.00 on A-10045 under T-REF.
wait_for "Select Credit"; keys S
wait_for "Vendor ID....:"; keys ACME01 Enter
wait_for "Invoice No...:"; keys A-10045 Enter
wait_for "Correct Invoice (Y/N):"; keys Y Enter
keys 40 Enter T-REF Enter Enter F10
wait_for "Accept (Y/N):"; keys Y Enter
wait_gone "Correct Invoice"; wait_gone "Credit Amount:"; keys Escape
wait_gone "Invoice No...:"; keys Escape
wait_for "Select Credit"; keys Escape
wait_for "Beginning Balances (Y/N)?"; keys F10
query_acme
screen | grep -q "CR-T1 .*25.00" || { echo "tmux_run: the open credit is not listed" >&2; screen >&2; exit 1; }
screen | grep -q "A-10045 .*CR" || { echo "tmux_run: the specific credit is not listed" >&2; screen >&2; exit 1; }
keys Enter
wait_for "Vendor ID.............:"; keys F10
# Both deleted again.
wait_for "Accounts Payable Program Selections"; keys D
wait_for "Print a Control Report? (Y/N):"; keys N
wait_for "Beginning Balances (Y/N)?"; keys Enter
wait_for "Run Date:"; keys Enter
wait_for "Select Transaction"; keys S
wait_for "Vendor ID....:"; keys ACME01 Enter
wait_for "Ref. Code....:"; keys T-REF Enter
wait_for "Correct Specific Credit (Y/N):"; keys Y Enter
wait_for "Delete This Specific Credit (Y/N):"; keys Y Enter
wait_gone "Delete This Specific Credit"; keys Escape
wait_gone "Ref. Code....:"; keys Escape
wait_for "Select Transaction"; keys O
wait_for "Vendor ID....:"; keys ACME01 Enter
wait_for "Invoice No...:"; keys CR-T1 Enter
wait_for "Correct Open Credit (Y/N):"; keys Y Enter
wait_for "Delete This Open Credit (Y/N):"; keys Y Enter
wait_gone "Delete This Open Credit"; keys Escape
wait_gone "Invoice No...:"; keys Escape
wait_for "Select Transaction"; keys Escape
wait_for "Beginning Balances (Y/N)?"; keys F10
query_acme
if screen | grep -q "CR-T1"; then echo "tmux_run: the open credit is still listed" >&2; screen >&2; exit 1; fi
keys Enter
wait_for "Vendor ID.............:"; keys F10
wait_for "Accounts Payable Program Selections"; keys Escape
wait_for "Select Company"; keys Escape
wait_for "CHAIN-ENDED"
echo "tmux_run: OWERUN1 started from the suite menu, added a vendor on the fly, entered its invoice and listed it;"
echo "tmux_run: credits entered, listed, deleted and gone from the listing"
