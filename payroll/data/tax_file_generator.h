// The generator of the starting payroll tax file: reads the readable source
// (starting-tax-file.txt, built into the library) and writes the 321 records of
// 192 bytes that a company's PRTAX.D holds; record 1 names the tax year.
//
// Invariants:
// - Every figure of the file comes from the source text; nothing here is a year's
//   figure. A source line the generator does not understand is refused with its
//   line number, never skipped.
// - Tax-code records that are not defined are the empty tax-code record of the
//   tax-code transfer (EmptyTaxCodeRecord): byte 0 at position 1, so no code (not
//   even code 32, whose character is a blank) reads as defined.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace suite {

// One row of a Pub. 15-T annual percentage-method schedule: from `atLeast` the
// tentative amount plus `ratePercent` of the excess over `atLeast`.
struct ScheduleRow {
  double atLeast = 0;
  double tentative = 0;
  double ratePercent = 0;
  bool operator==(const ScheduleRow&) const = default;
};

// The STANDARD schedule: zero up to S = standard deduction - line 1g, then the
// brackets from S with the tax at each lower bound as the tentative amount.
std::vector<ScheduleRow> StandardSchedule(double standardDeduction, double line1g,
                                          const std::array<double, 6>& bracketBounds,
                                          const std::array<double, 7>& ratesPercent);
// The Form W-4 Step 2 checkbox schedule: zero up to half the standard deduction,
// half-brackets rounded half up to dollars, half the STANDARD tentative amounts.
std::vector<ScheduleRow> CheckboxSchedule(double standardDeduction, const std::array<double, 6>& bracketBounds,
                                          const std::array<double, 7>& ratesPercent);

struct StartingTaxFile {
  int year = 0;
  std::vector<std::string> records;  // record n at index n - 1, kTaxFileRecords of them
};

// Reads the records of a built file by number (the tax engine's reader); the file
// must outlive the reader.
std::function<bool(int number, std::string& record)> StartingTaxFileReader(const StartingTaxFile& file);

// The tax file of `source`; nothing and the reason (with its line) in `fault`.
std::optional<StartingTaxFile> BuildTaxFile(std::string_view source, std::string& fault);

// The source text shipped with this build.
std::string_view StartingTaxFileSource();

}  // namespace suite
