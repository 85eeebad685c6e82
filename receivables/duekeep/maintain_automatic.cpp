// Maintain Automatic Transactions: the listing, then automatic transactions added,
// changed and deleted customer by customer on a form that shows the amounts of one
// transaction and of the whole run of periods, with the taxes of the customer's
// tax code; a customer not on file can be added on the fly.
//
// Invariants:
// - The transaction being changed is locked (lock 1) until the next customer is
//   asked for; a new one is written when it is accepted (125 when another
//   workstation added it meanwhile).
// - Taxes come from the sales-tax routine of posting; amounts are never negative.
// - Record data reaches the screen only as field values or through MarkupLiteral.
#include <array>

#include "common/frame/module_frame.h"
#include "common/records/suite_records.h"
#include "receivables/duekeep/automatic_rules.h"
#include "receivables/duekeep/duekeep.h"
#include "receivables/lib/ar_calculations.h"
#include "receivables/lib/ar_customer_add.h"
#include "receivables/lib/ar_customer_reservation.h"
#include "receivables/lib/ar_fields.h"
#include "receivables/lib/ar_files.h"
#include "receivables/lib/ar_invoices.h"
#include "receivables/lib/ar_maintenance.h"
#include "receivables/lib/ar_menu.h"
#include "receivables/lib/ar_shared.h"
#include "runtime/core/dates.h"
#include "runtime/core/money.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/files/unit_of_work.h"
#include "runtime/program/parameter_string.h"
#include "runtime/program/program_variables.h"
#include "runtime/reports/report_output.h"
#include "runtime/screen/field_entry.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

// Takes the user from an optional listing through the entry of one transaction after another.
// RunMaintenanceEntries calls back for each round: the old lock is released, the form redrawn, a
// customer chosen, and the customer and its tax record passed to OneTransaction. There the stored
// record becomes an AutoForm, EditFields changes it through field references, and Record() turns
// it back for totals, comparison and writing. Screen results, the current slot and the record
// buffers are shared, so they must be read before another call replaces them.
constexpr int16_t kRecordLock = 1;
const char* const kListingTitle = "Automatic Transactions Listing";
const char* const kReportTitle = "Automatic Transactions Control Report";
const char* const kNotFoundWindow = "020306101064<>";
const char* const kAcceptPrompt = "[M2001H]Accept (Y/N/D):<C{  8}001701157>";
const std::string kHighestKey(1, static_cast<char>(255));

// The order is shared by the two field tables, the labels and the references in ShowValues. It
// also sets the screen row, 5 plus the value: kTerms is 8 and stands on row 13. The tax fields
// must stay adjacent, because EditFields skips them as a range.
enum AutoField : int {
  kType, kProduct, kStatus, kAmount, kTaxStatus, kStateTaxField, kCountyTaxField, kCityTaxField, kTerms, kComment,
  kFrequency, kPeriods, kBeginning, kAutoFieldCount
};
constexpr std::array<const char*, kAutoFieldCount> kSpecs = {
    "C{2 80}052202224", "C{2 80}062201150", "C072201097", "Q082212027", "C{2 80}092201050", "Q102212135",
    "Q112212136",       "Q122212137",       "C{2 80}132201045", "A142210051", "C152201098", "N162204099",
    "D172208100"};
// The same fields shown: without their key blocks and numbers.
constexpr std::array<const char*, kAutoFieldCount> kShown = {
    "A052202", "A062201", "A072201", "Q082212", "A092201", "Q102212", "Q112212", "Q122212", "A132201", "A142210",
    "A152201", "N162204", "D172208"};

// The form's values.
struct AutoForm {
  // Amount, comment, periods and beginning date are edited directly in this record, and the
  // customer and transaction IDs travel in it unchanged. The other members below replace its
  // fields when Record() is called.
  AutoTransactionRecord record;
  std::string type, product, status, taxStatus, terms, frequency;
  double stateTax = 0, countyTax = 0, cityTax = 0;

