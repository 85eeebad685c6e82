// Opening the receivables files: the company record, the options record "AR", the
// workstation's printer assignments, the G/L options when the general ledger is
// installed, and the receivables file table with open modes chosen by the function
// about to run. The main module calls OpenArFiles before each function; the period
// close calls OpenCompanyAndOptionsFiles alone.
//
// Invariants:
// - Every failure has been shown to the user and the module menu has run before an
//   opener returns; FileStatus is then -1 (0 on success), so the dispatch loop never
//   runs a function over a half-opened table.
// - The table is always opened whole (CloseAllFiles first); a slot variable of
//   ArShared() is 0 for a file that is not in the table.
// - File names are built only from checked codes; a bad period code, transfer
//   period or chart generation is refused with a message before any name exists.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "receivables/lib/ar_shared.h"

namespace suite {

// What the file table depends on.
struct ArFileTableInputs {
  int group = 0;      // 1 maintenance, 2 processing, 3 reports
  int selection = 0;
  bool glInstalled = false;         // company flag of the general ledger "Y"
  bool invoicingInstalled = false;  // company flag of invoicing "Y"
  bool pointOfSale = false;         // HasPointOfSaleLink
  bool importFlag = false;
  std::string companyCode;
  std::string receivablesPath;
  std::string periodCode;
  std::string glPath;
  std::string chartGeneration;
};

enum class ArSlotRole { Options, Customer, Distribution, SalesTax, ShipTo, AutoTransaction, Transaction,
                        TempGL, GLChart, SiInvoice, SupplementalCustomer, Company };

struct ArTableSlot {
  ArSlotRole role;
  std::string fileName;
  std::string description;
  int16_t mode;
};

// The table in slot order (slot k is entry k-1), or an empty table and `fault` set
// when a code would make a bad file name. The invoice header file is the one in the
// receivables path, where invoicing keeps its files (InvoicingDataPath).
std::vector<ArTableSlot> PlanArFileTable(const ArFileTableInputs& inputs, std::string& fault);

// The open mode of the options file, the distribution file and the tax file for a
// function (15 changes the file alone, 6 shared update, 14 read only).
int16_t OptionsFileMode(int group, int selection, const ProgramNumberTable& numbers);
int16_t DistributionFileMode(int group, int selection, const ProgramNumberTable& numbers);
int16_t SalesTaxFileMode(int group, int selection, const ProgramNumberTable& numbers);

// The steps, each usable alone (see the file comment for their contract).
void OpenArFiles();
// What OpenArFiles does after OpenCompanyAndOptionsFiles: the report page counter
// reset, the G/L options when the ledger is installed, the file table. For an
// opener that has read the company and options already and does a step of its
// own in between (so a start reads each of them once).
void OpenArFileTable();
void OpenCompanyAndOptionsFiles();
void OpenGLOptionsFile();
void ReadGLOptionsRecord();
void BuildArFileTable();
// Opens slots 1.. of the table as filled; reports a failure ("001" when a file is
// held by another program, "<description> Not Found." when it is not there, else
// what stopped the open: OpenFailureText) and runs the menu.
void OpenFileTable();
// The message of an open that failed with `status` (other than in use), from the
// cause the file manager noted: "<description> Not Found." for a missing file,
// "<description> cannot be opened: the file is damaged." (the disk is full,
// permission denied, ...) for one that is there.
std::string OpenFailureText(const std::string& description, int16_t status);

// The message box with an area message code (or none) and an answer line.
void ShowArMessage(const std::string& code, const std::string& text, const std::string& prompt);

// Reads the record filed under exactly `key` (key 1) in `slot` into its
// RecordBuffer; false when the slot is not open, the key is not on file (a
// greater key found instead does not count) or the read fails.
bool ReadArRecordByKey(int16_t slot, const std::string& key);

}  // namespace suite
