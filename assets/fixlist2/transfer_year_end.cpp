// The year-end update (TransferYearEndToGL in year-end mode): every asset's books
// brought to the fiscal year end, the G/L transfer control report of the rest of the
// year for the book of the ledger, and the switch of the options record to the next
// depreciation year.
//
// Crash safety: nothing is written before the READY question. Each asset is one unit
// of work (its record and the header's totals, under the asset's lock and the totals'
// lock on the options record); the switch (options record and the header's Section
// 179 total of the new year) is one more unit and the last write, made only when every
// asset was written and the report went out. A run stopped anywhere before it leaves
// the old year current; because each asset's plan is idempotent (see
// year_end_update.h) the run can simply be made again.
#include <set>

#include "assets/fixlist2/fixlist2.h"
#include "assets/fixlist2/schedule_report.h"
#include "assets/lib/asset_rules.h"
#include "assets/lib/fa_menu.h"
#include "assets/lib/fa_report_format.h"
#include "assets/lib/fa_screen.h"
#include "assets/lib/fa_shared.h"
#include "assets/lib/year_end_update.h"
#include "common/frame/module_frame.h"
#include "common/records/data_names.h"
#include "common/records/suite_records.h"
#include "runtime/core/dates.h"
#include "runtime/core/money.h"
#include "runtime/core/text.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record_steps.h"
#include "runtime/files/unit_of_work.h"
#include "runtime/program/program_variables.h"
#include "runtime/reports/report_output.h"
#include "runtime/screen/screen.h"

