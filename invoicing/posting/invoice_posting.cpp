// The plan of one invoice's posting; see invoice_posting.h for the rules and the
// invariants.
#include "invoicing/posting/invoice_posting.h"

#include <cmath>
#include <set>

#include "invoicing/posting/posting_cost_layers.h"
#include "receivables/lib/ar_calculations.h"
#include "receivables/posting/posting.h"
#include "runtime/core/money.h"
#include "runtime/core/text.h"

namespace suite {
namespace {

// A remainder this small counts as fully shipped.
constexpr double kShippedInFull = 0.00009;

// The comparison is exact: a type with a trailing blank, or an empty one, matches nothing in these
// lists.
bool OneOf(const std::string& type, std::initializer_list<const char*> types) {
  for (const char* t : types)
    if (type == t) return true;
  return false;
}

// SN and RN are left out: they are posted as sales and returns, but their cost comes from the line
// itself and no item record is touched.
bool IsInventoryLineType(const std::string& type) { return OneOf(type, {"SA", "RE", "SS", "RS"}); }

std::string LeftTrimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first);
}

// Quantities are singles on file: a difference within a single's noise of a whole
// hundredth is taken at that hundredth.
double OnHandOf(const InventoryItemRecord& item) { return QuantityOnHand(item); }

// Builds the plan in memory and writes nothing. Records are fetched once through the lookups and
// kept as working copies, so a second line for the same item sees the stock and cost left by the
// first. An object serves one invoice, since its totals and flags are not reset. It holds
// references to the three arguments, which must outlive it.
class Planner {
 public:
  Planner(const InvoiceToPost& in, const PostingSettings& settings, const PostingLookups& lookups)
      : in_(in), set_(settings), look_(lookups) {}

  // The lines go first because they gather the totals, the last line type and the posted and
  // backorder flags that the later steps read. Failure is tested after each step that can fail, so
  // no later step adds to a plan that has been emptied.
  InvoicePostingPlan Run() {
    const InvoiceHeaderRecord& h = in_.header;
    if (h.accepted != kInvoiceAccepted) return Removed();
    for (const PostingLine& line : in_.lines) {
      Line(line);
      if (failed_) return plan_;
    }
    Receivables();
    if (failed_) return plan_;
    Headers();
    Finish();
    return plan_;
  }

 private:
  // The invoice cannot be posted: nothing of the plan is kept but the report lines.
  void Fail(const std::string& problem, const std::string& inventoryMessageCode = "") {
    // The first problem stands: a later failure in the same invoice cannot replace its message.
    if (failed_) return;
    failed_ = true;
    // The reports are moved out before the plan is replaced and put back after. Callers may also
    // add the refused line's own report after failing, and it is kept too.
    std::vector<PostedLineReport> reports = std::move(plan_.lineReports);
    plan_ = InvoicePostingPlan{};
    plan_.outcome = InvoicePostingPlan::Outcome::NotPosted;
    plan_.problem = problem;
    plan_.inventoryMessageCode = inventoryMessageCode;
    plan_.lineReports = std::move(reports);
  }

  // An invoice that was not accepted has its lines and current header removed. No item, customer
  // or tax record is looked up, so this path cannot fail.
  InvoicePostingPlan Removed() {
    plan_.outcome = InvoicePostingPlan::Outcome::Removed;
    for (const PostingLine& line : in_.lines)
      plan_.lines.push_back({LineChange::Kind::Remove, line.position, line.record, std::nullopt,
                             InvoiceDetailKey1Of(line.record)});
    plan_.removeCurrentHeader = true;
    return plan_;
  }

