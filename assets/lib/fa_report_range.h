// The prompts the fixed-asset reports share: the range of classes (and, when one
// class is chosen, of assets in it) and the report date. They set the shared range of
// FaShared().Range, which every schedule reads; Process End of Year sets all classes
// and all assets itself and asks neither.
//
// Invariants:
// - A range is taken only whole and checked: both codes on file (a class of the class
//   table, an asset of the asset file) and the ending code not before the starting one.
// - Leaving a prompt keeps the range as it was.
#pragma once

#include <string>

namespace suite {

// The class and asset prompts. FaShared().Range.promptMode 1 asks for classes, and for
// assets when the starting and ending class are the same; 2 asks for assets only.
// InputResult 2 when the user left with Escape or F10, else 0.
void AskReportRange();

// "REPORT DATE:" with the shared report date as its default; the entered date replaces
// it. InputResult above 1 when the user left the prompt.
void AskReportDate();

// The checks of the range dialogue: the message, or "" when the range stands.
std::string CheckClassRangeCode(const std::string& code);
std::string CheckClassRangeOrder(const std::string& startClass, const std::string& endClass);
std::string CheckAssetRangeOrder(const std::string& startAsset, const std::string& endAsset);

}  // namespace suite
