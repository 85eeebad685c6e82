// The invoice as the specific credits and the deletions show it: screen 1 of the
// invoice layout (its dates, amount, discount, comment and distribution, shown only;
// each distribution amount lowered by the specific credits already applied to its
// account) with their total, and screen 2 of the screen-only layout (credits, payments
// and the net left on the invoice).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "payables/lib/ap_activity.h"

namespace suite {

inline constexpr int kSummaryScreen = 1;
inline constexpr int kActivityScreen = 2;
inline constexpr int kActivityStart = 24;  // edit values of screen 2 (screen 1 takes 1-23)

// Lines of the summary screen: 1 the date, 2 the date again (beside "Entry Date"), 3 the
// due date, 4 the discount date, 5 the amount, 6 the discount, 7 the comment, then the
// account of distribution line j (0-7) at 8 + 2j and its amount at 9 + 2j.
inline constexpr int kSummaryAmountLine = 5;
inline constexpr int kSummaryDiscountLine = 6;
inline constexpr int SummaryAccountLine(int j) { return 8 + 2 * j; }
inline constexpr int SummaryAmountLine(int j) { return 9 + 2 * j; }

// The labels both showings share: from "Discount Date" to distribution line 7 (their
// markup lines 3 to 9); each function adds the lines above and below.
std::vector<std::string> SummaryLabels(std::vector<std::string> top, const std::vector<std::string>& bottom);

// The eight distribution lines of an invoice's record as a shown-only screen shows
// them: the account of line k (field 8 + k) at row 6 + k, column 43, and its amount
// (field 16 + k) at column 52; definition lines without the end line.
std::string DistributionLinesDefinition();

// The screen-only layout's first five fields (credit count, credits, payment count,
// payments, net invoice), as the deletions load it.
extern const std::string_view kActivityLayout;

// Loads the two screens, and `screenOnlyLayout` (which begins with the activity's five
// fields) into the layout table's slot 0. Called before each showing: the job-cost window
// uses slot 0 and screen 3 for its own lines.
void LoadInvoiceSummaryScreens(std::string_view screenOnlyLayout);

struct InvoiceSummary {
  double distributionTotal = 0;  // the invoice's distribution, as entered
  InvoiceActivity activity;
  double net = 0;                // what is left on the invoice
  std::array<double, 8> accounts{};
  std::array<double, 8> remaining{};  // each line's amount less the credits on its account
};

// Shows `labels`, the invoice at `position` and its activity.
InvoiceSummary ShowInvoiceSummary(const std::vector<std::string>& labels, std::string_view screenOnlyLayout,
                                  const std::string& invoice, int32_t position);

}  // namespace suite