  // ---- The records read, with every change of this invoice ----
  InventoryItemRecord* Item(const std::string& key) {
    // The key must already be padded to full length, otherwise one item could be held as two
    // copies. The returned pointer stays valid while other items are added, because a map does not
    // move its elements. A missing item gives null and leaves the failure to the caller.
    auto found = items_.find(key);
    if (found != items_.end()) return &found->second;
    const auto item = look_.item ? look_.item(key) : std::nullopt;
    if (!item) return nullptr;
    itemOrder_.push_back(key);
    return &items_.emplace(key, *item).first->second;
  }
  // Unlike the item lookup, a miss here fails the invoice at once, so callers only add their
  // report and leave. The lookup may replace the default problem text with its own.
  CostRecord* Costs(const std::string& key, char costingType) {
    auto found = costs_.find(key);
    if (found != costs_.end()) return &found->second;
    std::string problem = "Cannot find the record for this item in the costing file.";
    const auto record = look_.costs ? look_.costs(key, costingType, problem) : std::nullopt;
    if (!record) {
      Fail(problem + "  Item " + TrimTrailingBlanks(key) + ".");
      return nullptr;
    }
    return &costs_.emplace(key, *record).first->second;
  }
  // An empty result means the invoice has already failed; callers return without a message of
  // their own.
  std::optional<DistributionRecord> Distribution(const std::string& type, char productCode) {
    const auto d = look_.distribution ? look_.distribution(type, productCode) : std::nullopt;
    if (!d)
      Fail("The G/L distribution record " + type + " " + std::string(1, productCode) +
           " is not on file; the line's G/L pair cannot be made.");
    return d;
  }

  // ---- One line ----
  void Line(const PostingLine& read) {
    const InvoiceDetailRecord& line = read.record;
    const std::string type = line.lineType;
    const bool itemLine = IsItemLineType(type);
    // Set for skipped lines as well, so after the loop it holds the type of the invoice's last
    // line. Receivables uses it to choose between CR and MC.
    lastType_ = type;
    double lineCost = 0;
    // An item line with nothing shipped adds no amount, cost or ledger entry and goes straight to
    // its status. The test needs both parts, because a freight or tax line may carry an amount
    // with a shipped quantity of zero.
    if (!(itemLine && line.shipped == 0)) {
      AddToTotals(line);
      // Without an inventory record the cost is quantity times the line's unit cost, for example 4
      // * 2.10 = 8.40. For the inventory types it stays 0 until the item update sets it.
      if (type == "SN" || type == "RN" || !set_.inventoryInterface) lineCost = line.shipped * line.unitCost;
      std::string itemDescription;
      if (set_.inventoryInterface && IsInventoryLineType(type)) {
        // The item update runs before the ledger entries, which need the cost and the item
        // description it fills in.
        if (!Inventory(line, lineCost, itemDescription)) return;
      }
      GLEntries(line, lineCost, itemDescription);
      if (failed_) return;
    }
    LineStatus(read);
  }

  void AddToTotals(const InvoiceDetailRecord& line) {
    const std::string& type = line.lineType;
    const double amount = line.amount;
    // Payments, service charges and taxes enter the total as well as their own sums. AD, CR and CM
    // lines enter the total alone and count as neither taxable nor non-taxable.
    total_ += amount;
    if (type == "ST") taxes_[0] += amount;
    else if (type == "CO") taxes_[1] += amount;
    else if (type == "CI") taxes_[2] += amount;
    else if (type == "PA") payments_ += amount;
    else if (type == "SC") serviceCharges_ += amount;
    else if (OneOf(type, {"AD", "CR", "CM"})) {
    } else if (line.taxStatus == 'T') taxable_ += amount;
    else nonTaxable_ += amount;
  }

