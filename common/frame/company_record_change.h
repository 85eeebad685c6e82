// A change to one company's record in the company file, made under the record's
// lock with the file opened alone: the step with which each area's module menu puts
// back an installation that did not finish. Only what `change` alters is written;
// the rest of the record is read again under the lock, so what another workstation
// changed in it since this program started stays.
//
// Invariants:
// - Only the record whose key is exactly the company's is changed; a missing one is
//   left missing and no other company's record is touched.
// - The lock is given back and the company file closed whatever the outcome.
#pragma once

#include <functional>
#include <string>

#include "common/records/suite_records.h"

namespace suite {

enum class CompanyChange {
  Written,    // changed and rewritten
  Unchanged,  // read under the lock; `change` asked for no write
  Failed,     // the file would not open, the record was not there or not read, or the write failed
  GaveUp,     // another program held the record and the user did not try again
};

// Opens the company file alone in slot 1 (`description` names it in messages) and
// reads the record of `companyCode` under lock 1: `change` alters it and answers
// whether it is to be written. While another program holds the record `askRetry`
// is asked (true: try again); without one the change gives up at once. `record` is
// the record as read or written (on Written and Unchanged).
CompanyChange ChangeCompanyRecordAlone(const std::string& description, const std::string& companyCode,
                                       const std::function<bool(CompanyRecord&)>& change,
                                       const std::function<bool()>& askRetry, CompanyRecord& record);

// The installed flag of module `moduleNumber` (1-based, in suite order) in the record
// of `companyCode`, read with the company file opened alone for reading and closed
// again; '\0' when the code is not a company code or the record cannot be read.
char StoredInstalledFlag(const std::string& companyCode, int moduleNumber);

// The text of the message box asked while another program holds the company record
// (the refusal of an installation step).
std::string CompanyRecordInUseText(const std::string& companyCode);

}  // namespace suite
