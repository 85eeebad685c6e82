// The invoice as the specific credits and the deletions show it; see invoice_summary.h.
#include "payables/owerun1/invoice_summary.h"

#include "payables/lib/ap_layouts.h"
#include "payables/lib/ap_numbers.h"
#include "payables/lib/ap_screen_engine.h"
#include "runtime/screen/screen.h"

namespace suite {
namespace {

// Shows an invoice together with its credits and payments, and returns the figures it worked out.
// The record is first converted into the shared edit values, where each distribution amount is
// then replaced by what remains after its credits. The activity figures go through a scratch
// record and a second screen, drawn beside the first. The order matters, because both screens pass
// through the same edit values.
constexpr int kSummaryMarkupLine = 20;
constexpr int kActivityMarkupLine = 22;

// The invoice's lines before its distribution.
constexpr std::string_view kSummaryHead =
    "3,\"Date\",3,47,8,,000\n"
    "3,\"Entry Date\",5,16,8,,000\n"
    "6,\"Due Date\",6,16,8,,000\n"
    "8,\"Discount Date\",7,16,8,,000\n"
    "5,\"Amount\",6,26,11,,000\n"
    "7,\"Discount\",7,26,11,,000\n"
    "30,\"Comment\",12,16,22,,000\n";

// The leading numbers 1 to 5 are the fields that ShowInvoiceSummary sets in the scratch record, so
// the layout passed by the caller must hold them in this order.
const std::string_view kActivityScreenDefinition =
    "1,\"Credit Count\",8,20,3,,000\n"
    "2,\"Credits\",8,26,11,,000\n"
    "3,\"Payment Count\",9,20,3,,000\n"
    "4,\"Payments\",9,26,11,,000\n"
    "5,\"Net Invoice\",10,26,11,,000\n"
    "0,0,0,0,0,,000\n";

// Sets no labels and no checks, which is enough for forms that are only displayed.
PayablesForm ShownForm(int slot, int screen, int start, int markupLine) {
  PayablesForm form;
  form.slot = slot;
  form.screen = screen;
  form.start = start;
  form.markupLine = markupLine;
  return form;
}

}  // namespace

const std::string_view kActivityLayout = "3,N,11,Q,3,N,11,Q,11,Q,0,0";

// Labels are matched to fields by row: the middle ones cover rows 7 to 13, so `top` must bring
// Discount Date to row 7. Distribution number 8 is left to `bottom`.
std::vector<std::string> SummaryLabels(std::vector<std::string> top, const std::vector<std::string>& bottom) {
  static const std::vector<std::string> middle = {
      "Discount Date:[S24]1.[R]", "Credits......:[S24]2.[R]", "Payments.....:[S24]3.[R]",
      "Net Invoice..:[S24]4.[R]", "[S38]5.[R]",               "Comment......:[S24]6.[R]",
      "[S38]7.[R]"};
  top.insert(top.end(), middle.begin(), middle.end());
  top.insert(top.end(), bottom.begin(), bottom.end());
  return top;
}

std::string DistributionLinesDefinition() {
  std::string d;
  for (int k = 1; k <= kDistributionLines; ++k) {
    const std::string row = std::to_string(6 + k);
    d += std::to_string(8 + k) + ",\"Account " + std::to_string(k) + "\"," + row + ",43,6,,000\n";
    d += std::to_string(16 + k) + ",\"Amount " + std::to_string(k) + "\"," + row + ",52,11,,000\n";
  }
  return d;
}

void LoadInvoiceSummaryScreens(std::string_view screenOnlyLayout) {
  ReadRecordLayout(kScreenOnlySlot, screenOnlyLayout);
  // Neither part carries the closing row of zeros, so it is added once at the end.
  LoadScreenDefinition(kInvoiceSlot, kSummaryScreen, kSummaryMarkupLine,
                       std::string(kSummaryHead) + DistributionLinesDefinition() + "0,0,0,0,0,,000\n");
  LoadScreenDefinition(kScreenOnlySlot, kActivityScreen, kActivityMarkupLine, kActivityScreenDefinition);
}

InvoiceSummary ShowInvoiceSummary(const std::vector<std::string>& labels, std::string_view screenOnlyLayout,
                                  const std::string& invoice, int32_t position) {
  LoadInvoiceSummaryScreens(screenOnlyLayout);
  auto& v = PayablesEditValues();
  PayablesForm summary = ShownForm(kInvoiceSlot, kSummaryScreen, 1, kSummaryMarkupLine);
  summary.labels = labels;
  ShowFormLabels(summary);
  FieldToText(kInvoiceSlot, invoice, 1, kSummaryScreen);

  InvoiceSummary out;
  // The accounts are read after FieldToText has filled the edit values and before the activity is
  // summarized, which takes them as input.
  for (int j = 0; j < kDistributionLines; ++j)
    out.accounts[static_cast<size_t>(j)] = v.ScreenNumbers[static_cast<size_t>(SummaryAccountLine(j))];
  out.distributionTotal = SumDistribution(invoice);
  out.activity = SummarizeInvoiceActivity(position, &out.accounts);
  // The activity is added with its own sign: a total of 500.00 and a net activity of -120.00 give
  // 380.00.
  out.net = RoundCents(out.distributionTotal) + RoundCents(out.activity.net);
  double shownTotal = 0;
  for (int j = 0; j < kDistributionLines; ++j) {
    // A reference into the edit values, so ShowFormFields displays the remaining amount while the
    // invoice record stays as it was. A line of 100.00 with credits of -40.00 shows 60.00.
    double& amount = v.ScreenNumbers[static_cast<size_t>(SummaryAmountLine(j))];
    amount = RoundCents(amount + out.activity.lineCredits[static_cast<size_t>(j)]);
    out.remaining[static_cast<size_t>(j)] = amount;
    shownTotal += amount;
  }
  shownTotal = RoundCents(shownTotal);
  ShowFormFields(summary);
  InputField("[H]<Q165211!", {shownTotal});

  std::string activity = ClearRecordFields(kScreenOnlySlot);
  SetFieldNumber(kScreenOnlySlot, 1, out.activity.creditCount, activity);
  SetFieldNumber(kScreenOnlySlot, 2, out.activity.credits, activity);
  SetFieldNumber(kScreenOnlySlot, 3, out.activity.paymentCount, activity);
  SetFieldNumber(kScreenOnlySlot, 4, out.activity.payments, activity);
  SetFieldNumber(kScreenOnlySlot, 5, out.net, activity);
  FieldToText(kScreenOnlySlot, activity, kActivityStart, kActivityScreen);
  // The start must equal the one given to FieldToText just before. No labels are needed, as the
  // summary form has already drawn them.
  ShowFormFields(ShownForm(kScreenOnlySlot, kActivityScreen, kActivityStart, kActivityMarkupLine));
  return out;
}

}  // namespace suite