  // The item update of an inventory line; false when the invoice cannot be posted.
  bool Inventory(const InvoiceDetailRecord& line, double& lineCost, std::string& itemDescription) {
    const std::string key = PadText(line.itemKey, kItemKeyLength);
    InventoryItemRecord* item = Item(key);
    if (!item) {
      Fail("Item " + TrimTrailingBlanks(key) + " is not on file.");
      plan_.lineReports.push_back({key, line.lineType, line.unitOfMeasure, line.shipped, false});
      return false;
    }
    itemDescription = item->description;
    // This is the stock before the line. The cases below rely on that, as the pending units move
    // only after the switch.
    const double onHand = OnHandOf(*item);
    const double q = line.shipped;
    double u = line.unitCost;
    double e = u * q;
    const double c = item->currentCost;
    // The first letter is enough here because the caller lets in SA, SS, RE and RS only. Returns
    // carry a negative quantity, so the extended cost e is negative for them too.
    const bool sale = line.lineType[0] == 'S';
    const char costing = item->costingType;
    const std::string serial = PadText(line.serialNumber, kSerialNumberLength);
    double newCost = c;
    switch (costing) {
      case 'U':
        // The unit's own cost replaces the line's, so the extended cost worked out above has to be
        // computed again.
        if (!SpecificUnit(*item, key, serial, sale, line.unitPrice, u)) return false;
        e = u * q;
        newCost = std::fabs(u);
        break;
      case 'A':
        if (sale) {
          // A sale leaves at the current average whatever cost the line shows, and so the average
          // itself does not change.
          u = c;
          e = q * c;
        } else if (onHand - q >= 0.0001) {
          // An average that would turn negative (a return at a cost above what the
          // stock is worth) is taken as 0.
          newCost = std::max(0.0, (onHand * c - e) / (onHand - q));
        }
        break;
      case 'S':
        // Standard cost values a sale at the current cost; a return keeps the line's cost. Neither
        // changes the item's cost.
        if (sale) {
          u = c;
          e = q * c;
        }
        break;
      case 'L':
      case 'F': {
        CostRecord* layers = Costs(key, costing);
        if (!layers) {
          plan_.lineReports.push_back({key, line.lineType, line.unitOfMeasure, q, false});
          return false;
        }
        if (sale) {
          double unit = c;
          bool changed = false;
          CostSaleFromLayers(*layers, q, e, unit, onHand, changed);
          // Noted by key, so that Finish passes on just the layer records that were altered, not
          // those merely read.
          if (changed) costsChanged_.insert(key);
          // The sale may draw on several layers, so the unit cost is the average of what was
          // taken; the test guards the division.
          u = q != 0 ? e / q : u;
        } else {
          // A negative stock is made up first; only the rest goes into a layer.
          const double amount = onHand >= 0 ? std::fabs(q) : std::max(std::fabs(q) + onHand, 0.0);
          // With -3 on hand, a return of 5 leaves 5 - 3 = 2 for a layer. A return of 2 leaves 0,
          // and no layer is touched.
          if (amount > 0) {
            if (!ReturnToCostLayers(*layers, set_.today, amount, 0, u)) {
              Fail("A layer of the costing record of item " + TrimTrailingBlanks(key) + " would fall below zero.", "085");
              return false;
            }
            costsChanged_.insert(key);
          }
          // The whole returned quantity is valued, including the part that made up a negative
          // stock and got no layer.
          e = u * q;
        }
        // Runs after the layers have changed, since the item's new current cost is taken from the
        // layers as they now stand.
        FirstLayerCost(*layers, c, newCost);
        break;
      }
      default:
        Fail("Item " + TrimTrailingBlanks(key) + " has the costing type \"" + std::string(1, costing) +
             "\", which is not S, A, L, F or U.");
        plan_.lineReports.push_back({key, line.lineType, line.unitOfMeasure, q, false});
        return false;
    }

    // The sign of q does the work for both directions: a sale of 4 lowers the pending units by 4,
    // a return of -2 raises them by 2.
    item->unitsPending = static_cast<float>(item->unitsPending - q);
    item->currentCost = std::max(0.0, newCost);
    // Amount and cost are added with their signs, so a return lowers both, whereas the returned
    // quantity below is counted as a positive number.
    item->periodSales = RoundMoney(item->periodSales + line.amount);
    item->periodCostOfSales = RoundMoney(item->periodCostOfSales + e);
    if (sale)
      item->periodSold = static_cast<float>(item->periodSold + q);
    else
      item->periodReturned = static_cast<float>(item->periodReturned + std::fabs(q));
    // Service items carry no stock value.
    if (item->itemType == kProductItem) {
      // The stock is read again because the pending units have moved. When it comes to zero at two
      // decimals, the value is cleared, so rounding leftovers do not stay on an item without
      // stock.
      if (RoundToPlaces(OnHandOf(*item), 2) == 0) {
        item->valuation = 0;
      } else {
        // A return has a negative e, which raises the value. The result is not rounded here; it is
        // just set to zero when it rounds to zero.
        item->valuation -= e;
        if (RoundMoney(item->valuation) == 0) item->valuation = 0;
      }
    }
    lineCost = e;

    InventoryTransactionRecord t = InventoryTransactionLayout().Blank();
    t.itemType = item->itemType;
    t.department = item->department;
    t.itemNumber = item->itemNumber;
    t.generation = set_.generation;
    t.date = set_.today;
    t.code = sale ? "SAI" : "REI";
    // The quantity keeps its sign, so a return is recorded with a negative quantity beside the
    // code REI.
    t.quantity = static_cast<float>(q);
    t.unitPrice = line.unitPrice;
    t.unitCost = u;
    plan_.inventoryTransactions.push_back(t);
    plan_.lineReports.push_back({key, line.lineType, line.unitOfMeasure, q, true});
    return true;
  }