  static AutoForm Of(const AutoTransactionRecord& r) {
    AutoForm f;
    f.record = r;
    f.type = r.transactionType;
    f.product = std::string(1, r.productCode);
    f.status = std::string(1, r.status);
    f.taxStatus = std::string(1, r.taxStatus);
    f.terms = std::string(1, r.termsCode);
    f.frequency = std::string(1, r.frequency);
    // The record keeps taxes as float; rounding after widening to double removes the stray digits
    // before the values are shown or edited.
    f.stateTax = RoundMoney(r.stateTax);
    f.countyTax = RoundMoney(r.countyTax);
    f.cityTax = RoundMoney(r.cityTax);
    return f;
  }
  AutoTransactionRecord Record() const {
    // An entry field can leave a string empty, so reading its first character needs a fallback.
    auto first = [](const std::string& s, char fallback) { return s.empty() ? fallback : s[0]; };
    AutoTransactionRecord r = record;
    r.transactionType = PadText(type, 2);
    // The product code is blanked for a type that has none, whatever the form still holds, so the
    // key used to look up the distribution record matches the type.
    r.productCode = AutoTypeHasProductCode(r.transactionType) ? first(product, ' ') : ' ';
    r.status = first(status, 'A');
    r.taxStatus = first(taxStatus, 'T');
    r.termsCode = first(terms, '1');
    r.frequency = first(frequency, 'M');
    r.stateTax = static_cast<float>(stateTax);
    r.countyTax = static_cast<float>(countyTax);
    r.cityTax = static_cast<float>(cityTax);
    r.comment = PadText(r.comment, 10);
    return r;
  }
  // The result refers to the form's own member, so an entry changes the form at once and the form
  // must outlive the reference. kBeginning has no case of its own and is served by the default.
  FieldRef Ref(int field) {
    switch (field) {
      case kType: return type;
      case kProduct: return product;
      case kStatus: return status;
      case kAmount: return record.amount;
      case kTaxStatus: return taxStatus;
      case kStateTaxField: return stateTax;
      case kCountyTaxField: return countyTax;
      case kCityTaxField: return cityTax;
      case kTerms: return terms;
      case kComment: return record.comment;
      case kFrequency: return frequency;
      case kPeriods: return record.periodsToBill;
      default: return record.beginningDate;
    }
  }
  void SetTaxes(const SalesTaxAmounts& t) {
    stateTax = t[kStateTax];
    countyTax = t[kCountyTax];
    cityTax = t[kCityTax];
  }
};

void DrawForm() {
  ShowMarkup("[C]<>");
  const char* labels[] = {"Transaction Type..:", "Product Code......:", "Status (A/I)......:", "Amount............:",
                          "Tax/Exempt (T/E)..:", "State Tax.........:", "County Tax........:", "City Tax..........:",
                          "Terms Code (1-5)..:", "Comment...........:", "Frequency.........:", "Periods To Bill...:",
                          "Beginning Date....:"};
  ShowMarkup("[M0201L]Customer ID.......:<>");
  ShowMarkup("[M0301L]Auto Trans. ID....:<>");
  for (int k = 0; k < kAutoFieldCount; ++k) ShowMarkup("[M" + TwoDigits(5 + k) + "01L]" + labels[k] + "<>");
  ShowMarkup("[M0848H]Single   Transaction[L]<>");
  ShowMarkup("[M1448H]Complete Transaction[L]<>");
  // The two blocks take rows 9 to 11 and 15 to 17, the same rows where ShowValues puts the six
  // totals.
  for (int row : {9, 15}) {
    ShowMarkup("[M" + TwoDigits(row) + "48]  Amount..:<>");
    ShowMarkup("[M" + TwoDigits(row + 1) + "48]  Taxes...:<>");
    ShowMarkup("[M" + TwoDigits(row + 2) + "48]  Total...:<>");
  }
}

