// The module semaphore (CCMODSM2): shared or exclusive use of a module's data
// through the lock service, and the multi-user guards of NETFUNCS (the deny-write
// open of an options file, the lock of this workstation's printer record).
//
// Invariants:
// - A workstation holds at most one hold per module: its handle is kept in the
//   parameter string (module k at 104 + 2(k-1), 16-bit little-endian) and stored
//   after every request, and every request first closes the handle found there.
// - The semaphore file name is built only from checked parts: the data path in
//   this system's form, a module code of the table and a checked company code, so
//   nothing in a record or the parameter string can point the lock elsewhere.
// - A refusal is told at once; nothing is waited for.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace suite {

// Handle position (104..120) and module name of a module code; 0 and "" for any other.
void ModuleNameAndSlot(std::string_view moduleCode, int& handlePosition, std::string& moduleName);

// data path + module code + "UTMU.S" + company code. Throws RuntimeError 64 when the
// path, the module code or the company code is refused.
std::string ModuleSemaphoreFile(std::string_view dataPath, std::string_view moduleCode,
                                std::string_view companyCode);

// Takes a shared hold, or tells the user and returns to the suite menu (the program
// ends there). A module code outside the table does nothing.
void LockModuleShared(const std::string& dataPath, const std::string& moduleCode);

// Takes an exclusive hold (granted -1), or keeps a shared hold and explains why not
// (granted 0), or, when even a shared hold is refused, tells the user and returns to
// the suite menu. A module code outside the table gives granted 0 and does nothing.
void LockModuleExclusive(const std::string& dataPath, int16_t& granted, const std::string& moduleCode);

// Gives back the hold kept at `handlePosition` of the parameter string as it is in
// memory: the handle closed, its place zeroed and the string stored. Nothing is done
// (nothing stored) when no hold is kept there.
void ReleaseHoldAt(int handlePosition);
// Gives back this workstation's hold on the module (ReleaseHoldAt its place); a
// module code outside the table does nothing.
void ReleaseModule(std::string_view moduleCode);

// The message texts, for the areas and the tests.
std::string ModuleBusyText(const std::string& moduleName);         // shared hold refused
std::string OtherUsersInModuleText(const std::string& moduleName); // exclusive refused, shared kept
std::string ReturnToMenuPrompt();  // "03]Press <Enter> to return to the menu...<I000001>"

// Opens the module's options file (data path + module ("AR" for "SI") + "COMP.D" +
// company code) for reading with writing denied to every other program and returns
// its handle, which stays open while the caller works (CloseFileHandle ends it).
// Another program holding it open for update: the error-70 message, then the module
// menu (ResumeAtModuleMenu); any other failure is a run-time error for the trap.
int16_t OpenOptionsFileDenyWrite(const std::string& dataPath);
std::string OptionsFileInUseText();
// The run-time error number of a failed deny-write open (FileStatus after it): 70
// held open for update elsewhere, 53 missing, 64 bad name, else 75; never a file
// status that the error report would name as another error.
int OptionsOpenErrorNumber(int16_t openStatus);

// Locks and reads this workstation's printer assignment record in `slot` (the
// printer assignment file open there): -1 when locked and read, or on a single
// workstation (nothing is read then); 0 when missing or held elsewhere. A slot
// outside 1..18 is run-time error 9 (subscript out of range).
int16_t LockTerminalPrinterRecord(int16_t lockNumber, int16_t slot);

}  // namespace suite