  // A specific unit sold or returned; `unitCost` becomes the unit's own cost.
  bool SpecificUnit(const InventoryItemRecord& item, const std::string& key, const std::string& serial, bool sale,
                    double unitPrice, double& unitCost) {
    const std::string shown = TrimTrailingBlanks(serial);
    // The stock file does not know what earlier lines of this invoice did, so a serial number
    // already sold or returned here is treated as not found. A second sale of the same unit is
    // refused that way.
    const auto unit = unitsTaken_.count(serial) || unitsPut_.count(serial)
                          ? std::nullopt
                          : (look_.serialUnit ? look_.serialUnit(serial) : std::nullopt);
    const auto history = look_.unitHistory ? look_.unitHistory(serial) : std::nullopt;
    if (sale) {
      // The serial number must also belong to the line's item; one in stock under another item is
      // refused with the same message.
      if (!unit || PadText(unit->itemKey, kItemKeyLength) != key) {
        Fail("Serial number " + shown + " of item " + TrimTrailingBlanks(key) + " is not in stock.");
        return false;
      }
      if (set_.keepUnitHistory && history) {
        Fail("Serial number " + shown + " already has a history record; it cannot be sold again.");
        return false;
      }
      // The caller costs the sale with this value, so the line's own unit cost has no effect on a
      // specific unit.
      unitCost = unit->unitCost;
      unitsTaken_.insert(serial);
      plan_.unitsSold.push_back(serial);
      if (set_.keepUnitHistory) {
        SerialTrackingRecord h = SerialTrackingLayout().Blank();
        h.itemKey = key;
        h.description = item.description;
        h.serialNumber = serial;
        h.purchaseDate = in_.header.invoiceDate;
        // The date is set explicitly to the no-date value.
        h.optionalDate = kNoDate;
        h.customerName = in_.header.customerName;
        h.customerId = in_.header.customerId;
        h.unitPrice = unitPrice;
        h.unitCost = unitCost;
        h.comment = "From Invoice: " + PadText(in_.header.invoiceNumber, kInvoiceNumberLength) + "     ";
        plan_.historyAdded.push_back(h);
      }
      return true;
    }
    // The second test is needed because the lookup above is skipped for units returned earlier in
    // this invoice; without it the same unit could come back twice.
    if (unit || unitsPut_.count(serial)) {
      Fail("Serial number " + shown + " is already in stock; it cannot be returned.");
      return false;
    }
    // The unit comes back at the cost it was sold at, as inventory returns it.
    unitCost = std::fabs(unitCost);
    // History is used and removed only when it names the same item. Otherwise the line's own cost
    // stands, as a positive amount.
    if (set_.keepUnitHistory && history && PadText(history->itemKey, kItemKeyLength) == key) {
      unitCost = std::fabs(history->unitCost);
      plan_.historyRemoved.push_back(*history);
    }
    SerialUnitRecord back = SerialUnitLayout().Blank();
    back.itemKey = key;
    back.serialNumber = serial;
    back.unitCost = unitCost;
    back.status = kUnitAvailable;
    plan_.unitsReturned.push_back(back);
    unitsPut_.insert(serial);
    return true;
  }

