// Parts of readable, stable names for parameterised test cases (gtest
// allows letters, digits and '_'): a number as "12", "Minus1" or "0_02", a
// text with only its letters and digits ("Crouch Idle" -> "CrouchIdle").
#pragma once

#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>

namespace sniper::test {

inline std::string namePart(long long v) { return v < 0 ? "Minus" + std::to_string(-v) : std::to_string(v); }
inline std::string namePart(int v) { return namePart(static_cast<long long>(v)); }

inline std::string namePart(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v < 0 ? -v : v);
  std::string s = v < 0 ? "Minus" : "";
  for (const char* c = buf; *c; ++c) s += *c == '.' ? '_' : *c;
  return s;
}

inline std::string namePart(std::string_view text) {
  std::string s;
  for (char c : text)
    if (std::isalnum(static_cast<unsigned char>(c))) s += c;
  return s;
}

}  // namespace sniper::test