void ShowValues(AutoForm& f) {
  std::string line = "[H]<";
  std::vector<FieldRef> refs;
  // Specification and reference are added in the same pass, which keeps the nth field on the line
  // paired with the nth value.
  for (int k = 0; k < kAutoFieldCount; ++k) {
    line += kShown[static_cast<size_t>(k)];
    refs.push_back(f.Ref(k));
  }
  line += "!";
  InputField(line, std::span<const FieldRef>(refs.data(), refs.size()));
  const auto& options = ArShared().Options;
  const char terms = f.terms.empty() ? ' ' : f.terms[0];
  // A code outside 1 to 5 gives eleven blanks instead of an index outside the table, and these
  // cover a description shown earlier. Code '3' reads entry 2.
  std::string description =
      terms >= '1' && terms <= '5' ? PadText(options.termsDescriptions[static_cast<size_t>(terms - '1')], 11) : std::string(11, ' ');
  InputField("[H]<A132511!", {description});
  // Totals are worked out from the form, not from the file, so they follow edits that have not
  // been accepted yet.
  AutoTotals t = AutoTransactionTotals(f.Record());
  InputField("[H]<Q096012Q106012Q116012Q156012Q166012Q176012!",
             {t.amount, t.taxes, t.total, t.completeAmount, t.completeTaxes, t.completeTotal});
}

bool PickType(std::string& type) {
  // The names run parallel to the two-letter codes in kAutoTransactionTypes. A new type needs a
  // name here, the loop limit raised and the count in the menu text changed.
  static const char* const kNames[] = {"Adjustment", "Bad Debt", "City Tax", "County Tax", "Credit", "E.P. Discount",
                                       "Freight", "Misc. Credit", "Misc. Debit", "Payment", "Return", "Sale",
                                       "Service Charge", "State Tax"};
  std::vector<std::string> items;
  for (size_t k = 0; k < 14; ++k)
    items.push_back(" " + std::string(kAutoTransactionTypes.substr(2 * k, 2)) + " - " + PadText(kNames[k], 14) + " <224>");
  const int choice = ChooseLineFromPopupMenu("01Y00021042218464001" + std::string("14") + "< Select a Type Code >", items);
  if (choice == 0) return false;
  // Choices count from 1 and codes take two characters: choice 3 reads the two characters at
  // offset 4.
  type = std::string(kAutoTransactionTypes.substr(2 * static_cast<size_t>(choice - 1), 2));
  return true;
}

bool PickTerms(std::string& terms) {
  const auto& options = ArShared().Options;
  std::vector<std::string> items;
  for (int k = 1; k <= 5; ++k)
    items.push_back(" " + std::to_string(k) + "  - " + MarkupLiteral(PadText(options.termsDescriptions[static_cast<size_t>(k - 1)], 11)) +
                    " <045>");
  const int choice = ChooseLineFromPopupMenu("02Y0002113251949010512345<< Select Terms Code >", items);
  // Leaving the menu keeps the old code; otherwise the line number is itself the terms code.
  if (choice == 0) return false;
  terms = std::to_string(choice);
  return true;
}

bool PickTaxStatus(std::string& value) {
  // The current status is listed first. The letters given to the menu and those read back use the
  // same order, so with "E" current, choice 2 means "T".
  const bool exempt = value == "E";
  const std::vector<std::string> items = exempt ? std::vector<std::string>{" E - Exempt  <050>", " T - Taxable <050>"}
                                                : std::vector<std::string>{" T - Taxable <050>", " E - Exempt  <050>"};
  const int choice = ChooseLineFromPopupMenu(std::string("02Y0002109251232010102") + (exempt ? "ET" : "TE") + "<< Tax/Exempt >", items);
  if (choice == 0) return false;
  value = std::string(1, (exempt ? "ET" : "TE")[choice - 1]);
  return true;
}

// The distribution record of the type and product code is on file.
bool DistributionOnFile(const std::string& type, char product) {
  return ReadArRecordByKey(ArShared().DistributionFileSlot, DistributionKey(type, product));
}

