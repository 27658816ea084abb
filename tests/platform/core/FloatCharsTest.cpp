// Floating-point text: our reader and writer give exactly what the native
// standard library's from_chars / to_chars give, so a build without those
// (the browser's) reads and writes the same characters.
#include "platform/core/FloatChars.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

namespace sniper {
namespace {

// Compares two implementations character by character: ours and standard turn the same value into
// text, and the reading test parses the same text twice. The writing tests go from chosen edge
// values to seeded random bit patterns, so a failing pattern comes up again on the next run. The
// last test covers the failure path, where the buffer cannot hold the text.
template <class T>
std::string ours(T v) {
  char buf[64];
  auto r = floatToChars(buf, buf + sizeof buf, v);
  EXPECT_EQ(r.ec, std::errc{});
  return std::string(buf, r.ptr);
}

template <class T>
std::string standard(T v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

TEST(FloatChars, WritesWhatTheStandardLibraryWrites) {
  // Includes both zeros, the largest float, the smallest normal and the smallest subnormal
  // (1.4e-45), and values whose shortest text may be fixed or scientific.
  const float floats[] = {0.f, -0.f, 1.f, -1.f, 0.1f, 0.5f, 100.f, 1e10f, 1e-5f, 123456789.f,
                          1.5e-7f, 3.4028235e38f, 1.17549435e-38f, 1.4e-45f, 2.f / 3.f, 1e7f,
                          12345.678f, std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::quiet_NaN(),
                          -std::numeric_limits<float>::quiet_NaN()};
  for (float v : floats) EXPECT_EQ(ours(v), standard(v)) << standard(v);
  const double doubles[] = {0.1, 1e21, 1e22, 123456789012345678.0, 5e-324, 1.7976931348623157e308,
                            0.3, 1.0 / 3.0, 1e-7, 42.0};
  for (double v : doubles) EXPECT_EQ(ours(v), standard(v)) << standard(v);
}

TEST(FloatChars, WritesEveryKindOfFloatAsTheStandardLibraryDoes) {
  // Random bit patterns reach every exponent, subnormals and the layouts on
  // both sides of the fixed/scientific choice.
  std::mt19937_64 gen(20261225);
  for (int i = 0; i < 100000; ++i) {
    // Keeps the low 32 bits of each 64-bit draw, so a float of any sign, exponent and fraction can
    // come up.
    const auto bits = static_cast<std::uint32_t>(gen());
    const float v = std::bit_cast<float>(bits);
    if (std::isnan(v)) continue;
    ASSERT_EQ(ours(v), standard(v)) << "bits " << bits;
  }
  for (int i = 0; i < 20000; ++i) {
    const double v = std::bit_cast<double>(gen());
    if (std::isnan(v)) continue;
    ASSERT_EQ(ours(v), standard(v)) << "bits " << std::bit_cast<std::uint64_t>(v);
  }
}

TEST(FloatChars, ReadsWhatTheStandardLibraryReads) {
  const char* texts[] = {"0", "-0", "1.5", "-2.25e3", ".5", "5.", "1e", "1e+", "1e-x", "0x10",
                         "inf", "-Infinity", "INFx", "nan", "-nan(abc)", "nan(", "+1", " 1", "",
                         "-", ".", "-.e1", "e5", "1e-40", "1e-46", "1e39", "0e-999", "7e-46",
                         "3.4028236e38", "1.4e-45", "12abc", "1e400", "1e-400",
                         "0.30000000000000004", "123456789012345678901234567890"};
  for (const char* text : texts) {
    const char* end = text + std::strlen(text);
    // A failed read must leave its target alone: for "" or "1e39" both variables should still hold
    // -7, which the bit comparison below then confirms.
    float a = -7.f, b = -7.f;
    auto ra = floatFromChars(text, end, a);
    auto rb = std::from_chars(text, end, b);
    // The stopping point counts as much as the value: "12abc" ends after 2 characters, and "1e"
    // after 1, because an exponent without digits is not part of the number.
    EXPECT_EQ(ra.ptr - text, rb.ptr - text) << text;
    EXPECT_EQ(ra.ec, rb.ec) << text;
    // Bits rather than ==, so that -0 differs from 0 and a NaN can match a NaN.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(a), std::bit_cast<std::uint32_t>(b)) << text;
    double c = -7, d = -7;
    auto rc = floatFromChars(text, end, c);
    auto rd = std::from_chars(text, end, d);
    EXPECT_EQ(rc.ptr - text, rd.ptr - text) << text;
    EXPECT_EQ(rc.ec, rd.ec) << text;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(c), std::bit_cast<std::uint64_t>(d)) << text;
  }
}

TEST(FloatChars, WritingIntoTooSmallABufferFails) {
  // 0.125 needs at least four characters even as ".125", so three cannot hold it; the error then
  // comes with the end of the buffer as its pointer.
  char buf[3];
  auto r = floatToChars(buf, buf + sizeof buf, 0.125f);
  EXPECT_EQ(r.ec, std::errc::value_too_large);
  EXPECT_EQ(r.ptr, buf + sizeof buf);
}

}  // namespace
}  // namespace sniper