  // Makes a pair for the line amount and, for goods and services, a second pair for the cost. Both
  // records of a pair carry the same amount with opposite signs, so the invoice's entries add up
  // to zero.
  void GLEntries(const InvoiceDetailRecord& line, double lineCost, const std::string& itemDescription) {
    const std::string type = line.lineType;
    // A line under one cent returns before the cost is looked at, so goods given away at no charge
    // produce no cost pair either.
    if (type == "CM" || std::fabs(line.amount) < 0.01) return;
    // SN and RN have no distribution lookup of their own; they use the accounts of SA and RE.
    const std::string glType = type == "SN" ? "SA" : type == "RN" ? "RE" : type;
    const auto d = Distribution(glType, line.productCode);
    if (!d) return;
    std::string debit = d->debitAccount, credit = d->creditAccount;
    // The entries use the absolute amount, so for these types a negative amount is shown by
    // trading accounts. Freight of -5.00 debits what is normally the credit account with 5.00.
    // Other types keep the accounts as the distribution record gives them.
    if (OneOf(type, {"AD", "ST", "CO", "CI", "FR"}) && line.amount < 0) std::swap(debit, credit);
    const bool ownText = !(set_.inventoryInterface && IsInventoryLineType(type));
    const std::string description =
        ownText ? GLDescription(line.description, true, type) : GLDescription(itemDescription, false, type);
    const double amount = std::fabs(line.amount);
    plan_.glRecords.push_back(GL(debit, description, amount));
    plan_.glRecords.push_back(GL(credit, description, -amount));

    const double cost = RoundMoney(lineCost);
    const bool product = glType == "SA" || glType == "RE";
    const bool service = glType == "SS" || glType == "RS";
    if (std::fabs(cost) < 0.01 || !(product || service)) return;
    // Costs are looked up under CP for goods and CS for services, with the line's product code.
    const auto goods = Distribution(std::string("C") + (product ? "P" : "S"), line.productCode);
    if (!goods) return;
    // A return keeps the accounts and turns the signs instead: a cost of 8.40 goes to the debit
    // account as 8.40 for a sale and as -8.40 for a return.
    const double signedCost = glType[0] == 'R' ? -std::fabs(cost) : std::fabs(cost);
    plan_.glRecords.push_back(GL(goods->debitAccount, description, signedCost));
    plan_.glRecords.push_back(GL(goods->creditAccount, description, -signedCost));
  }

  TempGLTransactionRecord GL(const std::string& account, const std::string& description, double amount) const {
    TempGLTransactionRecord r;
    r.account = PadText(account, 6);
    r.source = 'R';
    r.reference = PadText(in_.header.invoiceNumber, kInvoiceNumberLength) + "  ";
    r.date = in_.header.invoiceDate;
    r.description = description;
    r.amount = RoundMoney(amount);
    return r;
  }

  // Decides what becomes of the detail record. With 10 ordered and 4 shipped, the current line
  // stays with 6 ordered and a posted copy has 4 ordered and shipped. With 10 shipped, the line
  // itself becomes the posted one.
  void LineStatus(const PostingLine& read) {
    const InvoiceDetailRecord& line = read.record;
    const bool itemLine = IsItemLineType(line.lineType);
    // Quantities are compared as the bookkeeper reads them: to five decimals.
    const double remaining = RoundToPlaces(line.ordered - line.shipped, 5);
    LineChange change;
    change.position = read.position;
    // Taken before the status changes, because the status is the first character of the key: the
    // old key is C001042 where the new one is P001042.
    change.oldKey1 = InvoiceDetailKey1Of(line);
    InvoiceDetailRecord posted = line;
    posted.status = kPostedInvoice;
    posted.ordered = line.shipped;
    posted.shipped = line.shipped;
    posted.amount = line.amount;
    // A return has a negative shipped quantity and must not leave a remainder, although ordered
    // minus shipped could be positive.
    if (itemLine && line.shipped >= 0 && remaining > kShippedInFull) {
      backorder_ = true;
      change.kind = LineChange::Kind::Remainder;
      change.record = line;
      change.record.status = kCurrentInvoice;
      change.record.ordered = remaining;
      change.record.shipped = 0;
      change.record.amount = 0;
      // With nothing shipped the whole line stays open, and there is no posted copy and no reason
      // yet for a posted header.
      if (line.shipped != 0) {
        change.posted = posted;
        anyPosted_ = true;
      }
    } else if (itemLine && line.shipped == 0) {
      // Nothing shipped and nothing left to ship: the line goes with its invoice.
      change.kind = LineChange::Kind::Remove;
      change.record = line;
    } else {
      change.kind = LineChange::Kind::Rekey;
      change.record = posted;
      anyPosted_ = true;
    }
    plan_.lines.push_back(change);
  }

