// Floating-point text: reading and writing floats and doubles the same way in
// every build. The two standard libraries the game is built with do not both
// offer std::from_chars / std::to_chars for floating-point types, so every
// float that becomes text, or text that becomes a float, goes through here.
// Both behave like their std:: counterparts: the "C" locale's digits, no
// leading blanks or '+', the shortest text that reads back to the same value.
#pragma once

#include <charconv>

namespace sniper {

// Reads the longest number at the start of [first, last) in the general
// format (fixed or scientific, "inf", "infinity", "nan"). Returns a pointer
// past what was read; on errc::invalid_argument nothing was read, on
// errc::result_out_of_range the number is too large or too small for the type.
// `value` changes only on success.
std::from_chars_result floatFromChars(const char* first, const char* last, float& value);
std::from_chars_result floatFromChars(const char* first, const char* last, double& value);

// Writes the shortest text that reads back as `value`, fixed or scientific,
// whichever is shorter (fixed on a tie). errc::value_too_large when it does
// not fit.
std::to_chars_result floatToChars(char* first, char* last, float value);
std::to_chars_result floatToChars(char* first, char* last, double value);

}  // namespace sniper