// The field loop from `field`; false when undone (F8).
bool EditFields(AutoForm& f, const SalesTaxRecord& tax, int field) {
  auto& screen = SharedScreen();
  auto& ar = ArShared();
  // This replaces all three taxes, including amounts typed by hand. It is therefore run after the
  // type field, and after amount or tax status when these have changed, but not after the tax
  // fields themselves.
  auto recompute = [&] { f.SetTaxes(AutoTransactionTaxes(f.Record(), tax)); };
  auto noProduct = [&] { return !AutoTypeHasProductCode(PadText(f.type, 2)); };
  // Without a product code the product field is passed over; without tax the tax status and all
  // three taxes are; an exempt transaction still stops at the tax status. The type field is not
  // skipped, so a search for the next usable field comes to an end.
  auto skipped = [&](int k) {
    if (k == kProduct && noProduct()) return true;
    if (k >= kTaxStatus && k <= kCityTaxField && !AutoTypeCarriesTax(PadText(f.type, 2))) return true;
    if (k >= kStateTaxField && k <= kCityTaxField && f.taxStatus == "E") return true;
    return false;
  };
  while (true) {
    ShowValues(f);
    // The starting field may not apply to this type, and a change of type can rule out the one
    // that follows; both cases move forward here.
    if (skipped(field)) {
      field = (field + 1) % kAutoFieldCount;
      continue;
    }
    screen.CurrentField = 0;
    uint16_t key = 0;
    int result = 0;
    // Taken before the entry so that a refused value can be put back and a changed amount noticed.
    const AutoTransactionRecord before = f.Record();
    // Record() turns an empty tax status into 'T', so the text itself is kept for the comparison.
    const std::string beforeTaxStatus = f.taxStatus;
    if (field == kProduct) {
      // The type is put in shared state before the product entry is called, so it reflects the
      // type now on the form.
      ar.CurrentTransactionType = PadText(f.type, 2);
      const char code = EnterMaintenanceProductCode("{ 80}[H]<" + std::string(kSpecs[kProduct]) + ">",
                                                    "01Y010210526176001@@< SELECT PRODUCT CODE >", 5,
                                                    f.product.empty() ? ' ' : f.product[0]);
      key = static_cast<uint16_t>(screen.LastKey);
      // Result 3 is treated here as a normal forward entry: the returned code is stored and then
      // checked against the distribution file.
      result = screen.InputResult == 3 ? 0 : screen.InputResult;
      if (result <= 1) f.product = std::string(1, code);
    } else {
      InputField("{ 80}[H]<" + std::string(kSpecs[static_cast<size_t>(field)]) + ">", {f.Ref(field)});
      key = static_cast<uint16_t>(screen.LastKey);
      result = screen.InputResult;
    }
    // Tested ahead of the field checks, so undoing works even from an invalid entry. The form may
    // already hold changes, which the caller drops.
    if (key == kKeyF8) return false;
    // Going back suppresses the pick lists and the product lookup; the other checks still apply,
    // so an invalid status holds the user on the field in both directions.
    const bool back = result >= 1;
    bool stay = false;
    switch (field) {
      case kType:
        // The code table is compared by exact characters, so the entry is put in capitals first.
        for (char& c : f.type) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // The list opens on F2 or a blank entry. A choice made there falls through to the same
        // table check as a typed code, while leaving the list asks for the field again.
        if (!back && (key == kKeyF2 || IsBlankText(f.type)) && !PickType(f.type)) stay = true;
        else if (IsInFixedList(kAutoTransactionTypes, 2, PadText(f.type, 2)) != -1) {
          SoundBell();
          f.type = before.transactionType;
          stay = true;
        } else if (noProduct()) {
          f.product = " ";
        }
        if (!stay) recompute();
        break;
      case kProduct:
        // The pair of type and product code must be on file to move forward. A user may go back
        // with a bad pair, to correct the type.
        if (!back && !DistributionOnFile(PadText(f.type, 2), f.product.empty() ? ' ' : f.product[0])) {
          ShowMaintenanceMessage("008");
          stay = true;
        }
        break;
      case kStatus:
        if (f.status != "A" && f.status != "I") {
          ShowMaintenanceMessage("", "Invalid entry.  Status must be either 'A'(active) or 'I'(inactive).");
          f.status = std::string(1, before.status);
          stay = true;
        }
        break;
      case kAmount:
        f.record.amount = RoundMoney(f.record.amount);
        if (f.record.amount < 0) {
          ShowMaintenanceMessage("", "You cannot enter a negative amount here.");
          // The sign is dropped and the entry goes on: -25.00 becomes 25.00 after the message,
          // without a second prompt.
          f.record.amount = -f.record.amount;
        }
        // An unchanged amount leaves taxes that were typed by hand as they are.
        if (f.record.amount != before.amount) recompute();
        break;
      case kTaxStatus:
        if (!back && (key == kKeyF2 || IsBlankText(f.taxStatus)) && !PickTaxStatus(f.taxStatus)) stay = true;
        else if (f.taxStatus != "T" && f.taxStatus != "E") {
          SoundBell();
          f.taxStatus = beforeTaxStatus;
          stay = true;
        } else if (f.taxStatus != beforeTaxStatus) {
          recompute();
        }
        break;
      case kStateTaxField:
      case kCountyTaxField:
      case kCityTaxField: {
        // A reference to the chosen tax, so the rounding and the reset to zero below reach the
        // form itself.
        double& value = field == kStateTaxField ? f.stateTax : field == kCountyTaxField ? f.countyTax : f.cityTax;
        value = RoundMoney(value);
        if (value < 0) {
          ShowMaintenanceMessage("", "Invalid entry.  Amounts in this field cannot be less than zero.");
          value = 0;
          stay = true;
        }
        break;
      }
      case kTerms:
        if (!back && (key == kKeyF2 || IsBlankText(f.terms)) && !PickTerms(f.terms)) stay = true;
        else if (f.terms.empty() || f.terms[0] < '1' || f.terms[0] > '5') {
          ShowMaintenanceMessage("", "Invalid Terms Code.  Valid codes are the numbers 1 through 5.");
          f.terms = std::string(1, before.termsCode);
          stay = true;
        }
        break;
      case kFrequency:
        // The first character decides, and it must be a capital from this list; the earlier
        // frequency returns on a refusal.
        if (f.frequency.empty() || std::string_view("WTMBQSA").find(f.frequency[0]) == std::string_view::npos) {
          ShowMaintenanceMessage("074");
          f.frequency = std::string(1, before.frequency);
          stay = true;
        }
        break;
      case kPeriods:
        if (f.record.periodsToBill < 0) {
          ShowMaintenanceMessage("", "Invalid entry.  Amounts in this field cannot be less than zero.");
          f.record.periodsToBill = before.periodsToBill;
          stay = true;
        }
        break;
      default:
        break;
    }
    // A refused field is asked again whatever key ended it, so F10 cannot carry its invalid value
    // out of the loop.
    if (stay) continue;
    // F10 finishes from any field once that field has passed; fields not visited are not checked,
    // which is why OneTransaction looks up the pair of a new transaction again.
    if (key == kKeyF10) {
      ShowValues(f);
      return true;
    }
    if (back) {
      // Adding the count less one steps back without going below zero: from field 0 it gives 12,
      // the beginning date. Skipped fields are passed backwards here, since the test at the top of
      // the loop would send the user forward again.
      do field = (field + kAutoFieldCount - 1) % kAutoFieldCount;
      while (skipped(field));
    } else {
      // The last field leads round to the first, so the loop ends through F8 or F10.
      field = (field + 1) % kAutoFieldCount;
    }
  }
}