  // ---- The customer, the receivables transactions and the sales tax ----
  void Receivables() {
    const InvoiceHeaderRecord& h = in_.header;
    // The sums are rounded once, after all lines are added.
    plan_.invoiceTotal = RoundMoney(total_);
    plan_.payments = RoundMoney(payments_);
    plan_.serviceCharges = RoundMoney(serviceCharges_);
    plan_.taxableSales = RoundMoney(taxable_);
    plan_.nonTaxableSales = RoundMoney(nonTaxable_);
    for (size_t k = 0; k < 3; ++k) plan_.taxes[k] = RoundMoney(taxes_[k]);
    // Without a total, payments or charges, neither the customer nor the tax record is read, and
    // the plan holds no customer.
    if (plan_.invoiceTotal == 0 && plan_.payments == 0 && plan_.serviceCharges == 0) return;
    // The total already contains payments and charges, so both are taken back out to get the sale.
    // Goods of 100, a payment of -30 and a charge of 5 give a total of 75, and 30 - 5 + 75 = 100
    // is billed.
    plan_.billed = RoundMoney(std::fabs(plan_.payments) - plan_.serviceCharges + plan_.invoiceTotal);

    const auto found = look_.customer ? look_.customer(h.customerId) : std::nullopt;
    if (!found) return Fail("Customer " + TrimTrailingBlanks(h.customerId) + " is not on file.");
    // The untouched copy is needed after the transactions are posted, when several customer fields
    // are worked out again from their old values.
    const CustomerRecord before = *found;
    CustomerRecord customer = before;
    const int16_t date = h.invoiceDate;
    const std::string reference =
        set_.updateJobCost && !TrimTrailingBlanks(h.jobNumber).empty() ? "INV!" + PadText(h.jobNumber, 6) : "Invoicing ";

    if (plan_.billed != 0) {
      // A billed amount below zero is not a sale: it becomes CR when the last line was a credit
      // and MC otherwise. The amount is posted as positive because the type carries the direction.
      TransactionRecord t = Transaction(plan_.billed > 0 ? "SA" : (lastType_ == "CR" ? "CR" : "MC"), reference);
      if (plan_.billed > 0 && !TermsDates(t)) return;
      Post(customer, t, std::fabs(plan_.billed));
    }
    // Each posting starts from the customer the previous one left, so the order sale, payment,
    // service charge affects the statistics.
    if (plan_.payments != 0) Post(customer, Transaction("PA", reference), std::fabs(plan_.payments));
    if (plan_.serviceCharges != 0) {
      TransactionRecord t = Transaction("SC", "Ser Charge");
      t.dueDate = date;
      t.discountDate = date;
      Post(customer, t, plan_.serviceCharges);
    }
    // Where invoice posting differs from a receivables posting (see the header).
    customer.balance = RoundMoney(before.balance + plan_.invoiceTotal);
    // The pending amount falls by the total stored in the header, not by the sum just taken from
    // the lines.
    customer.invoicesPending = RoundMoney(before.invoicesPending - h.invoiceTotal);
    customer.ageingCurrent =
        before.accountType != 'R' ? RoundMoney(before.ageingCurrent + plan_.invoiceTotal) : before.ageingCurrent;
    customer.serviceChargesAccumulated = RoundMoney(before.serviceChargesAccumulated + plan_.serviceCharges);
    plan_.customer = customer;

    if (plan_.taxableSales == 0 && plan_.nonTaxableSales == 0 && plan_.taxes[0] == 0 && plan_.taxes[1] == 0 &&
        plan_.taxes[2] == 0)
      return;
    const auto tax = look_.salesTax ? look_.salesTax(h.taxCode) : std::nullopt;
    if (!tax) return Fail("Sales-tax code " + TrimTrailingBlanks(h.taxCode) + " is not on file.");
    SalesTaxRecord t = *tax;
    const double T = plan_.taxableSales, N = plan_.nonTaxableSales;
    for (size_t k = 0; k < 3; ++k) {
      SalesTaxPart& part = t.parts[k];
      // The state part has no ceiling, and a ceiling of zero means none for the other two.
      const double maximum = k == kStateTax ? 0 : part.maximumTaxable;
      // Sales above the ceiling count as exempt. With 120 taxable, 10 non-taxable and a ceiling of
      // 100, taxable grows by 100 and exempt by 20 + 10 = 30.
      if (maximum > 0 && T > maximum) {
        part.taxableSales = RoundMoney(part.taxableSales + maximum);
        part.exemptSales = RoundMoney(part.exemptSales + (T - maximum) + N);
      } else {
        part.taxableSales = RoundMoney(part.taxableSales + T);
        part.exemptSales = RoundMoney(part.exemptSales + N);
      }
      // The tax collected is the sum of the invoice's own tax lines; it is not computed from the
      // sales here.
      part.taxCollected = RoundMoney(part.taxCollected + plan_.taxes[k]);
    }
    plan_.salesTax = t;
  }

