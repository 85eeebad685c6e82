# shellcheck shell=bash
# Steps the receivables runs on a real terminal share, on top of tests/tmux_lib.sh. A
# script sources both by its own path:
#   source "$(dirname "$0")/../../../tests/tmux_lib.sh" PROGRAMDIR
#   source "$(dirname "$0")/../../duerun/tests/tmux_receivables.sh"
# and then has enter_transactions and post_sale.

# From the Accounts Receivable Program Selections into Enter Transactions: no control
# report, the working date, and no automatic transactions now (the demo's contract),
# up to the Customer ID field.
enter_transactions() {
  wait_for "Accounts Receivable Program Selections"; keys T
  wait_for "Print a Control Report"; keys N
  wait_for "Transaction Date:"; keys Enter
  wait_for "Generate Automatic Transactions"; keys Enter
}

# At the Customer ID field: a sale of product 1 to CUSTOMER (its name NAME) for
# AMOUNT on the offered terms, accepted once TOTAL (with its taxes) shows; back at
# the Customer ID field.
#   post_sale CUSTOMER NAME AMOUNT TOTAL
post_sale() {
  wait_for "Customer ID.:"; keys "$1" Enter
  wait_for "$2"; keys Enter
  wait_for "Product Code:"; keys 1 Enter
  wait_for "Invoice Terms"; keys Enter Enter Enter Enter Enter "$3" Enter "Tmux run" Enter
  wait_for "$4"; keys F10
  keys F10  # the final pass over the fields
  wait_for "Accept (Y/N)"; keys Y
  wait_for "Customer ID.:"
}