const std::string& AutoFileName() {
  return Shared().Files.FileDescription[static_cast<size_t>(ArShared().AutoTransactionFileSlot)];
}

bool WriteAutomatic(RecordWrite kind, const AutoTransactionRecord& r) {
  const int16_t slot = ArShared().AutoTransactionFileSlot;
  // The messages and the key use the IDs in the record given. The result tells the caller whether
  // to make a report entry.
  return WriteTold(AutoFileName(),
                   "Automatic Transaction " + TrimTrailingBlanks(r.customerId) + " " + TrimTrailingBlanks(r.autoId),
                   "Automatic Transaction", kind == RecordWrite::Add, [&] {
                     return WriteSingleKeyRecord(kind, slot, AutoTransactionKey(r.customerId, r.autoId),
                                                 AutoTransactionLayout(), r);
                   });
}

// The customer of the next transactions; false to ask again, `leave` at F10.
bool ChooseCustomer(CustomerRecord& customer, bool& leave) {
  auto& s = Shared();
  auto& screen = SharedScreen();
  auto& ar = ArShared();
  const CustomerIdEntry entry = EnterMaintenanceCustomerId("[M0201KL]Customer ID.......:[H]<A{2 0*0}022206126>");
  // F10 and an entry to be repeated both return false; `leave` is what tells them apart.
  leave = entry == CustomerIdEntry::Leave;
  if (entry != CustomerIdEntry::Entered) return false;
  ReadCustomerRecord(0);
  // A customer whose record is still unfinished counts as not on file and goes to the add step.
  const bool onFile = ar.RecordFoundFlag == -1 &&
                      !IsUnfinishedCustomer(s.Files.RecordBuffer[static_cast<size_t>(ar.CustomerFileSlot)]);
  if (!onFile) {
    AddCustomerOnTheFly(0);
    // Result 3 after the add step means there is no customer to go on with, so the ID is asked
    // again.
    if (screen.InputResult == 3) return false;
    UnlockRecord(kRecordLock);  // the new customer is on file; its transactions are locked, not it
    // The record is read again because the unpacking below takes it from the shared buffer.
    if (!ReadArRecordByKey(ar.CustomerFileSlot, CustomerKey(ar.CurrentCustomerId))) return false;
  }
  customer = CustomerLayout().Unpack(s.Files.RecordBuffer[static_cast<size_t>(ar.CustomerFileSlot)]);
  std::string name = PadText(customer.name, 25);
  InputField("[H]<A023025!", {name});
  return true;
}