namespace suite {
namespace {

constexpr int kTransferReport = 15;  // the printer assignment of the G/L transfer report
constexpr int kCancelled = 400;
constexpr int16_t kAssetLock = 1;
constexpr int16_t kTotalsLock = 3;  // the options record "FA": the guard of the header's totals
constexpr const char* kAmount = "########.##-";

using fixlist2::SchedulePage;

struct OnFile {
  int32_t position = 0;
  AssetRecord asset;
};

std::string OptionsText(const std::string& tail) {
  return "Fixed Assets Options File For " + ProgramShared().CompanyCode + tail;
}

// The options record "FA" locked (lock 3) and read; false with the message shown.
bool LockOptionsRecord(std::string& bytes) {
  auto& s = Shared();
  const int16_t slot = FaShared().OptionsSlot;
  if (!SeekExactKey(slot, 1, "FA")) {
    ShowFaMessage("", OptionsText(SharedModuleConstants().NotFoundText));
    return false;
  }
  int16_t granted = 0;
  LockRecord(kTotalsLock, granted);
  if (granted != -1) {
    ShowFaMessage("", OptionsText(SharedModuleConstants().InUseText));
    return false;
  }
  s.FileSlot = slot;
  ReadRecord();
  if (s.FileStatus != kStatusOk) {
    UnlockRecord(kTotalsLock);
    ShowFaMessage("", OptionsText(SharedModuleConstants().NotFoundText));
    return false;
  }
  bytes = s.Files.RecordBuffer[static_cast<size_t>(slot)];
  return true;
}

int16_t AssetHandle() { return Shared().Files.FileHandle[static_cast<size_t>(FaShared().AssetSlot)]; }

// Writes one asset's plan with the header's totals as one unit, under the asset's lock;
// the record is read again under the lock and planned from what it holds. 0 when
// written (or nothing was to be written), kStatusLockHeld when another program holds
// the asset, else the failing status.
int16_t WriteAsset(OnFile& entry, const YearEndInputs& inputs, YearEndAsset& plan) {
  auto& s = Shared();
  const int16_t slot = FaShared().AssetSlot;
  const auto i = static_cast<size_t>(slot);
  s.FileSlot = slot;
  s.Files.RecordPosition[i] = entry.position;
  int16_t granted = 0;
  LockRecord(kAssetLock, granted);
  if (granted != -1) return kStatusLockHeld;
  s.FileSlot = slot;
  ReadRecord();
  if (s.FileStatus != kStatusOk) {
    const int16_t status = s.FileStatus;
    UnlockRecord(kAssetLock);
    return status;
  }
  const std::string bytes = s.Files.RecordBuffer[i];
  entry.asset = UnpackAssetRecord(bytes);
  plan = PlanYearEndAsset(entry.asset, inputs);
  int16_t status = kStatusOk;
  if (plan.Changed()) {
    UnitOfWork unit;
    std::string header;
    ReadHeaderRecord(AssetHandle(), header, status);
    if (status == kStatusOk) {
      std::string record = bytes;
      PackAssetRecord(plan.after, record);
      s.FileSlot = slot;
      s.Files.RecordPosition[i] = entry.position;
      s.Files.RecordBuffer[i] = record;
      RewriteRecord();
      status = s.FileStatus;
    }
    if (status == kStatusOk) {
      AssetFileHeader totals = AssetFileHeaderLayout().Unpack(header);
      UpdateHeaderTotals(totals, &plan.before, plan.after, inputs.period.year.year,
                         inputs.context.options->FiscalYearEndMonthNumber());
      RewriteHeaderRecord(AssetHandle(), AssetFileHeaderLayout().Pack(totals), status);
    }
    if (status == kStatusOk) status = unit.Commit();
  }
  UnlockRecord(kAssetLock);
  if (status == kStatusOk) entry.asset = plan.after;
  return status;
}

// The switch: the header's Section 179 total of the new year and the options record,
// one unit, the last write of the run.
int16_t WriteSwitch(const std::string& optionsBytes, const FixedAssetOptions& after,
                    const std::vector<AssetRecord>& assets) {
  auto& s = Shared();
  const int16_t slot = FaShared().OptionsSlot;
  int16_t status = kStatusOk;
  UnitOfWork unit;
  std::string header;
  ReadHeaderRecord(AssetHandle(), header, status);
  if (status != kStatusOk) return status;
  AssetFileHeader totals = AssetFileHeaderLayout().Unpack(header);
  HeaderTotalsAfterYearEnd(totals, assets, CurrentDepreciationYearOf(after), after.FiscalYearEndMonthNumber());
  RewriteHeaderRecord(AssetHandle(), AssetFileHeaderLayout().Pack(totals), status);
  if (status != kStatusOk) return status;
  if (!SeekExactKey(slot, 1, "FA")) return s.FileStatus == kStatusOk ? kStatusKeyNotFound : s.FileStatus;
  std::string bytes = optionsBytes;
  OptionsLayout().Pack(after, bytes);
  s.FileSlot = slot;
  s.Files.RecordBuffer[static_cast<size_t>(slot)] = bytes;
  RewriteRecord();
  if (s.FileStatus != kStatusOk) return s.FileStatus;
  return unit.Commit();
}

// ---- the control report ----------------------------------------------------------------------

std::vector<std::string> ControlHeadings(const UpdatePeriod& p) {
  return {"FROM " + DateToText(p.start) + " TO " + DateToText(p.end), "",
          "ASSET   ------------DEPRECIATION-------------  --------------------DEBIT DISTRIBUTION----------------------"
          "    CREDIT DISTRIBUTION",
          "CODE    BEG OF PER   ACCUMULATED  CURRENT EXP   ACCT ###%  AMOUNT    ACCT ###%  AMOUNT    ACCT ###%  "
          "AMOUNT       ACCT    AMOUNT"};
}

struct ControlTotals {
  double beginning = 0, accumulated = 0, expense = 0;
  void Add(const YearEndBook& b) {
    beginning = RoundMoney(beginning + b.beginning);
    accumulated = RoundMoney(accumulated + b.accumulated);
    expense = RoundMoney(expense + b.expense);
  }
};

void PlaceDepreciation(std::string& line, double beginning, double accumulated, double expense) {
  PlaceAt(line, 7, FaPicture(beginning, "#########.##"));
  PlaceAt(line, 20, FaPicture(accumulated, "#########.##"));
  PlaceAt(line, 33, FaPicture(expense, "#########.##-"));
}

void PrintControlTotals(SchedulePage& page, const std::string& label, const ControlTotals& t) {
  std::string amounts;
  PlaceDepreciation(amounts, t.beginning, t.accumulated, t.expense);
  PlaceAt(amounts, 119, FaPicture(-t.expense, "#########.##-"));
  page.Need(2);
  page.Line(label);
  page.Line(amounts);
}

void PrintAssetLines(SchedulePage& page, const YearEndAsset& plan, const YearEndBook& b, const AssetClass& k,
                     const FixedAssetOptions& options) {
  const AssetRecord& a = plan.before;
  std::string line;
  PlaceAt(line, 0, a.assetCode);
  PlaceDepreciation(line, b.beginning, b.accumulated, b.expense);
  const auto shares = DistributeExpense(b.expense, k, options.useDepartment == 'Y', a.glDepartment);
  for (size_t i = 0; i < shares.size(); ++i) {
    const int at = 47 + 21 * static_cast<int>(i);
    PlaceAt(line, at, shares[i].account);
    PlaceAt(line, at + 7, FaPicture(shares[i].percent, "###") + "%");
    PlaceAt(line, at + 11, FaPicture(shares[i].amount, "######.##-"));
  }
  PlaceAt(line, 112, PadText(k.accumulatedAccount, 6));
  PlaceAt(line, 119, FaPicture(-b.expense, "#########.##-"));
  page.Need(3);
  page.Line(line);
  if (b.userDifference)
    page.Line(" **ACCUM DEPRECIATION ENTERED BY USER " + FaPicture(b.stored, kAmount) +
              "  ACCUM DEPRECIATION CALCULATED BY SYSTEM " + FaPicture(b.beginning, kAmount) + "   DIFFERENCE " +
              FaPicture(b.stored - b.beginning, kAmount));
  if (b.disposed) {
    const std::string account = b.gainLoss < 0 ? k.lossAccount : k.gainAccount;
    page.Line(" **ASSET DISPOSED " + DateToText(a.dispositionDate) + "  GAIN/(LOSS) ACCT : " + PadText(account, 6) +
              "  AMOUNT : " + FaBracketedPicture(b.gainLoss, "#######.##"));
  }
}

// What the update works on, read under the lock of the options record.
struct UpdateRun {
  std::string optionsBytes;
  FixedAssetOptions options;
  DepreciationYear year;
  TaxTables tables;
  YearEndInputs inputs;
  std::vector<OnFile> assets;
};

void Refuse(const std::string& code, const std::string& text) {
  UnlockRecord(kTotalsLock);
  ShowFaMessage(code, text);
}

// Steps 3-4: the options record locked and read, the fiscal year and its period, the
// tax tables, and every asset in key-2 order, each of a class of the class table.
// False (the lock let go, the message shown) when the update cannot start.
bool ReadForUpdate(UpdateRun& run) {
  auto& fa = FaShared();
  if (!LockOptionsRecord(run.optionsBytes)) return false;
  run.options = OptionsLayout().Unpack(run.optionsBytes);
  const int current = CurrentDepreciationYearOf(run.options);
  const auto year = FiscalYearBounds(current, run.options.FiscalYearEndMonthNumber());
  if (!year) {
    Refuse("", "The fiscal year " + std::to_string(current) +
                   " ends after 09/18/2039, the last date the Fixed Assets files can hold.");
    return false;
  }
  run.year = *year;
  if (!ReadTaxTables(Shared().Files.FileHandle[static_cast<size_t>(fa.TaxSlot)], run.tables)) {
    Refuse("", "unable to read tax file");
    return false;
  }
  run.inputs.context = {&run.options, &fa.Classes, &run.tables, run.year};
  run.inputs.period = YearEndPeriod(run.year, LastTransferDate(run.options));

  ShowMarkup("[M1901KS20]REPORT PRINTING...<>");
  const FaReportRange every;
  const int16_t read = PassOverKeyRange(fa.AssetSlot, 2, every.FromKey(), every.ToKey(), [&](const PassEntry& e) {
    run.assets.push_back({e.position, UnpackAssetRecord(e.record)});
    return true;
  });
  if (read != kStatusOk) {
    Refuse("003", "");
    return false;
  }
  for (const OnFile& e : run.assets)
    if (!FindClass(fa.Classes, e.asset.classCode)) {
      Refuse("", "ASSET " + TrimRight(e.asset.assetCode) +
                     " HAS AN INVALID CLASS CODE: " + TrimRight(e.asset.classCode) + " - CAN'T CONTINUE");
      return false;
    }
  return true;
}

// Steps 5-7: each asset written, and the ledger book's lines of the control report.
// The number of assets that could not be written.
int UpdateAssets(UpdateRun& run, SchedulePage& page) {
  const auto& classes = FaShared().Classes;
  if (run.assets.empty()) {
    ShowFaMessage("", "NO ASSETS IN RANGE SPECIFIED");
    page.Line();
    page.Line("NO ASSETS IN RANGE SPECIFIED");
    return 0;
  }
  if (run.inputs.period.alreadyTransferred) {
    page.Line();
    page.Line("THE DEPRECIATION WAS TRANSFERRED THROUGH " + DateToText(run.year.end) +
              " ALREADY: NO ASSET IS UPDATED.");
    return 0;
  }
  const int ledgerBook = run.options.transferTax == 'Y' ? kTaxBook : kFinancialBook;
  int notUpdated = 0;
  bool anyDisposed = false;
  ControlTotals report, inClass;
  std::string currentClass;
  for (OnFile& e : run.assets) {
    YearEndAsset plan;
    const int16_t written = WriteAsset(e, run.inputs, plan);
    if (written != kStatusOk) {
      ++notUpdated;
      page.Line("ASSET " + TrimRight(e.asset.assetCode) +
                (written == kStatusLockHeld || written == kStatusBusy
                     ? " IS IN USE BY ANOTHER PROGRAM - NOT UPDATED"
                     : " COULD NOT BE UPDATED (FILE STATUS " + std::to_string(written) + ")"));
      continue;
    }
    const YearEndBook& b = plan.books[static_cast<size_t>(ledgerBook)];
    if (!b.updated) continue;
    const AssetClass& k = *FindClass(classes, e.asset.classCode);
    if (e.asset.classCode != currentClass) {
      if (!currentClass.empty()) PrintControlTotals(page, "CLASS " + TrimRight(currentClass) + " TOTALS", inClass);
      currentClass = e.asset.classCode;
      inClass = ControlTotals{};
      page.ClassHeading(k, ledgerBook);
    }
    PrintAssetLines(page, plan, b, k, run.options);
    anyDisposed = anyDisposed || b.disposed;
    inClass.Add(b);
    report.Add(b);
  }
  if (!currentClass.empty()) PrintControlTotals(page, "CLASS " + TrimRight(currentClass) + " TOTALS", inClass);
  page.Line();
  PrintControlTotals(page, "REPORT TOTALS", report);
  if (anyDisposed) {
    page.Need(5);
    page.Line();
    page.Line("NOTE: AN ASSET HAS BEEN DISPOSED.");
    for (const std::string& line : fixlist2::DisposalNoteLines()) page.Line(line);
  }
  return notUpdated;
}

// Step 8: the switch, when every asset was written and the report is whole; "" when
// the year was closed, else why not.
std::string CloseYear(const UpdateRun& run, int notUpdated, SchedulePage& page) {
  int lineStatus = 0;
  CheckReportLine(lineStatus);
  const std::string again = ".  Run Process End of Year again.";
  if (lineStatus != 0) return "The depreciation year was not closed: the control report could not be written" + again;
  if (notUpdated > 0)
    return "The depreciation year was not closed: " + std::to_string(notUpdated) + " asset(s) could not be updated" +
           again;
  std::vector<AssetRecord> after;
  for (const OnFile& e : run.assets) after.push_back(e.asset);
  const FixedAssetOptions next = OptionsAfterYearEnd(run.options, run.year);
  int16_t written = kStatusOk;
  while ((written = WriteSwitch(run.optionsBytes, next, after)) == kStatusBusy &&
         AskFaMessageYesNo("", OptionsText(SharedModuleConstants().InUseText), "03K][H]RETRY - Y/N:<Y001601>")) {
  }
  if (written != kStatusOk)
    return "The depreciation year was not closed: the options record could not be written (file status " +
           std::to_string(written) + ")" + again;
  FaShared().Options = next;
  page.Line();
  page.Line("DEPRECIATION YEAR " + std::to_string(run.year.year) + " IS CLOSED.  THE CURRENT DEPRECIATION YEAR IS " +
            std::to_string(CurrentDepreciationYearOf(next)) + ".");
  return {};
}

}  // namespace

void TransferYearEndToGL() {
  auto& fa = FaShared();
  auto& screen = SharedScreen();

  // 1-2: the destination of the control report, and the question (under the
  // caution the run has shown).
  const auto& numbers = SuiteCopies().PrinterNumber;
  ChooseReportOutput(kTransferReport, std::string(numbers.begin(), numbers.end()));
  if (screen.InputResult == kCancelled ||
      !AskFaYesNo("[RRLK]READY TO BEGIN END OF YEAR UPDATE (Y/N):[H]<Y004201>", true)) {
    fa.Aborted = true;
    return;
  }

  UpdateRun run;
  if (!ReadForUpdate(run)) {
    fa.Aborted = true;
    return;
  }
  int status = 0;
  SharedReport().Title = "General Ledger Transfer Control Report";
  SetReportWidth(fixlist2::kScheduleWidth);
  OpenReportOutput(status);
  if (status != 0) {
    Refuse("", SharedReport().Problem.empty() ? "The control report could not be opened." : SharedReport().Problem);
    fa.Aborted = true;
    return;
  }
  SchedulePage page("GENERAL LEDGER TRANSFER CONTROL REPORT", ControlHeadings(run.inputs.period));
  page.Start();
  const int notUpdated = UpdateAssets(run, page);
  const std::string outcome = CloseYear(run, notUpdated, page);
  if (!outcome.empty()) {
    page.Line();
    page.Line(outcome);
  }
  page.End();
  UnlockRecord(kTotalsLock);
  CloseReportOutput(status);
  if (!outcome.empty()) {
    ShowFaMessage("", outcome);
    fa.Aborted = true;
  }
}

}  // namespace suite
