// Depreciation benchmark: times CalculateDepreciation for a full 50-year schedule and
// ProposeSwitchYear for one asset (the search of asset maintenance; the schedule without
// a switch is the same for every candidate year, so it costs one schedule per candidate
// plus one). Prints the figures; asserts nothing. Short runs when CI=true.
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "assets/lib/depreciation.h"
#include "runtime/core/dates.h"
#include "runtime/core/money.h"

namespace {

template <class F>
double MicrosecondsPerCall(int calls, F&& f) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < calls; ++i) f();
  const auto end = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::micro>(end - start).count() / calls;
}

suite::DepreciationInput Asset(int method, int lifeTimesTen, int book) {
  suite::DepreciationInput in;
  in.book = book;
  in.propertyType = suite::kPersonal;
  in.acquisitionDate = *suite::DayNumberFromCivil({1990, 3, 15});
  suite::AssetBook b;
  b.method = method;
  b.lifeTimesTen = static_cast<int16_t>(lifeTimesTen);
  b.originalCost = 123456.78;
  in.books = {b, b, b};
  in.convention = '3';
  in.firstAccountingYear = 1980;
  return in;
}

}  // namespace

int main() {
  const char* ci = std::getenv("CI");
  const int calls = (ci && std::strcmp(ci, "true") == 0) ? 2000 : 200000;
  volatile double sink = 0;

  // 50 years of straight line on the financial book (whole-year convention: 50 entries).
  const auto fifty = Asset(1, 500, suite::kFinancialBook);
  const double schedule = MicrosecondsPerCall(calls, [&] { sink = sink + suite::CalculateDepreciation(fifty).total; });
  std::printf("full 50-year schedule (straight line): %.3f us per call (%d entries)\n", schedule,
              suite::CalculateDepreciation(fifty).years);

  // 50 years of 150% declining balance with a switch (the longest DB life allowed).
  const auto db50 = Asset(7, 500, suite::kFinancialBook);
  const double dbSchedule = MicrosecondsPerCall(calls, [&] { sink = sink + suite::CalculateDepreciation(db50).total; });
  std::printf("full 50-year schedule (150%% DB): %.3f us per call\n", dbSchedule);

  // The 50-year 150% DB schedule against a plain loop that computes the same amounts
  // (first year a whole year's 1.5 / 50 of the basis, then 1.5 / 50 of what is left,
  // each rounded to the cent through the suite's rounding), to see what the engine's
  // own work costs beside the arithmetic. The figures are only compared when both give
  // the same 50 amounts.
  const double basis = db50.books[suite::kFinancialBook].originalCost;
  std::array<double, suite::kScheduleYears> plain{};
  auto plainLoop = [&] {
    int64_t totalCents = 0;
    for (int k = 0; k < suite::kScheduleYears; ++k) {
      const double total = static_cast<double>(totalCents) / 100;
      const double amount = suite::RoundMoney((basis - total) / 50 * 1.5);
      plain[static_cast<size_t>(k)] = amount;
      totalCents += std::llround(amount * 100);
    }
    return static_cast<double>(totalCents) / 100;
  };
  plainLoop();
  const suite::DepreciationResult engine = suite::CalculateDepreciation(db50);
  bool same = engine.years == suite::kScheduleYears;
  for (int k = 0; k < suite::kScheduleYears && same; ++k)
    same = plain[static_cast<size_t>(k)] == engine.schedule[static_cast<size_t>(k)];
  const double loop = MicrosecondsPerCall(calls, [&] { sink = sink + plainLoop(); });
  std::printf("plain loop, same 50 years of 150%% DB: %.3f us per call; engine / loop = %.2f%s\n", loop,
              dbSchedule / loop, same ? "" : " (THE AMOUNTS DIFFER)");

  // The switch search of one asset: a 20-year 150% DB MACRS asset on the tax book, and
  // the 50-year DB asset (up to 51 candidate years, one schedule each).
  const auto macrs20 = Asset(7, 200, suite::kTaxBook);
  const int searches = calls / 20;
  const double search20 = MicrosecondsPerCall(searches, [&] { sink = sink + suite::ProposeSwitchYear(macrs20); });
  std::printf("switch search, 20-year 150%% DB MACRS: %.3f us per asset (switch %d)\n", search20,
              suite::ProposeSwitchYear(macrs20));
  const double search50 = MicrosecondsPerCall(searches, [&] { sink = sink + suite::ProposeSwitchYear(db50); });
  std::printf("switch search, 50-year 150%% DB: %.3f us per asset (switch %d)\n", search50,
              suite::ProposeSwitchYear(db50));
  return sink < 0 ? 1 : 0;
}