SalesTaxRecord TaxOf(const CustomerRecord& customer) {
  auto& ar = ArShared();
  // The tax code is passed to the read through shared state, padded to the three characters of the
  // code.
  ar.CurrentTaxCode = PadText(customer.taxCode, 3);
  ReadSalesTaxRecord(0);
  // A tax code not on file gives a blank tax record instead of an error, so entry can go on and
  // the taxes can still be typed.
  if (ar.RecordFoundFlag != -1) return SalesTaxLayout().Blank();
  return SalesTaxLayout().Unpack(Shared().Files.RecordBuffer[static_cast<size_t>(ar.TaxFileSlot)]);
}

// The automatic-transaction ID with its pick list of the customer's IDs; false
// when the user went back to the customer.
bool AskAutoId(const CustomerRecord& customer, std::string& id) {
  auto& s = Shared();
  auto& screen = SharedScreen();
  const int16_t slot = ArShared().AutoTransactionFileSlot;
  while (true) {
    // The entry works on a copy, so going back to the customer leaves `id` unchanged.
    std::string typed = id;
    InputField("[H]<A{2}032202127>", {typed});
    if (screen.InputResult > 1 || screen.LastKey == kKeyUp || screen.LastKey == kKeyShiftTab) return false;
    if (screen.LastKey == kKeyF2) {
      // The pick list takes its heading from this shared line, which is cleared afterwards so that
      // it does not remain for a later menu.
      screen.MenuLines[0] = "01Y000210330156001@@< SELECT AUTO TRANS. ID >";
      s.FileSlot = slot;
      // The search starts at the customer's six characters, the leading part of the transaction
      // key.
      s.Files.KeyValue[static_cast<size_t>(slot)] = PadText(customer.id, 6);
      int16_t result = 0;
      PickFromFile(PadText(customer.id, 6), 7, 2, 35, 10, 3, 1, 1, result);
      screen.MenuLines[0].clear();
      if (screen.InputResult > 1) continue;
      // The ID follows the six characters of the customer in the key, so for "C00100A1" the text
      // taken is "A1".
      typed = s.Files.KeyValue[static_cast<size_t>(slot)].substr(6, 2);
    }
    if (IsBlankText(typed)) continue;
    // The ID is padded to its two characters, so a one-character entry fits the key.
    id = PadText(typed, 2);
    InputField("[H]<A032202!", {id});
    return true;
  }
}