  TransactionRecord Transaction(const std::string& type, const std::string& reference) const {
    const InvoiceHeaderRecord& h = in_.header;
    TransactionRecord t = NewTransactionRecord(h.customerId, h.invoiceNumber, type, set_.periodCode);
    t.date = h.invoiceDate;
    t.reference = PadText(reference, 10);
    t.productCode = ' ';
    return t;
  }

  // The discount and due dates and the discount percent of a sale.
  bool TermsDates(TransactionRecord& t) {
    const InvoiceHeaderRecord& h = in_.header;
    const int16_t date = h.invoiceDate;
    // The invoice date is the starting value, and it stays when the total is zero or the terms
    // code is unknown.
    t.dueDate = t.discountDate = date;
    t.discountPercent = 0;
    if (plan_.invoiceTotal == 0) return true;
    const int code = h.termsCode - '0';
    if (code < 1 || code > 5) {
      plan_.notes.push_back("Terms code \"" + std::string(1, h.termsCode) + "\" is not 1 to 5: the invoice date is " +
                            "the discount and due date.");
      return true;
    }
    // Codes 1 to 5 index tables that start at 0, so terms code 2 reads entry 1.
    const size_t k = static_cast<size_t>(code - 1);
    t.discountPercent = set_.termsDiscountPercent[k];
    if (code == 5) {
      // The two variables go in as days of the month and come back as dates, so copies are passed
      // and the settings stay as they are.
      int16_t discount = set_.termsDiscountDays[k], due = set_.termsDueDays[k];
      if (ComputeTermsDates(date, discount, set_.discountNextMonth, due, set_.dueNextMonth) == 0)
        plan_.notes.push_back("The day-of-month terms (code 5) are not valid: the sale has no due date.");
      t.discountDate = discount;
      t.dueDate = due;
      return true;
    }
    // The sums are made as int, because dates are held in 16 bits. Date 27400 plus 30 days is
    // 27430 and fits; 32760 plus 30 would not, and the invoice fails instead of wrapping.
    const int discount = date + set_.termsDiscountDays[k];
    const int due = date + set_.termsDueDays[k];
    if (discount > 32767 || due > 32767 || discount < -32767 || due < -32767) {
      Fail("The due date of this invoice lies beyond the last date the files can hold.");
      return false;
    }
    t.discountDate = static_cast<int16_t>(discount);
    t.dueDate = static_cast<int16_t>(due);
    return true;
  }

