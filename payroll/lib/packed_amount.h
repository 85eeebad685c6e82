// The payroll files' four-byte money field: an unsigned 32-bit little-endian count
// of cents biased by 2^31, so the bytes 00 00 00 80 are 0.00 and FF FF FF 7F are -0.01.
//
// Invariants:
// - Packing rounds like every amount of the suite (half away from zero on the
//   decimal value, through RoundToPlaces): 1.005 packs as 101 cents, -0.005 as -1.
// - An amount outside -21474836.48 .. 21474836.47 is refused, never wrapped into
//   the opposite sign: TryPackAmount answers false, PackAmount throws.
// - Four blanks (a field of a record never written) read as 0.00.
#pragma once

#include <string>
#include <string_view>

namespace suite {

inline constexpr double kPackedAmountMinimum = -21474836.48;
inline constexpr double kPackedAmountMaximum = 21474836.47;

// Run-time error number of an amount that does not fit (the overflow error).
inline constexpr int kPackedAmountOverflowError = 6;

// The four bytes of `amount`, or false (and `bytes` untouched) when it is out of range.
bool TryPackAmount(double amount, std::string& bytes);

// The four bytes of `amount`; throws RuntimeError kPackedAmountOverflowError with a
// message naming the amount when it is out of range.
std::string PackAmount(double amount);

// The amount of the first four bytes of `field`; a field shorter than four bytes
// reads its missing bytes as blanks.
double UnpackAmount(std::string_view field);

// The amount at 1-based `position` of a record, and its replacement in place.
double AmountAt(std::string_view record, int position);
void PutAmountAt(std::string& record, int position, double amount);

}  // namespace suite
