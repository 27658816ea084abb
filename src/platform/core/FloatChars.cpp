// Floating-point text through the C library's strtof/strtod and snprintf,
// which every build has; the scanning and the layout follow std::from_chars
// and std::to_chars so both builds read and write the same characters.
#include "platform/core/FloatChars.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace sniper {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// True when [p, last) starts with `word` (lower case), ignoring case.
bool startsWithWord(const char* p, const char* last, const char* word) {
  const std::size_t n = std::strlen(word);
  if (static_cast<std::size_t>(last - p) < n) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (lower(p[i]) != word[i]) return false;
  return true;
}

template <class T>
T convert(const char* text);
template <>
float convert<float>(const char* text) { return std::strtof(text, nullptr); }
template <>
double convert<double>(const char* text) { return std::strtod(text, nullptr); }

template <class T>
std::from_chars_result readNumber(const char* first, const char* last, T& value) {
  const char* p = first;
  const bool negative = p < last && *p == '-';
  if (negative) ++p;

  if (startsWithWord(p, last, "inf")) {
    p += startsWithWord(p, last, "infinity") ? 8 : 3;
    value = negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
    return {p, std::errc{}};
  }
  if (startsWithWord(p, last, "nan")) {
    p += 3;
    if (p < last && *p == '(') {
      const char* q = p + 1;
      while (q < last && (isDigit(*q) || (lower(*q) >= 'a' && lower(*q) <= 'z') || *q == '_')) ++q;
      if (q < last && *q == ')') p = q + 1;
    }
    value = std::copysign(std::numeric_limits<T>::quiet_NaN(), negative ? T(-1) : T(1));
    return {p, std::errc{}};
  }

  bool nonzero = false;
  std::size_t digits = 0;
  for (; p < last && isDigit(*p); ++p, ++digits) nonzero |= *p != '0';
  if (p < last && *p == '.') {
    ++p;
    for (; p < last && isDigit(*p); ++p, ++digits) nonzero |= *p != '0';
  }
  if (digits == 0) return {first, std::errc::invalid_argument};
  if (p < last && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    if (q < last && (*q == '+' || *q == '-')) ++q;
    if (q < last && isDigit(*q)) {
      while (q < last && isDigit(*q)) ++q;
      p = q;
    }
  }

  // strtof/strtod need a terminated copy; the pattern is already checked, so
  // they read exactly these characters.
  const std::string text(first, p);
  const T v = convert<T>(text.c_str());
  if (std::isinf(v) || (v == 0 && nonzero)) return {p, std::errc::result_out_of_range};
  value = v;
  return {p, std::errc{}};
}

std::to_chars_result put(char* first, char* last, const std::string& text) {
  if (static_cast<std::size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc{}};
}

template <class T>
bool readsBackAs(const char* text, T value) {
  return convert<T>(text) == value;
}

template <class T>
std::to_chars_result writeNumber(char* first, char* last, T value) {
  if (std::isnan(value)) return put(first, last, std::signbit(value) ? "-nan" : "nan");
  if (std::isinf(value)) return put(first, last, value < 0 ? "-inf" : "inf");
  if (value == 0) return put(first, last, std::signbit(value) ? "-0" : "0");

  // The fewest significant digits that read back as the same value; printf
  // rounds correctly, so the first precision that round-trips is the shortest.
  char sci[64];
  const int maxDigits = std::numeric_limits<T>::max_digits10;
  for (int precision = 1; precision <= maxDigits; ++precision) {
    std::snprintf(sci, sizeof sci, "%.*e", precision - 1, static_cast<double>(value));
    if (readsBackAs(sci, value)) break;
  }

  // Split "-d.ddde±xx" into sign, digits (trailing zeros dropped) and exponent.
  const char* p = sci;
  std::string sign;
  if (*p == '-') sign = "-", ++p;
  std::string digits;
  for (; *p && *p != 'e'; ++p)
    if (isDigit(*p)) digits += *p;
  const int exponent = std::atoi(p + 1);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int n = static_cast<int>(digits.size());

  std::string scientific = sign + digits[0];
  if (n > 1) scientific += "." + digits.substr(1);
  const int magnitude = exponent < 0 ? -exponent : exponent;
  scientific += exponent < 0 ? "e-" : "e+";
  if (magnitude < 10) scientific += '0';
  scientific += std::to_string(magnitude);

  std::string fixed = sign;
  if (exponent >= n - 1) {
    // A whole number is written with all its digits, as the standard library
    // does: 123456792, not 123456790.
    char whole[400];
    std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(value));
    fixed = whole;
  } else if (exponent >= 0) {
    fixed += digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
             digits.substr(static_cast<std::size_t>(exponent + 1));
  } else {
    fixed += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  }
  return put(first, last, fixed.size() <= scientific.size() ? fixed : scientific);
}

}  // namespace

std::from_chars_result floatFromChars(const char* first, const char* last, float& value) {
  return readNumber(first, last, value);
}
std::from_chars_result floatFromChars(const char* first, const char* last, double& value) {
  return readNumber(first, last, value);
}
std::to_chars_result floatToChars(char* first, char* last, float value) {
  return writeNumber(first, last, value);
}
std::to_chars_result floatToChars(char* first, char* last, double value) {
  return writeNumber(first, last, value);
}

}  // namespace sniper