// One transaction of the customer, from its ID to its write (or until the user
// leaves it).
void OneTransaction(MaintenanceReport& report, int16_t today, const CustomerRecord& customer, const SalesTaxRecord& tax) {
  auto& s = Shared();
  const int16_t slot = ArShared().AutoTransactionFileSlot;
  std::string id;
  if (!AskAutoId(customer, id)) return;
  const std::string key = AutoTransactionKey(customer.id, id);
  const bool isNew = !ReadArRecordByKey(slot, key);
  // The failed read above has two meanings: a missing record may be added, but a lookup that
  // failed ends here, before the user is offered an add.
  if (isNew && LookupFailed("Automatic Transaction " + TrimTrailingBlanks(customer.id) + " " + id)) return;
  AutoTransactionRecord read;
  int startField = -1;  // -1: straight to the accept prompt
  if (isNew) {
    if (!AskYesNoInWindow(kNotFoundWindow, "[W02M0102LB]Automatic Transaction Not Found. Add (Y/N).:[H]<Y004701029>",
                          true))
      return;
    // The add is held in memory from here on; nothing is in the file until the write at the end.
    read = NewMaintainedAutoTransaction(customer, id, tax, today);
    startField = kType;
  } else {
    s.FileSlot = slot;
    int16_t granted = 0;
    LockRecord(kRecordLock, granted);
    // The record is read a second time after the lock is granted, since another workstation could
    // have changed or deleted it after the first read. Either failure is reported as in use.
    if (granted != -1 || !ReadArRecordByKey(slot, key)) {
      ShowMaintenanceMessage("", "Automatic Transaction " + TrimTrailingBlanks(customer.id) + " " + id +
                                     SharedModuleConstants().InUseText);
      return;
    }
    read = AutoTransactionLayout().Unpack(s.Files.RecordBuffer[static_cast<size_t>(slot)]);
    // When the distribution record of a stored transaction is gone, editing starts at the field
    // that can put it right: the product code, or the type where there is none.
    if (!DistributionOnFile(read.transactionType, read.productCode))
      startField = AutoTypeHasProductCode(read.transactionType) ? kProduct : kType;
  }
  AutoForm form = AutoForm::Of(read);
  ShowValues(form);
  while (true) {
    if (startField >= 0 && !EditFields(form, tax, startField)) return;  // F8: nothing written
    // Reset after an edit so that the next pass goes to the prompt, unless an answer below names a
    // field again.
    startField = -1;
    uint16_t key2 = 0;
    // Delete is offered for a transaction already on file, not for one being added.
    const char answer = AskMaintenanceChoice(kAcceptPrompt, isNew ? "YN" : "YND", 'Y', key2);
    ShowMarkup("[M2001K]<>");
    if (answer == 0) return;
    const AutoTransactionRecord now = form.Record();
    if (answer == 'N') {
      if (!MaintenanceChangesAllowed()) {
        ShowMaintenanceMessage("024");
        return;
      }
      // Answering N returns to the first field with the form as it stands, so earlier edits are
      // kept.
      startField = kType;
      continue;
    }
    if (answer == 'D') {
      if (!MaintenanceChangesAllowed()) {
        ShowMaintenanceMessage("024");
        return;
      }
      // Refusing the deletion returns to the accept prompt, not to the fields.
      if (!AskMaintenanceYesNo("[M2001KHB]DELETE (Y/N):[H]<Y001501090>", false, "[M2001K]<>")) continue;
      // The record as read from the file is deleted and reported, so edits made on the form before
      // choosing D do not appear in the report.
      if (WriteAutomatic(RecordWrite::Delete, read)) report.Entry(AutoReportLines(read, nullptr, true));
      return;
    }
    // F10 can leave the fields before the product code was checked, so a new transaction is looked
    // up here before it is written.
    if (isNew && !DistributionOnFile(now.transactionType, now.productCode)) {
      ShowMaintenanceMessage("008");
      startField = AutoTypeHasProductCode(now.transactionType) ? kProduct : kType;
      continue;
    }
    // The packed forms are compared, so what counts is what the file would hold. Accepting an
    // unchanged record writes nothing and adds no report entry.
    const bool changed = isNew || AutoTransactionLayout().Pack(now) != AutoTransactionLayout().Pack(read);
    if (!changed) return;
    // Tested after the comparison, so a user without the right to change may still look at a
    // record and accept it as it is.
    if (!isNew && !MaintenanceChangesAllowed()) {
      ShowMaintenanceMessage("024");
      return;
    }
    // The report follows a successful write. The old record is passed for a change, so that both
    // states can be printed, and null for an add.
    if (WriteAutomatic(isNew ? RecordWrite::Add : RecordWrite::Rewrite, now))
      report.Entry(AutoReportLines(now, isNew ? nullptr : &read, false));
    // A failed write also ends the transaction; the lock is left for the next round to release.
    return;
  }
}

