// The screens and the file of the supplemental customer file: the whole-file build
// of the point-of-sale set-up, the one-customer build after an add or a change,
// the confirmation form, and the delete; see ar_supplemental.h.
#include "receivables/lib/ar_supplemental.h"

#include <string>
#include <vector>

#include "common/locks/module_semaphore.h"
#include "common/records/suite_records.h"
#include "receivables/lib/ar_files.h"
#include "receivables/lib/ar_menu.h"
#include "receivables/lib/ar_shared.h"
#include "runtime/files/keyed_file.h"
#include "runtime/program/program_variables.h"
#include "runtime/reports/report_output.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/terminal.h"

namespace suite {
namespace {

// Fills the point-of-sale customer file from receivables customers, with the user confirming the
// derived fields before they are stored. Whole-file and one-customer builds share one chain:
// BuildSupplementalWorking proposes values, Confirm shows them and takes corrections, and
// WriteSupplemental adds or rewrites the record. The whole-file build wraps that chain in the
// module lock, the creation of the file and a walk through the customers. File calls act on
// Shared().FileSlot and leave FileStatus, and prompts leave their outcome on the shared screen, to
// be read before the next call.
const char* const kWholeFileWindow = "03!0105012380<POINT OF SALE CUSTOMER INFORMATION>";
const char* const kOneCustomerWindow = "030105012380<POINT OF SALE CUSTOMER INFORMATION>";
const char* const kQuitWindow = "011015052160<>";
const char* const kFormLine = "{! 80}[W03H]<A022606A024925Y063101239C082425240C102115241C122210242A142123243C145302244";
const char* const kListTitle = "Lowercase Customer ID's Listing";
constexpr int16_t kReportCancelled = 400;

void Message(const std::string& code, const std::string& text = "") {
  ShowArMessage(code, text, PromptEnterToContinue());
}

// YesNoAnswer holds -1 for yes and 0 for no. An InputResult above 1, as after Escape, counts as no
// whatever the answer field holds, so a caller that must tell a typed N from such an exit reads
// InputResult afterwards, as Confirm does.
bool AskYes(const std::string& markup, bool defaultYes) {
  auto& screen = SharedScreen();
  screen.MarkupStart = 0;
  screen.MarkupText() = markup;
  screen.YesNoAnswer = defaultYes ? -1 : 0;
  AskYesNo();
  return screen.InputResult <= 1 && screen.YesNoAnswer == -1;
}

void ShowLabels() {
  static const char* const kLabels[] = {"[W03M0213]Customer ID:<>",
                                        "[W03M0234]Customer Name:<>",
                                        "[W03M0426]POINT OF SALE CUSTOMER NAME:<>",
                                        "[W03M0615]Company? (Y/N): <>",
                                        "[W03M0815]Company:<>",
                                        "[W03M1015]Last:<>",
                                        "[W03M1215]First:<>",
                                        "[W03M1415]City:<>",
                                        "[W03M1446]State:<>"};
  for (const char* label : kLabels) ShowMarkup(label);
}

// The working fields as the form holds them.
struct FormText {
  std::string id, name, company, companyName, last, first, city, state;
};

FormText ToForm(const CustomerRecord& customer, const SupplementalWorking& w) {
  return {PadText(customer.id, 6), PadText(customer.name, 25), w.company ? "Y" : "N", PadText(w.companyName, 25),
          PadText(w.lastName, 15), PadText(w.firstName, 10), PadText(w.city, 23), PadText(w.state, 2)};
}

// Copies the fields back whichever kind was chosen: a company name stays in the working fields
// even for a person, where SupplementalRecordFrom ignores it.
void FromForm(const FormText& f, SupplementalWorking& w) {
  w.company = !f.company.empty() && f.company[0] == 'Y';
  w.companyName = f.companyName;
  w.lastName = f.last;
  w.firstName = f.first;
  w.city = f.city;
  w.state = f.state;
}

void ShowForm(FormText& f) {
  InputField(std::string(kFormLine) + "!",
             {f.id, f.name, f.company, f.companyName, f.last, f.first, f.city, f.state});
}

// The user's corrections; F8 puts the fields back as they were.
void EditForm(FormText& f) {
  auto& screen = SharedScreen();
  // The copy is taken before the first input, so F8 in either step undoes both, including a
  // changed company answer.
  const FormText before = f;
  screen.CurrentField = 0;
  InputField("{ 8}[W03H]<Y063101239>", {f.company});
  if (screen.LastKey != kKeyF8) {
    screen.CurrentField = 0;
    const bool company = !f.company.empty() && f.company[0] == 'Y';
    if (company) {
      // A customer first taken for a person has no company name yet, so answering Y offers the
      // customer name, padded to 25, as a start. A company name already present is kept.
      if (f.companyName.find_first_not_of(' ') == std::string::npos) f.companyName = PadText(f.name, 25);
      InputField("{ 8}[W03H]<C082425240A142123243C145302244>", {f.companyName, f.city, f.state});
    } else {
      // After a switch from company to person these fields still hold the pieces of the company
      // split: ACME SUPPLY CO. comes up with first name ACME SUPPL and last name "Y CO." for the
      // user to correct.
      InputField("{ 8}[W03H]<C102115241C122210242A142123243C145302244>", {f.last, f.first, f.city, f.state});
    }
  }
  if (screen.LastKey == kKeyF8) f = before;
  ShowForm(f);
}

enum class Confirmed { Write, Quit };

// Loops until the form is accepted or the whole build is abandoned. `working` changes in the
// accepting branch and nowhere else, and corrections lead back to the question, so edited values
// need a yes as well. Quit can be returned only when `wholeFile` is true.
Confirmed Confirm(const CustomerRecord& customer, SupplementalWorking& working, bool wholeFile) {
  auto& screen = SharedScreen();
  FormText form = ToForm(customer, working);
  ShowForm(form);
  while (true) {
    const std::string question = std::string(wholeFile ? "{  0}" : "") + "[W03M161401] Accept?(Y/N): <Y000001245>";
    const bool yes = AskYes(question, true);
    if (wholeFile && screen.LastKey == kKeyF10) {
      SaveScreen(kQuitWindow);
      ShowMarkup("[W01M0115KB] WARNING! <>");
      ShowMarkup("[W01M0201K] All changes that you have made will be lost,<>");
      ShowMarkup("[W01M0301K] and the Supplemental Customer File will be deleted.<>");
      const bool quit = AskYes("[W01M0401K] Are you sure that you want to quit? (Y/N): <Y000001246>", false);
      RestoreScreen(kQuitWindow);
      if (quit) return Confirmed::Quit;
      continue;
    }
    if (yes) {
      FromForm(form, working);
      return Confirmed::Write;
    }
    if (screen.InputResult > 1) continue;  // Escape asks again
    EditForm(form);
  }
}

// Adds or rewrites the record in `slot`; false after telling the user.
bool WriteSupplemental(int16_t slot, const SupplementalCustomerRecord& record) {
  auto& s = Shared();
  const std::string key = SupplementalCustomerKey(record.customerId);
  if (slot < 1) {
    Message("", "Error adding Customer " + key + ". The supplemental customer file is not open.");
    return false;
  }
  const bool exists = ReadArRecordByKey(slot, key);
  // PackRecord, RewriteRecord and AddRecord take no slot argument and work on the current
  // FileSlot, so it is set after the lookup and before packing.
  s.FileSlot = slot;
  PackRecord(SupplementalCustomerLayout(), record);
  if (exists) {
    RewriteRecord();
  } else {
    s.Files.KeyNumber[static_cast<size_t>(slot)] = 1;
    s.Files.KeyValue[static_cast<size_t>(slot)] = key;
    AddRecord();
  }
  if (s.FileStatus != kStatusOk) {
    Message("", "Error " + std::to_string(s.FileStatus) + " adding Customer " + key + ". ");
    return false;
  }
  return true;
}

void DeleteSupFile(const std::string& name) {
  int16_t status = 0;
  DeleteKeyedFile(name, status);
}

void PrintLowerCaseList(const std::vector<std::string>& ids) {
  auto& screen = SharedScreen();
  const auto& numbers = SuiteCopies().PrinterNumber;
  // Backing out of the destination choice is not accepted here: kReportCancelled asks again, since
  // the user has already said yes to the list.
  while (true) {
    ChooseReportOutput(2, std::string(numbers.begin(), numbers.end()));
    if (screen.InputResult != kReportCancelled) break;
  }
  SetReportWidth(80);
  int status = 0;
  OpenReportOutput(status);
  if (status != 0) {
    Message("", "The report could not be opened (error " + std::to_string(status) + ").");
    return;
  }
  int lines = 0;
  NewReportPage(lines);
  ReportHeading(SuiteCopies().CompanyName, kListTitle, "", lines);
  for (const std::string& id : ids) ReportLine(id);
  ReportEnd(kListTitle);
  CloseReportOutput(status);
}

// The whole file, from the module lock to the module menu.
void BuildWholeFile() {
  auto& s = Shared();
  auto& ar = ArShared();
  const std::string path = ReceivablesDataPath();
  const std::string company = ProgramShared().CompanyCode;
  CloseAllFiles();
  int16_t granted = 0;
  LockModuleExclusive(path, granted, "AR");
  if (granted != -1) return;
  const int16_t optionsHandle = OpenOptionsFileDenyWrite(path);
  // The common way out once the module lock is held, and its order matters. The slots are closed
  // first so that the exclusively opened SUP file can be deleted, and the delete comes before the
  // module goes back to a shared lock, while other workstations are still kept out. With `quit`
  // false or an empty name the file is kept.
  auto finish = [&](bool quit, const std::string& supName) {
    CloseAllFiles();
    CloseFileHandle(optionsHandle);
    if (quit && !supName.empty()) DeleteSupFile(supName);
    LockModuleShared(path, "AR");
    ShowReceivablesMenu();
  };
  const auto supName = ArDataFileName(path, ar.PeriodCode, "SUP", company);
  const auto custName = ArDataFileName(path, ar.PeriodCode, "CUST", company);
  if (!supName || !custName) {
    Message("", "The A/R period code cannot name the supplemental customer file.");
    finish(false, "");
    return;
  }
  int existsResult = 2;
  FileExists(*supName, existsResult);  // 0 when the file exists
  bool create = existsResult != 0;
  if (!create) {
    s.Files.FileName[1] = *supName;
    s.Files.FileDescription[1] = "SUPPLEMENTAL CUSTOMER FILE FOR " + company;
    s.Files.FileMode[1] = kModeExclusive;
    ClearSlotNamesFrom(2);
    int16_t failed = 0, status = 0;
    OpenSlotFiles(failed, status);
    bool holdsRecords = false;
    // A failed open is not reported at this point: holdsRecords stays false, the file is kept, and
    // an error that persists is reported by the second open further down.
    if (status == kStatusOk) {
      s.FileSlot = 1;
      s.Files.KeyNumber[1] = 1;
      s.RecordOperation = kSeekFirst;
      SeekKey();
      // One key found is enough to know that records would be lost. An existing file without
      // records is used as it is, with neither the question nor a new creation.
      holdsRecords = s.FileStatus == kStatusOk || s.FileStatus == kStatusFoundNewKey;
    }
    // The exclusive open of this probe must end before the file can be deleted or opened again
    // together with the customer file.
    CloseAllFiles();
    if (holdsRecords) {
      SharedScreen().YesNoAnswer = 0;
      ShowArMessage("", "The supplemental customer file exists ... Do you want to overwrite? ",
                    "03K][H]CONTINUE - Y/N:<Y001901247>");
      if (SharedScreen().InputResult > 1 || SharedScreen().YesNoAnswer != -1) {
        SharedScreen().InputResult = static_cast<int16_t>(kKeyF10);
        finish(false, "");
        return;
      }
      DeleteSupFile(*supName);
      create = true;
    }
  }
  if (create) {
    FileCreateBlock block;
    FillCreateBlock(ArFileDefinitionOf(ArFile::SupplementalCustomer), *supName, block, 1024);
    int16_t status = 0;
    CreateKeyedFile(block, status);
    if (status != kStatusOk) {
      Message("", "Error creating supplemental customer file.");
      finish(false, "");
      return;
    }
  }
  s.Files.FileName[1] = *supName;
  s.Files.FileDescription[1] = "SUPPLEMENTAL CUSTOMER FILE FOR " + company;
  s.Files.FileMode[1] = kModeExclusive;
  s.Files.FileName[2] = *custName;
  s.Files.FileDescription[2] = "CUSTOMER FILE FOR " + company;
  s.Files.FileMode[2] = kModeShared;
  ClearSlotNamesFrom(3);
  int16_t failed = 0, status = 0;
  OpenSlotFiles(failed, status);
  if (status != kStatusOk) {
    if (status == kStatusInUse) Message("001");
    else Message("", " Error opening " + s.Files.FileDescription[static_cast<size_t>(failed)]);
    finish(false, "");
    return;
  }

  SaveScreen(kWholeFileWindow);
  ShowLabels();
  bool quit = false;
  std::vector<std::string> lowerCaseIds;
  s.FileSlot = 2;
  s.Files.KeyNumber[2] = 1;
  s.RecordOperation = kSeekFirst;
  SeekKey();
  // Without customers the build ends normally: `quit` stays false, so the SUP file is kept
  // although nothing was added.
  if (s.FileStatus != kStatusOk && s.FileStatus != kStatusFoundNewKey) {
    Message("", "There are no records in the AR Customer file.");
  } else {
    while (s.FileStatus == kStatusOk || s.FileStatus == kStatusFoundNewKey) {
      s.FileSlot = 2;
      ReadRecord();
      // An unreadable or deleted customer is passed over, but the step to the next key below still
      // runs, so one such record does not end the walk.
      if (s.FileStatus == kStatusOk && !IsDeletedRecord(s.Files.RecordBuffer[2])) {
        const CustomerRecord customer = CustomerLayout().Unpack(s.Files.RecordBuffer[2]);
        SupplementalWorking working = BuildSupplementalWorking(customer);
        if (working.lowerCaseId) lowerCaseIds.push_back(customer.id);
        if (Confirm(customer, working, true) == Confirmed::Quit) {
          quit = true;
          break;
        }
        WriteSupplemental(1, SupplementalRecordFrom(customer, working));
      }
      // The write moved slot 1 only: the customer slot steps on from where it stands.
      s.FileSlot = 2;
      s.Files.KeyNumber[2] = 1;
      s.RecordOperation = kSeekNext;
      SeekKey();
    }
  }
  if (!quit && !lowerCaseIds.empty()) {
    auto& screen = SharedScreen();
    screen.YesNoAnswer = -1;
    ShowArMessage("", "Lowercase Customer Id's have been found.  This may cause problems in the Point of Sale program.",
                  "03]Do you want to print a list of problem Customer ID's? (Y/N): <Y000001>");
    if (screen.InputResult <= 1 && screen.YesNoAnswer == -1) PrintLowerCaseList(lowerCaseIds);
  }
  RestoreScreen(kWholeFileWindow);
  finish(quit, *supName);
}

}  // namespace

// Mode 0 ignores `customer`. Any other value takes the one-customer path, which neither locks nor
// opens anything itself and writes to the slot held in ArShared().
void BuildSupplementalCustomers(int mode, const CustomerRecord& customer) {
  if (mode == 0) {
    BuildWholeFile();
    return;
  }
  SaveScreen(kOneCustomerWindow);
  ShowLabels();
  SupplementalWorking working = BuildSupplementalWorking(customer);
  // Quit cannot come back when the last argument is false, so the result is not examined:
  // returning from Confirm means the form was accepted.
  Confirm(customer, working, false);
  WriteSupplemental(ArShared().SupplementalCustomerFileSlot, SupplementalRecordFrom(customer, working));
  RestoreScreen(kOneCustomerWindow);
}

// The lookup makes the customer's record current before DeleteKey, which takes no key argument. A
// result of 0 covers both a missing record and a delete that failed.
int DeleteSupplementalCustomer(std::string_view customerId) {
  auto& s = Shared();
  const int16_t slot = ArShared().SupplementalCustomerFileSlot;
  if (!ReadArRecordByKey(slot, SupplementalCustomerKey(customerId))) return 0;
  s.FileSlot = slot;
  s.Files.KeyNumber[static_cast<size_t>(slot)] = 1;
  DeleteKey();
  return s.FileStatus == kStatusOk ? -1 : 0;
}

}  // namespace suite
