// The invoicing start-up: every invoicing function opens its files through
// OpenInvoicingFiles, which checks that the modules involved may be used, reads the
// company record, the receivables options record (which holds the invoicing
// settings), the workstation's printer record and, where installed, the inventory
// and payables options, and then opens the table of exactly the files the function
// needs.
//
// Phases: (1) the company file alone; (2) the settings table: company, receivables
// options, printers, inventory and payables options; (3) the function's table. The
// tables are pure plans (PlanSettingsTable, PlanInvoicingFileTable) that tests call
// without files; the opener fills the slots from them.
//
// Invariants:
// - Every failure has been shown to the user and the module menu has run before the
//   opener returns; FileStatus is then non-zero (-1, or 1 where the function is
//   refused), so no function runs over a half-opened table. 0 means the table is open.
// - A table is always opened whole (CloseAllFiles first); the slot variables of
//   InvoicingShared() and ArShared() are 0 for every file not in the table.
// - File names are built only from checked codes and paths; a code that cannot name
//   a file is refused with a message before any name exists.
// - Before the posting function opens the invoice files, a delete run a crash
//   interrupted is finished or undone (invoice_file_replacement.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "invoicing/lib/invoicing_records.h"
#include "invoicing/lib/invoicing_shared.h"

namespace suite {

// What the tables depend on.
struct InvoicingTableInputs {
  int group = 0;
  int selection = 0;
  std::string companyCode;
  // Installed flags of the company record ('Y', 'N', 'C' installing, 'X' barred).
  char invoicingFlag = 'N';
  char receivablesFlag = 'N';
  char inventoryFlag = 'N';
  char payablesFlag = 'N';
  bool pointOfSale = false;
  std::string receivablesPath;  // also the invoicing data path
  std::string inventoryPath;
  std::string payablesPath;
  std::string periodCode;           // receivables options 23-24
  std::string inventoryGeneration;  // inventory options 23-24
  std::string payablesPeriod;       // payables options 23-24
  char useInventory = 'N';          // receivables options 232
  // Modes the program asks for (posting sets its own).
  int16_t optionsMode = 6;
  int16_t inventoryOptionsMode = 14;
  int16_t taxMode = 14;
  int runChoice = kPostRun;  // group 2, selection 4
  int entryMode = 0;         // group 2, selection 3
  int entrySubMode = 0;
};

struct InvoicingTableSlot {
  InvoicingRole role;
  std::string fileName;
  std::string description;
  int16_t mode;
};

// The message code of a module that may not be used ("080" invoicing, "084"
// receivables, "081" inventory, "082" payables while inventory is installed), or "".
std::string BarredModuleMessage(const InvoicingTableInputs& inputs);

// Phase 2: slot 1 the company file, 2 the receivables options, 3 the printer file,
// then the inventory options when inventory is installed and the payables options
// when payables is installed too. Empty with `fault` set when a path cannot name a file.
std::vector<InvoicingTableSlot> PlanSettingsTable(const InvoicingTableInputs& inputs, std::string& fault);
// True when the function works with the settings table alone: invoicing being
// installed ('C') or the invoicing options (group 1, selection 2).
bool WorksWithSettingsTable(const InvoicingTableInputs& inputs);

// Why the function may not run: the message code or text and the file status.
struct InvoicingRefusal {
  std::string code;
  std::string text;
  int16_t status = 0;
  bool Refused() const { return status != 0; }
};
InvoicingRefusal RefusalOf(const InvoicingTableInputs& inputs);

// Phase 3: the function's files in slot order (slot k is entry k-1). Empty with
// `fault` set when a code cannot name a file or the table would not fit the slots.
std::vector<InvoicingTableSlot> PlanInvoicingFileTable(const InvoicingTableInputs& inputs, std::string& fault);
// The receivables and inventory sets the table is made of (appended to `table`).
void RegisterReceivablesFiles(const InvoicingTableInputs& inputs, std::vector<InvoicingTableSlot>& table,
                              std::string& fault);
void RegisterInventoryFiles(const InvoicingTableInputs& inputs, std::vector<InvoicingTableSlot>& table,
                            std::string& fault);

// The start-up of every invoicing function (see the file comment). Reads group,
// selection, company and module from the program's copies of the parameter string.
void OpenInvoicingFiles();
// Closes all files and opens the table as the slots hold it; reports a failure
// ("088" for the inventory options, "001" for another file held elsewhere, else
// "<description> not found. ") and runs the module menu. FileStatus 0 or -1.
void OpenInvoicingFileTable();
// Fills the slots and the role variables from a plan (the slot after it ends the list).
void SetInvoicingSlots(const std::vector<InvoicingTableSlot>& table);
// Fills the slots from a plan and opens them; the open status (the failed slot not
// reported: the callers are the set-up and the tests).
int16_t OpenInvoicingSlots(const std::vector<InvoicingTableSlot>& table);

// Whether a file of that name exists.
bool FileOnDisk(const std::string& name);
// Creates one invoicing file empty under `name` (its definition's type, length and
// keys); the creation status.
int16_t CreateInvoicingFile(InvoicingFile file, const std::string& name);

}  // namespace suite