void PrintListing() {
  MaintenanceListing listing;
  if (!listing.Open(kListingTitle, 132, AutoListingHeadings())) return;
  // Starts empty, so no blank line comes before the first customer.
  std::string previousCustomer;
  PassOverKeyRange(ArShared().AutoTransactionFileSlot, 1, "", "", [&](const PassEntry& entry) {
    const AutoTransactionRecord r = AutoTransactionLayout().Unpack(entry.record);
    // A blank line between customers.
    if (!previousCustomer.empty() && r.customerId != previousCustomer)
      listing.Block({"", AutoListingLine(r)});
    else
      listing.Block({AutoListingLine(r)});
    // Kept for the next record: a blank line depends on records of one customer arriving together.
    previousCustomer = r.customerId;
    return true;
  });
  listing.End();
}

}  // namespace

void MaintainAutomaticTransactions() {
  auto& screen = SharedScreen();
  auto& ar = ArShared();
  ShowMarkup("[C]<>");
  int16_t today = ParseDate(ProgramShared().WorkingDate).dayNumber;
  // An unreadable working date is replaced by the not-set value before it is used for new
  // transactions.
  if (today == kNoDate) today = kDateNotSet;
  // The listing is offered when there is something to list; the entry of new transactions goes on
  // with an empty file too.
  if (FileHoldsRecords(ar.AutoTransactionFileSlot)) {
    const bool yes = AskMaintenanceYesNo("[M0101KL]Print a listing of automatic transactions (Y/N):[H]<Y{  0*0}005201061>",
                                         false, "[M0101K]<>");
    // F10 at this question leaves the whole function, which is different from answering N.
    if (screen.LastKey == kKeyF10 || screen.LastKey == kKeyShiftF10) {
      ShowReceivablesMenu();
      return;
    }
    if (yes) PrintListing();
  }
  // A transaction's type and product code must be in this file, so with no records there no new
  // transaction could be accepted.
  if (!FileHoldsRecords(ar.DistributionFileSlot)) {
    ShowMaintenanceMessage("026");
    ShowReceivablesMenu();
    return;
  }
  RunMaintenanceEntries(kReportTitle, std::string("*** End Of - ") + kReportTitle + " ***", kRecordLock,
                        [today](MaintenanceReport& report) {
                          // OneTransaction returns from many places without unlocking, so the lock
                          // of the previous transaction is released here, at the start of the next
                          // round.
                          UnlockRecord(kRecordLock);
                          DrawForm();
                          SetHotKeyBar("0 F10 - Menu ");
                          CustomerRecord customer;
                          bool leave = false;
                          // False ends the rounds, and that happens when the user left with F10;
                          // an ID to be asked again returns true and starts a fresh form.
                          if (!ChooseCustomer(customer, leave)) return !leave;
                          SetHotKeyBar("0 F10 - Done ");
                          // The tax record is read once for this customer and used for all
                          // recalculations of the transaction. The customer was unpacked into its
                          // own variable, so this read does not disturb it.
                          OneTransaction(report, today, customer, TaxOf(customer));
                          return true;
                        });
}

}  // namespace suite
