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
source "$(dirname "$0")/../../../tests/tmux_lib.sh" "$1"
# ACME01's listing in Query Vendors, left on the screen until the next key.
query_acme() {
  wait_for "Accounts Payable Program Selections"; keys Q
  wait_for "Vendor ID.............:"; keys ACME01 Enter
  wait_for "Acme Office Products"; keys Enter
  wait_for "End Of Invoices..."
}

start_suite
suite_menu payables 1 "Accounts Payable Program Selections"; keys E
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
suite_menu payables 1 "Accounts Payable Program Selections"; keys Q
wait_for "Vendor ID.............:"; keys NEWV01 Enter
wait_for "Pier Nine Marine"; keys Enter
wait_for "End Of Invoices..."
screen_has "T-100 .*125.00" "the invoice is not listed"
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
screen_has "CR-T1 .*25.00" "the open credit is not listed"
screen_has "A-10045 .*CR" "the specific credit is not listed"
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
screen_lacks "CR-T1" "the open credit is still listed"
keys Enter
wait_for "Vendor ID.............:"; keys F10
wait_for "Accounts Payable Program Selections"; keys Escape
wait_for "Select Company"; keys Escape
wait_for "CHAIN-ENDED"
echo "tmux_run: OWERUN1 started from the suite menu, added a vendor on the fly, entered its invoice and listed it;"
echo "tmux_run: credits entered, listed, deleted and gone from the listing"
