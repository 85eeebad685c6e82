// The starting tax file generator; see tax_file_generator.h and the notes of
// starting-tax-file.txt for what each entry means.
#include "payroll/data/tax_file_generator.h"

#include <cstdlib>
#include <map>
#include <sstream>

#include "payroll/lib/packed_amount.h"
#include "payroll/lib/tax_records.h"
#include "runtime/core/money.h"

namespace suite {
namespace {

// Turns the readable source text into the fixed-length records of a payroll tax file. BuildTaxFile
// splits the text into words line by line and ParseLine stores each entry in one Source; Check
// runs after the last line, because entries may come in any order. The records start blank and are
// then filled from that Source, with the bracket tables worked out by StandardSchedule.
// CheckboxSchedule derives the halved schedule and takes no part in this path. The first problem
// found ends the build with no file and the reason in fault.
struct FilingStatus {
  char letter = ' ';
  double line1g = 0;
  double standardDeduction = 0;
  std::array<double, 6> bounds{};
};

// A repeated figure or flag entry replaces the earlier value, while filing statuses, operations
// and federal tables accumulate. The bases 1 and -1 stand when a program line gives none.
struct Source {
  int year = 0;
  std::map<std::string, double> figures;
  std::map<std::string, std::string> flags;
  std::array<double, 7> rates{};
  bool haveRates = false;
  std::vector<FilingStatus> statuses;
  std::vector<OperationEntry> operations;
  std::string federalStatuses, federalFormula, ficaFormula;
  double federalBase = 1, ficaBase = -1;
  std::vector<double> federalTables;
};

// The whole word must be a number: strtod stops at the first character it cannot use, so "5x"
// leaves end on the x and fails. An empty word is refused first, since end would already sit on
// the terminator.
bool ToNumber(const std::string& text, double& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return end && *end == '\0';
}

// Parses one entry; an empty result is success.
std::string ParseLine(const std::vector<std::string>& w, Source& s) {
  // BuildTaxFile skips lines without words, so w[0] exists.
  const std::string& key = w[0];
  const auto number = [&](size_t i, double& out) { return i < w.size() && ToNumber(w[i], out); };
  static const char* kFigures[] = {"social-security-rate", "social-security-wage-base", "medicare-rate",
                                   "medicare-wage-base", "additional-medicare-rate",
                                   "additional-medicare-threshold", "unemployment-rate", "unemployment-wage-base",
                                   "minimum-wage"};
  static const char* kFlags[] = {"federal-taxable-earnings", "fica-taxable-earnings", "unemployment-taxable-earnings",
                                 "eic-taxable-earnings"};
  if (key == "year") {
    double y = 0;
    if (w.size() != 2 || !number(1, y) || y < 1990 || y > 2100) return "year needs one number, 1990-2100";
    s.year = static_cast<int>(y);
    return {};
  }
  for (const char* f : kFigures) {
    if (key == f) {
      double v = 0;
      if (w.size() != 2 || !number(1, v)) return key + " needs one amount";
      s.figures[key] = v;
      return {};
    }
  }
  for (const char* f : kFlags) {
    if (key == f) {
      if (w.size() != 2 || w[1].size() != 4 || w[1].find_first_not_of("YN") != std::string::npos)
        return key + " needs four Y/N characters";
      s.flags[key] = w[1];
      return {};
    }
  }
  if (key == "withholding-rates") {
    // The key and seven percents, one more than a status has bounds, because six bounds separate
    // seven brackets.
    if (w.size() != 8) return "withholding-rates needs seven percents";
    for (size_t i = 0; i < 7; ++i)
      if (!number(i + 1, s.rates[i])) return "withholding-rates needs seven percents";
    s.haveRates = true;
    return {};
  }
  if (key == "filing-status") {
    FilingStatus f;
    if (w.size() != 10 || w[1].size() != 1 || !number(2, f.line1g) || !number(3, f.standardDeduction))
      return "filing-status needs a letter, line 1g, the standard deduction and six bracket bounds";
    f.letter = w[1][0];
    for (size_t i = 0; i < 6; ++i)
      if (!number(i + 4, f.bounds[i])) return "filing-status needs six bracket bounds";
    s.statuses.push_back(f);
    return {};
  }
  if (key == "operation") {
    double op = 0;
    if (w.size() != 4 || w[1].size() != 1 || !number(2, op) || op < 1 || op > 14)
      return "operation needs a character, an operation 1-14 and four operand letters";
    const std::optional<int> mode = OperandModeOf(w[3]);
    if (!mode) return "operation operands are four of 0, 1, L, S";
    if (s.operations.size() == static_cast<size_t>(kOperationEntries)) return "more than 48 operations";
    s.operations.push_back({w[1][0], static_cast<int>(op), *mode});
    return {};
  }
  if (key == "federal-program" || key == "fica-program") {
    const bool federal = key == "federal-program";
    // Each ++i below steps over the value of the part just read. A statuses, base or formula with
    // nothing after it fails its test and is reported as an unknown part.
    for (size_t i = 1; i < w.size(); ++i) {
      const std::string& k = w[i];
      if (k == "statuses" && federal && i + 1 < w.size()) {
        s.federalStatuses = w[++i];
      } else if (k == "base" && i + 1 < w.size()) {
        double b = 0;
        if (!number(++i, b)) return key + ": base needs a number";
        (federal ? s.federalBase : s.ficaBase) = b;
      } else if (k == "formula" && i + 1 < w.size()) {
        (federal ? s.federalFormula : s.ficaFormula) = w[++i];
      } else if (k == "tables" && federal) {
        // Takes the rest of the line, so tables must be the last part: a base after it would be
        // read as a bad table number.
        while (i + 1 < w.size()) {
          double t = 0;
          if (!number(++i, t) || t < 0 || t > kLastBracketTable) return key + ": tables are numbers 0-160";
          s.federalTables.push_back(t);
        }
      } else {
        return key + ": unknown part \"" + k + "\"";
      }
    }
    return {};
  }
  return "unknown entry \"" + key + "\"";
}

std::string Check(const Source& s) {
  if (s.year < 1990 || s.year > 2100) return "the year is missing";
  if (!s.haveRates) return "withholding-rates are missing";
  // Only these five figures are required; the others read as 0 through Figure when absent.
  for (const char* f : {"social-security-rate", "social-security-wage-base", "medicare-rate", "unemployment-rate",
                        "unemployment-wage-base"})
    if (!s.figures.count(f)) return std::string(f) + " is missing";
  if (s.federalStatuses.empty() || s.federalStatuses.size() > 4) return "the federal program needs 1-4 statuses";
  // Tables pair with statuses by position: with statuses "SM" and tables 150 152, S uses 150 and M
  // uses 152.
  if (s.federalTables.size() != s.federalStatuses.size()) return "the federal program needs one table per status";
  if (s.federalFormula.size() > static_cast<size_t>(kFederalProgram.formulaMax))
    return "the federal formula is longer than " + std::to_string(kFederalProgram.formulaMax) + " characters";
  if (s.ficaFormula.size() > static_cast<size_t>(kFicaProgram.formulaMax))
    return "the FICA formula is longer than " + std::to_string(kFicaProgram.formulaMax) + " characters";
  // BuildTaxFile dereferences the status it finds for each letter, so a letter without an entry
  // has to be refused here.
  for (size_t i = 0; i < s.federalStatuses.size(); ++i) {
    bool found = false;
    for (const auto& f : s.statuses) found = found || f.letter == s.federalStatuses[i];
    if (!found) return std::string("no filing-status for status ") + s.federalStatuses[i];
  }
  return {};
}

double Figure(const Source& s, const char* name) {
  const auto it = s.figures.find(name);
  return it == s.figures.end() ? 0.0 : it->second;
}

// An absent entry gives four N, the same length as a given one, so the record keeps its layout
// when the flags replace four bytes.
std::string Flags(const Source& s, const char* name) {
  const auto it = s.flags.find(name);
  return it == s.flags.end() ? "NNNN" : it->second;
}

}  // namespace

std::vector<ScheduleRow> StandardSchedule(double standardDeduction, double line1g,
                                          const std::array<double, 6>& bracketBounds,
                                          const std::array<double, 7>& ratesPercent) {
  const double start = standardDeduction - line1g;
  std::vector<ScheduleRow> rows{{0, 0, 0}, {start, 0, ratesPercent[0]}};
  double tentative = 0, lower = 0;
  for (size_t i = 0; i < 6; ++i) {
    tentative = RoundMoney(tentative + (bracketBounds[i] - lower) * ratesPercent[i] / 100.0);
    lower = bracketBounds[i];
    rows.push_back({start + bracketBounds[i], tentative, ratesPercent[i + 1]});
  }
  return rows;
}

std::vector<ScheduleRow> CheckboxSchedule(double standardDeduction, const std::array<double, 6>& bracketBounds,
                                          const std::array<double, 7>& ratesPercent) {
  const std::vector<ScheduleRow> standard = StandardSchedule(standardDeduction, 0, bracketBounds, ratesPercent);
  const double half = standardDeduction / 2;
  std::vector<ScheduleRow> rows{{0, 0, 0}, {half, 0, ratesPercent[0]}};
  for (size_t i = 0; i < 6; ++i)
    rows.push_back({RoundToPlaces(half + bracketBounds[i] / 2, 0), RoundMoney(standard[i + 2].tentative / 2),
                    ratesPercent[i + 1]});
  return rows;
}

std::function<bool(int number, std::string& record)> StartingTaxFileReader(const StartingTaxFile& file) {
  // Holds a reference to the file, not a copy. A number outside the file returns false and leaves
  // record as it was.
  return [&file](int n, std::string& record) {
    if (n < 1 || n > static_cast<int>(file.records.size())) return false;
    record = file.records[static_cast<size_t>(n - 1)];
    return true;
  };
}

std::optional<StartingTaxFile> BuildTaxFile(std::string_view text, std::string& fault) {
  Source s;
  std::istringstream lines{std::string(text)};
  std::string line;
  // Blank and comment lines are counted too, so the number in a fault matches the line of the
  // text.
  for (int number = 1; std::getline(lines, line); ++number) {
    const size_t hash = line.find('#');
    if (hash != std::string::npos) line.resize(hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (w.empty()) continue;
    const std::string problem = ParseLine(w, s);
    if (!problem.empty()) {
      fault = "line " + std::to_string(number) + ": " + problem;
      return std::nullopt;
    }
  }
  if (const std::string problem = Check(s); !problem.empty()) {
    fault = problem;
    return std::nullopt;
  }

  StartingTaxFile file;
  file.year = s.year;
  file.records.assign(kTaxFileRecords, std::string(kTaxRecordLength, ' '));
  const auto record = [&](int n) -> std::string& { return file.records[static_cast<size_t>(n - 1)]; };
  for (int code = kFirstTaxCode; code <= kLastTaxCode; ++code) record(code) = EmptyTaxCodeRecord();
  std::string version = "FEDERAL TAX YEAR " + std::to_string(s.year);
  // Brought to the field's exact length, so the replacement below does not change the record's
  // length.
  version.resize(kVersionLength, ' ');
  record(kVersionRecord).replace(kVersionPosition - 1, kVersionLength, version);

  // Record 2: six deductions, none named yet; record 3: no abbreviations.
  DeductionDefinitions deductions;
  deductions.kind.fill(' ');
  PutDeductionDefinitions(deductions, record(kDeductionRecord));
  record(kAbbreviationRecord)[1] = '\0';

  // Record 4: the federal figures and the three built-in programs.
  std::string& federal = record(kFederalRecord);
  FederalTaxFigures figures;
  // The four rates go in multiplied by 100, so 6.2 in the source is packed as 620; wage bases, the
  // threshold and the minimum wage go in as given.
  figures.socialSecurityRate = Figure(s, "social-security-rate") * 100;
  figures.unemploymentRate = Figure(s, "unemployment-rate") * 100;
  figures.unemploymentWageLimit = Figure(s, "unemployment-wage-base");
  figures.minimumWage = Figure(s, "minimum-wage");
  figures.socialSecurityWageBase = Figure(s, "social-security-wage-base");
  figures.medicareWageBase = Figure(s, "medicare-wage-base");
  figures.medicareRate = Figure(s, "medicare-rate") * 100;
  figures.additionalMedicareRate = Figure(s, "additional-medicare-rate") * 100;
  figures.additionalMedicareThreshold = Figure(s, "additional-medicare-threshold");
  FederalTaxFiguresLayout().Pack(figures, federal);
  std::string ficaFlags = Flags(s, "fica-taxable-earnings");
  federal.replace(21, 4, Flags(s, "unemployment-taxable-earnings"));
  PutTaxProgram({"", "", {}, Flags(s, "eic-taxable-earnings")}, kEicProgram, federal);
  PutTaxProgram({"", s.ficaFormula, {s.ficaBase, figures.socialSecurityWageBase}, ficaFlags}, kFicaProgram, federal);
  // The base comes first, then the tables in the order of the statuses, so the table of status i
  // is amount i + 1.
  std::vector<double> federalList{s.federalBase};
  federalList.insert(federalList.end(), s.federalTables.begin(), s.federalTables.end());
  if (federalList.size() > static_cast<size_t>(kFederalProgram.listMax)) {
    fault = "the federal program has more amounts than its record holds";
    return std::nullopt;
  }
  PutTaxProgram({s.federalStatuses, s.federalFormula, federalList, Flags(s, "federal-taxable-earnings")},
                kFederalProgram, federal);

  // Bracket tables: each status's schedule on the annual wage before line 1g, from the
  // top bracket down to a zero threshold.
  for (size_t i = 0; i < s.federalStatuses.size(); ++i) {
    const FilingStatus* f = nullptr;
    // There is no break, so the last entry of a repeated letter wins. Check has made sure that f
    // is set.
    for (const auto& candidate : s.statuses)
      if (candidate.letter == s.federalStatuses[i]) f = &candidate;
    const auto rows = StandardSchedule(f->standardDeduction, f->line1g, f->bounds, s.rates);
    std::vector<BracketEntry> entries;
    for (size_t r = rows.size() - 1; r >= 1; --r)
      entries.push_back({rows[r].atLeast + f->line1g, rows[r].ratePercent * 100, rows[r].tentative});
    entries.push_back({0, 0, 0});
    // The tax-code transfer copies the federal tables, records 311-321, whole: a
    // federal schedule anywhere else would stay behind at the next year's update.
    const int table = static_cast<int>(s.federalTables[i]);
    // ParseLine lets through any table from 0 to the last one; the narrower federal range is
    // enforced here, before the record is written.
    if (!IsBracketTable(table) || kBracketTableBase + table < kFirstFederalTableRecord) {
      fault = "federal bracket table " + std::to_string(table) + " is not one of 150 and 152-160 (records 311-321)";
      return std::nullopt;
    }
    PutBracketTable(entries, true, record(kBracketTableBase + table));
  }

  // Operations keep the order of their source lines, and a source without any is accepted.
  PutOperationTable(s.operations, record(kOperationTableRecord));
  return file;
}

}  // namespace suite
