// The parameter string: the 128 bytes one program hands to the next on a terminal.
// Positions are 1-based as the programs number them; each field's position is
// named once here. The string may hold binary lock handles (16-bit little-endian
// at 92-93 and 104-121), so it is bytes, never text: the store keeps it byte for
// byte, and a string of another length is padded or cut to 128 before it is kept.
//
// The store is one file per terminal id in a directory only the user can enter
// (mode 0700, the file 0600): the string carries the access class that skips
// option passwords, so no other user may read or plant one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace suite {

inline constexpr int kParameterLength = 128;

// Where each field lies: position and width.
struct ParameterField { int position; int width; };
inline constexpr ParameterField kReturnFlag{1, 1};
inline constexpr ParameterField kWorkingDate{2, 8};
inline constexpr ParameterField kCompanyCode{10, 2};
inline constexpr ParameterField kModuleCode{12, 2};
inline constexpr ParameterField kProgramGroup{14, 2};
inline constexpr ParameterField kSelection{16, 2};
inline constexpr ParameterField kMenuReturnFlag{18, 1};
inline constexpr ParameterField kFunctionTitle{19, 36};
inline constexpr ParameterField kShortFunctionTitle{19, 30};  // receivables and invoicing
inline constexpr ParameterField kAccessClass{55, 1};
inline constexpr ParameterField kTerminalId{56, 2};
inline constexpr ParameterField kNetworkMode{58, 1};
inline constexpr ParameterField kDataPath{61, 30};
inline constexpr ParameterField kJobCostUpdateHandle{92, 2};
inline constexpr int kFirstModuleHandlePosition = 104;  // module k at 104 + 2(k-1)
inline constexpr ParameterField kImportFlag{128, 1};

// The program's shared copy. The prologue sets it to 128 blanks; the main module
// fetches the stored one into it.
std::string& ParameterString();

// The field's bytes (always `width` long: a short string reads as blanks).
std::string GetParameterField(const std::string& parameters, ParameterField field);
// Writes text into the field, padded with blanks or cut to its width; the string is
// first brought to 128 bytes.
void SetParameterField(std::string& parameters, ParameterField field, std::string_view text);
// Two digits, zero-padded ("07"); values outside 0..99 are kept modulo 100.
std::string TwoDigits(int value);
// Integer value of a digits field; blanks or other text read as 0.
int ParameterNumber(const std::string& parameters, ParameterField field);

// 16-bit little-endian integer at a position (the lock handles).
int16_t GetParameterHandle(const std::string& parameters, int position);
void SetParameterHandle(std::string& parameters, int position, int16_t handle);

// The run time's store, one per terminal session.
void FetchParameterString(std::string& parameters);
void StoreParameterString(const std::string& parameters);

// How far the key script of SUITE_KEY_SCRIPT was read, kept in the store beside the
// parameter string so that the next program of the chain goes on where this one
// stopped. The position counts keys and belongs to that script text only; taking
// it removes it, so a program not started by the chain starts from the beginning.
void StoreKeyScriptPosition(std::string_view script, size_t position);
size_t TakeKeyScriptPosition(std::string_view script);  // 0 when none is kept for the script
void ForgetKeyScriptPosition();                          // a new chain (suite-start)

// The terminal session the store belongs to: SUITE_TERMINAL_ID when set (letters
// and digits only, up to 8), else SessionIdFromTerminalName of the terminal of
// standard input, output or error, else "console".
std::string TerminalSessionId();
// The letters and digits of a terminal's name ("/dev/pts/3" gives "pts3"), at most
// the last eight, or "console" when none is left: an id that passes the
// SUITE_TERMINAL_ID check when it travels to the next program.
std::string SessionIdFromTerminalName(std::string_view ttyName);
// The store's directory: SUITE_STATE_DIR when set, else $XDG_RUNTIME_DIR/accounting-suite,
// else ~/.local/state/accounting-suite. Created 0700 when missing; a directory that another
// user owns or that others may write is refused (RuntimeError 75).
std::string ParameterStoreDirectory();

}  // namespace suite
