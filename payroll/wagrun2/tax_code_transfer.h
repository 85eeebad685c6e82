// The transfer of tax codes from the shipped tax tables ("PRTAX.DAT", records of the
// company tax file's form) into a company's tax file, as pure functions on records.
//
// What moves:
// - Federal: of record 4 the three parts FEDERAL (withholding: its taxable-earnings
//   flags 14-17, the unemployment flags 22-25, the unemployment rate and wage limit,
//   the minimum wage and the withholding program, 34-82), FICA (its flags 18-21, the
//   social security rate 30-33, its program 83-102 and the wage bases and Medicare
//   figures 136-155) and EIC (flags 26-29, program 103-135); records 311-321 whole;
//   the version text (record 1, 17-40) and the state list of record 3.
// - A state or local code: the rate and table part of the source record, that is
//   the unemployment wage limit (54-57) and the tax program (status string, formula
//   and amount list, 58-175); the name, the G/L accounts, the taxable-earnings and
//   unemployment flags and the employer's own unemployment rate stay the
//   destination's. An unused destination starts from the empty tax-code record and
//   takes the source's name. Position 1 becomes the code's character.
// Bracket tables a state program refers to (records 161-310) are not moved.
#pragma once

#include <string>
#include <string_view>

namespace suite {

inline constexpr int kLocalCodeOffset = 64;  // local code n (1-94) is record n + 64
inline constexpr int kLastLocalCode = 94;

enum class FederalPart { Federal, Fica, Eic };
// The name the transfer shows for a part ("FEDERAL   ", "FICA      ", "EIC       ").
std::string FederalPartName(FederalPart part);
// Record 4 of the destination with the source's part.
std::string WithFederalPart(FederalPart part, const std::string& source4, const std::string& destination4);
// Record 1 of the destination with the source's version text (17-40).
std::string WithVersion(const std::string& source1, const std::string& destination1);
// Record 3 of the destination with the source's length-prefixed state list.
std::string WithStateList(const std::string& source3, const std::string& destination3);
// The version shown (record 1 positions 17-32).
std::string TaxTablesVersion(const std::string& record1);

// The states of a record 3: the abbreviation of tax code k (5-64) is the text's
// characters 2k-1 and 2k, so the list covers codes 5 to its length / 2.
int LastStateCode(const std::string& record3);
// The tax code of a two-letter state abbreviation, 0 when the list has none.
int StateCodeOf(const std::string& record3, std::string_view abbreviation);

// The destination's record `code` after the transfer of the source's. `name`, when
// not empty, is the name the code takes (a local code transferred under a new name).
std::string TransferredTaxCode(const std::string& source, const std::string& destination, int code,
                               const std::string& name);

}  // namespace suite
