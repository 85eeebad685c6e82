// Rules of the vendor query; see vendor_query_rules.h.
#include "payables/owerun1/vendor_query_rules.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "payables/lib/ap_layouts.h"
#include "payables/lib/ap_numbers.h"
#include "payables/lib/ap_reports.h"
#include "runtime/core/dates.h"
#include "runtime/core/text.h"

namespace suite {
namespace {

// Turns a vendor's invoices and payment groups into one list in date order, and formats that list
// and the vendor's own data as report lines. VendorQueryEntries sorts both inputs, merges them and
// hands each item to PrepareInvoice or PrepareDetail, which fill an entry and tell whether the
// filter keeps it. Payments are joined to invoices by the invoice's file position, through a map
// built once per listing from all groups, so a payment the filter leaves out still counts in its
// invoice's amount and state. Everything works on records already in memory, and fields are
// reached through the slots' layouts.
double Inv(int field, const std::string& r) { return FieldNumber(kInvoiceSlot, field, r); }
char InvLetter(int field, const std::string& r) { return GetField(kInvoiceSlot, field, r)[0]; }
int GenerationNumber(const std::string& code) { return static_cast<int>(DigitsValue(code)); }

// The vendor's details by the position of their invoice, read once for a listing.
using DetailsByInvoice = std::unordered_map<int32_t, std::vector<std::string>>;
// Spreads the groups over the invoices they paid: a check over invoices 1, 2 and 3 puts one detail
// under each position. A detail whose position cannot be read is left out of the map, but stays in
// its group and can still be listed there.
DetailsByInvoice GroupByInvoice(const VendorActivity& activity) {
  DetailsByInvoice byInvoice;
  for (const auto& group : activity.detailGroups)
    for (const std::string& d : group) {
      int32_t of = 0;
      if (PositionFromBytes(GetField(kDetailSlot, kDtlInvoicePosition, d), of)) byInvoice[of].push_back(d);
    }
  return byInvoice;
}

// An invoice without details gets a shared empty list, so a reference can be returned in either
// case. A found list belongs to the map, which has to outlive the reference.
const std::vector<std::string>& DetailsOf(const DetailsByInvoice& byInvoice, int32_t position) {
  static const std::vector<std::string> none;
  const auto found = byInvoice.find(position);
  return found == byInvoice.end() ? none : found->second;
}

// Returns null when no invoice has the position; the pointer leads into `activity` and is valid
// only while that is unchanged.
const VendorActivity::Invoice* InvoiceAt(const VendorActivity& activity, int32_t position) {
  for (const auto& invoice : activity.invoices)
    if (invoice.position == position) return &invoice;
  return nullptr;
}

// An invoice as the listing shows it; false when the filter leaves it out.
bool PrepareInvoice(const DetailsByInvoice& details, const VendorActivity::Invoice& invoice,
                    const VendorQueryFilter& filter, VendorQueryEntry& e) {
  const std::string& r = invoice.record;
  const double total = SumDistribution(r);
  // Takes in all details of the invoice, whatever their period; the summary keeps those outside
  // the current period apart.
  const InvoiceActivity a = SummarizeDetails(DetailsOf(details, invoice.position), filter.currentPeriod, nullptr);
  e.kind = VendorQueryEntry::Kind::Invoice;
  e.number = GetField(kInvoiceSlot, kInvNumber, r);
  e.date = static_cast<int16_t>(Inv(kInvDate, r));
  e.entryDate = static_cast<int16_t>(Inv(kInvEntryDate, r));
  // Payments, discounts and credits of other periods come off the amount, since without
  // generations they have no entry of their own. They are negative: 100.00 paid in full in period
  // 01 shows 0 in period 02, while a payment made in period 02 leaves 100.00 here and is listed
  // separately.
  e.amount = Inv(kInvAmount, r) + a.otherPeriodPayments + a.otherPeriodDiscounts + a.otherPeriodCredits;
  e.dueDate = static_cast<int16_t>(Inv(kInvDueDate, r));
  e.discount = Inv(kInvDiscount, r);
  // Either a discount found in the details or the invoice's own flag is enough.
  e.discountTaken = a.discounts != 0 || InvLetter(kInvTakeDiscount, r) == 'Y';
  e.discountDate = static_cast<int16_t>(Inv(kInvDiscountDate, r));
  // Accounts and amounts are two runs of consecutive field numbers, so the line index is added to
  // the first of each.
  for (int j = 0; j < kDistributionLines; ++j) {
    e.accounts[static_cast<size_t>(j)] = Inv(kInvFirstAccount + j, r);
    e.amounts[static_cast<size_t>(j)] = Inv(kInvFirstAmount + j, r);
  }
  e.code = static_cast<int>(Inv(kInvAPCode, r));
  e.state = InvoicePaymentState(r, a);
  e.generation = GetField(kInvoiceSlot, kInvPeriod, r);
  // Under choices 'A' and 'R' the period alone decides, and an invoice paid in full is still
  // listed.
  if (filter.byGeneration && (filter.choice == 'A' || filter.choice == 'R')) return e.generation == filter.generation;
  // Otherwise an invoice needs an amount of at least a cent left. The exception is one whose
  // distribution sums to zero but which carries a discount: total 0 with a discount of 2.00 is
  // listed, total 100.00 paid off in an earlier period is not.
  return AtLeastOneCent(e.amount) || (!AtLeastOneCent(total) && AtLeastOneCent(a.discounts + e.discount));
}

// A check or a specific credit as the listing shows it; false when the filter leaves it out.
bool PrepareDetail(const VendorActivity& activity, const DetailsByInvoice& details,
                   const std::vector<std::string>& group, const VendorQueryFilter& filter, VendorQueryEntry& e) {
  // The whole group becomes one entry, so a check over several invoices shows its total. The group
  // must not be empty; VendorQueryEntries drops empty ones beforehand.
  const CheckDetails c = SumCheckLines(group);
  e.generation = c.period;
  e.date = c.date;
  e.entryDate = kNoDate;
  // The summed amount still includes the discount, and adding it back gives what was paid: -550.00
  // and 2.00 give -548.00.
  e.amount = c.amount + c.discount;
  e.discount = c.discount;
  e.dueDate = c.date;
  if (c.kind == kKindCredit) {
    e.kind = VendorQueryEntry::Kind::Credit;
    // The last record of the group stands for the credit, both to find its invoice and for the
    // discount date below.
    const std::string& last = group.back();
    int32_t position = 0;
    PositionFromBytes(GetField(kDetailSlot, kDtlInvoicePosition, last), position);
    const VendorActivity::Invoice* invoice = InvoiceAt(activity, position);
    // When the invoice is not among the vendor's, the discount flag and the account code keep the
    // entry's defaults.
    if (invoice != nullptr) {
      const InvoiceActivity a = SummarizeDetails(DetailsOf(details, position), filter.currentPeriod, nullptr);
      e.discountTaken = InvLetter(kInvTakeDiscount, invoice->record) == 'Y' || a.discounts != 0;
      e.code = static_cast<int>(Inv(kInvAPCode, invoice->record));
    }
    e.number = c.invoiceNumber;
    // The summed lines hold the accounts at 1 to 8 and the amounts at 9 to 16; the entry counts
    // both from 0.
    for (size_t j = 0; j < 8; ++j) {
      e.accounts[j] = c.lines[j + 1];
      e.amounts[j] = c.lines[j + 9];
    }
    // The later of the two dates, so the discount date shown is not before the credit itself.
    e.discountDate = std::max(static_cast<int16_t>(FieldNumber(kDetailSlot, kDtlDiscountDate, last)), c.date);
    e.state = c.voided ? "VR" : "CR";
  } else {
    e.kind = VendorQueryEntry::Kind::Payment;
    e.discountTaken = c.discount != 0;
    // Going through a number drops the leading zeros: 00001001 becomes 1001.
    const std::string check = " " + std::to_string(static_cast<long long>(DigitsValue(c.reference)));
    // Padded and then cut to 16 characters, the width of the number column in the printed entry.
    e.number = ("Chk #" + check + std::string(16, ' ')).substr(0, 16);
    // The code is a character here. Anything but a digit becomes 0, for which AccountOfCode gives
    // account 0.
    e.code = c.cashCode >= '0' && c.cashCode <= '9' ? c.cashCode - '0' : 0;
    e.discountDate = c.date;
    e.state = c.voided ? "VC" : "CK";
  }
  // Payments and credits are chosen by period alone, without the amount test that invoices go
  // through.
  return e.generation == (filter.byGeneration ? filter.generation : filter.currentPeriod);
}

// An empty value prints as blanks. The pair is judged together: an account with a zero amount
// prints both, and only a line with neither is left blank.
PrintValue Blankable(double account, double amount, bool isAmount) {
  if (account == 0 && amount == 0) return {};
  return isAmount ? amount : account;
}

// The code is the index itself, from 1 to 9. Any other code gives 0 instead of reading the table.
double AccountOfCode(const AccountTable& table, int code) {
  return code >= 1 && code <= 9 ? table[static_cast<size_t>(code)] : 0;
}

}  // namespace

// The tests run in order of precedence: settled first, then selected for payment, then partly
// paid. An invoice already settled is therefore PD even if it still carries a selected date.
std::string InvoicePaymentState(const std::string& r, const InvoiceActivity& a) {
  const double net = SumDistribution(r) + a.net;
  const double discount = Inv(kInvDiscount, r);
  // A zero balance without any payment is NN, not PD. With a negative discount the invoice is not
  // taken as settled here and goes on to the tests below.
  if (!AtLeastOneCent(net) && discount >= 0) return a.paymentCount > 0 ? "PD" : "NN";
  if (Inv(kInvSelectedDate, r) != 0) {
    const double takes = InvLetter(kInvTakeDiscount, r) == 'Y' ? -1 : 0;
    // What the selection would leave open. For 100.00 with a 2.00 discount, selecting 98.00 leaves
    // 100 - 98 - 2 = 0 and gives SS if the discount is taken; if not, 2.00 remains and gives SP.
    const double left = net - Inv(kInvSelectedAmount, r) + (a.creditDiscounts + discount) * takes;
    return AtLeastOneCent(left) ? "SP" : "SS";
  }
  // AtLeastOneCent disregards the sign: 40.00 paid is a net of -40.00 and gives PP. Details that
  // change the balance without a payment among them leave NN.
  return AtLeastOneCent(a.net) && a.paymentCount > 0 ? "PP" : "NN";
}

// `highestGeneration` is read as well as written: it is only raised, so the caller sets its start
// and can carry it through several calls.
std::vector<VendorQueryEntry> VendorQueryEntries(const VendorActivity& activity, const VendorQueryFilter& filter,
                                                 int& highestGeneration) {
  // Both lists in date order (their keys hold two-digit years); the files' order
  // is kept among entries of one date.
  std::vector<const VendorActivity::Invoice*> invoices;
  for (const auto& invoice : activity.invoices) invoices.push_back(&invoice);
  std::stable_sort(invoices.begin(), invoices.end(), [](const auto* a, const auto* b) {
    return Inv(kInvDate, a->record) < Inv(kInvDate, b->record);
  });
  std::vector<const std::vector<std::string>*> groups;
  // Empty groups are dropped here because the date sort reads the first record of a group and
  // PrepareDetail may read the last.
  for (const auto& group : activity.detailGroups)
    if (!group.empty()) groups.push_back(&group);
  const auto groupDate = [](const std::vector<std::string>* g) { return FieldNumber(kDetailSlot, kDtlDate, g->front()); };
  std::stable_sort(groups.begin(), groups.end(), [&](const auto* a, const auto* b) { return groupDate(a) < groupDate(b); });

  // Built before any filtering, so that each invoice is judged by all its payments.
  const DetailsByInvoice details = GroupByInvoice(activity);
  std::vector<VendorQueryEntry> entries;
  size_t i = 0, d = 0;
  while (i < invoices.size() || d < groups.size()) {
    VendorQueryEntry e;
    bool listed = false;
    // The `<=` puts an invoice before a payment of the same date: an invoice and its check both of
    // 03/08/24 come out in that order. The size tests come first so that neither list is read past
    // its end once it is used up.
    const bool invoiceFirst =
        i < invoices.size() && (d >= groups.size() || Inv(kInvDate, invoices[i]->record) <= groupDate(groups[d]));
    if (invoiceFirst) {
      listed = PrepareInvoice(details, *invoices[i++], filter, e);
    } else {
      listed = PrepareDetail(activity, details, *groups[d++], filter, e);
    }
    // Entries the filter leaves out count too, which tells the caller how far the generations go.
    // This has to precede the move below, which takes the generation text out of the entry.
    highestGeneration = std::max(highestGeneration, GenerationNumber(e.generation));
    if (listed) entries.push_back(std::move(e));
  }
  return entries;
}

// The values of each line are matched to the picture's fields by order, text to the backslash
// fields and numbers to the # fields, so a change to a picture needs the same change in its list.
std::vector<std::string> VendorQueryBlock(const std::string& v) {
  const auto text = [&](int field) { return GetField(kVendorSlot, field, v); };
  const auto number = [&](int field) { return FieldNumber(kVendorSlot, field, v); };
  return {
      " VENDOR",
      "   ID         NAME / ADDRESS            PHONE                  AMOUNTS     CALENDAR       FISCAL                "
      "      LAST CHECK",
      " ------  -------------------------  --------------            ---------------------------------------           "
      " ------------------",
      FillPrintPicture(" \\    \\  \\                       \\  \\            \\           YTD Purch: ######,###.##- "
                       "######,###.##-            No. :   ########",
                       {text(kVenId), text(kVenName), text(kVenTelephone), number(kVenCalendarPurchases),
                        number(kVenFiscalPurchases), number(kVenLastCheckNumber)}),
      FillPrintPicture("         \\                       \\                           YTD Paymt: ######,###.##- "
                       "######,###.##-            Amt.:######,###.##-",
                       {text(kVenAddress1), number(kVenCalendarPayments), number(kVenFiscalPayments),
                        number(kVenLastCheckAmount)}),
      FillPrintPicture("         \\                       \\                           Curr. Bal: ######,###.##-       "
                       "                    Date:  \\      \\",
                       {text(kVenAddress2), number(kVenBalance),
                        // A vendor never paid by check has no last check date (its field reads day 0).
                        number(kVenLastCheckNumber) == 0
                            ? std::string()
                            : DateToText(static_cast<int16_t>(number(kVenLastCheckDate)))}),
      FillPrintPicture("         \\                       \\                         Net Pending: ######,###.##-",
                       {text(kVenAddress3), number(kVenPending)}),
      FillPrintPicture("         \\                       \\", {text(kVenPostalCode)}),
      "",
  };
}

// The columns follow the pictures of VendorQueryEntryLines; a width changed in one has to be
// changed in the other.
std::vector<std::string> VendorQueryEntryHeadings() {
  return {"       INVOICE         AMOUNT DUE        DISCOUNT                                                             "
          "            DISC.",
          "    NUMBER / DATE      / DATE DUE      AMOUNT / DATE    ACCOUNT - AMOUNT     ACCOUNT - AMOUNT     ACCOUNT - "
          "AMOUNT        TAKEN PAY",
          "  ----------------    -------------   -------------    ------------------------------------------------------"
          "----------   ----- ---"};
}

std::vector<std::string> VendorQueryEntryLines(const VendorQueryEntry& e, const AccountTable& apAccounts,
                                               const AccountTable& cashAccounts) {
  // `j` counts the distribution lines from 0. The first printed line takes 0 to 2, the second 3 to
  // 5, and the optional third 6 and 7.
  const auto account = [&](size_t j) { return Blankable(e.accounts[j], e.amounts[j], false); };
  const auto amount = [&](size_t j) { return Blankable(e.accounts[j], e.amounts[j], true); };
  std::vector<std::string> lines;
  lines.push_back(FillPrintPicture(
      "  \\              \\  #######,###.##- #######,###.##-   ######  #####,###.##- ######  #####,###.##- ######  "
      "#####,###.##-     \\ \\ \\ \\",
      {e.number, e.amount, e.discount, account(0), amount(0), account(1), amount(1), account(2), amount(2),
       std::string(e.discountTaken ? "Yes" : "No"), e.state}));
  lines.push_back(FillPrintPicture(
      "    \\      \\               \\      \\        \\      \\ ########  #####,###.##- ######  #####,###.##- ######  "
      "#####,###.##-",
      {DateToText(e.date), DateToText(e.dueDate), DateToText(e.discountDate), account(3), amount(3), account(4),
       amount(4), account(5), amount(5)}));
  // The amounts alone decide on this line. Its 54 blanks put the seventh account under the first
  // account column.
  if (e.amounts[6] != 0 || e.amounts[7] != 0)
    lines.push_back(std::string(54, ' ') +
                    FillPrintPicture("######  #####,###.##- ######  #####,###.##-",
                                     {account(6), amount(6), account(7), amount(7)}));
  // A payment names the cash account it was drawn on; invoices and credits name the A/P account of
  // their code. The blank before A/P makes both texts equally long, so the codes line up.
  if (e.kind == VendorQueryEntry::Kind::Payment)
    lines.push_back(std::string(60, ' ') +
                    FillPrintPicture("CASH ACCOUNT # ######", {static_cast<double>(e.code), AccountOfCode(cashAccounts, e.code)}));
  else
    lines.push_back(std::string(60, ' ') + FillPrintPicture(" A/P ACCOUNT # ######", {static_cast<double>(e.code), AccountOfCode(apAccounts, e.code)}));
  return lines;
}

}  // namespace suite