  // One transaction through the receivables posting rules: its record, and the
  // customer's balance and statistics moved by it.
  void Post(CustomerRecord& customer, const TransactionRecord& transaction, double amount) {
    // Only the customer and the transaction are taken from the receivables plan. Its distribution
    // and tax accounts are passed empty because the ledger entries were already made from the
    // lines.
    PostingEntry entry;
    entry.transaction = transaction;
    entry.netAmount = amount;
    entry.taxStatus = 'E';
    const PostingPlan p = PlanPosting(customer, entry, DistributionRecord{}, TaxAccounts{});
    customer = p.customer;
    TransactionRecord t = p.transaction;
    t.salesperson = PadText(in_.header.salesperson, 8);
    plan_.transactions.push_back(t);
  }

  // ---- The header ----
  void Headers() {
    const InvoiceHeaderRecord& h = in_.header;
    // A header is posted when at least one line was. An invoice with nothing shipped on it keeps
    // just its current header, as a backorder.
    if (anyPosted_) {
      InvoiceHeaderRecord posted = h;
      posted.status = kPostedInvoice;
      plan_.postedHeader = posted;
      plan_.overwritePostedHeader = in_.postedHeader.has_value();
    }
    // While a remainder is open the current header must stay, since the remaining lines belong to
    // it. Its amounts are cleared, as the shipped part was posted, and it counts as not printed.
    if (backorder_) {
      InvoiceHeaderRecord remainder = h;
      remainder.kind = kKindBackorder;
      remainder.printed = 'N';
      remainder.amounts = {0, 0, 0, 0};
      remainder.invoiceTotal = 0;
      plan_.remainder = remainder;
    } else {
      plan_.removeCurrentHeader = true;
    }
  }

  void Finish() {
    // Items are copied out last, so each appears once with the changes of all its lines, in the
    // order the invoice first used them.
    for (const std::string& key : itemOrder_) plan_.items.push_back(items_.at(key));
    for (const auto& [key, record] : costs_)
      if (costsChanged_.count(key)) plan_.costRecords.push_back(record);
  }

  const InvoiceToPost& in_;
  const PostingSettings& set_;
  const PostingLookups& look_;
  InvoicePostingPlan plan_;
  bool failed_ = false;
  std::map<std::string, InventoryItemRecord> items_;
  std::vector<std::string> itemOrder_;
  std::map<std::string, CostRecord> costs_;
  std::set<std::string> costsChanged_;
  std::set<std::string> unitsTaken_, unitsPut_;
  std::string lastType_;
  double total_ = 0, payments_ = 0, serviceCharges_ = 0, taxable_ = 0, nonTaxable_ = 0;
  std::array<double, 3> taxes_{};
  bool anyPosted_ = false;
  bool backorder_ = false;
};

}  // namespace

// Each label is 14 characters wide, and an unknown type gives 14 blanks, which keeps the ledger
// description at a fixed width.
std::string LineTypeLabel(const std::string& type) {
  if (OneOf(type, {"SA", "SS", "SN"})) return "Sale          ";
  if (OneOf(type, {"RE", "RS", "RN"})) return "Return        ";
  static const struct { const char* type; const char* label; } kLabels[] = {
      {"FR", "Freight       "}, {"CR", "Credit        "}, {"AD", "Adjustment    "}, {"PA", "Payment       "},
      {"MD", "Misc. Debit   "}, {"MC", "Misc. Credit  "}, {"CM", "Comment       "}, {"ST", "State Tax     "},
      {"CO", "County Tax    "}, {"CI", "City Tax      "}};
  for (const auto& l : kLabels)
    if (type == l.type) return l.label;
  return std::string(14, ' ');
}

// Ten characters of text, a blank and the 14-character label make 25. NAILS 10D 1 LB BOX on a sale
// becomes NAILS 10D, two blanks and Sale, padded to the end.
std::string GLDescription(const std::string& text, bool leftTrim, const std::string& lineType) {
  const std::string base = leftTrim ? LeftTrimmed(text) : text;
  return PadText(PadText(base + std::string(10, ' '), 10) + " " + LineTypeLabel(lineType), 25);
}

// A new planner is made for each call, so nothing carries over between invoices: stock changed by
// one plan is seen by the next only if the lookups return it.
InvoicePostingPlan PlanInvoicePosting(const InvoiceToPost& invoice, const PostingSettings& settings,
                                      const PostingLookups& lookups) {
  return Planner(invoice, settings, lookups).Run();
}

}  // namespace suite
