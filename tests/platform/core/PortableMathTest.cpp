// Our maths functions: close to the exact values (measured against the C
// library's long double functions, which we do not replace), the C
// standard's answers at the special values, and the program's sinf, pow, ...
// really being ours.
#include "platform/core/PortableMath.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace sniper {
namespace {

namespace pm = portable;
// Measures the portable functions in three ways: random samples against long double results, a
// table of exact and special values, and a look at which binary the global maths names resolve to.
// ulpsOff is the common yardstick of the sampling tests, which keep only the worst error and hold
// it to a limit. The generators have fixed seeds, so a failure can be repeated.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

// Distance in units in the last place between a double and the exact value.
double ulpsOff(double got, long double exact) {
  // The nearest double to the exact value is the best possible answer, so hitting it counts as no
  // error at all.
  const double rounded = static_cast<double>(exact);
  // Also settles equal infinities and zeros before the subtraction below, where infinity minus
  // infinity would give NaN.
  if (got == rounded) return 0.0;
  // The gap to the next larger double, 2^-52 at 1.0. A result one step above the nearest double
  // scores between 0.5 and 1.5, since the exact value can lie up to half a gap to either side.
  const double ulp = std::nextafter(std::fabs(rounded), kInf) - std::fabs(rounded);
  return static_cast<double>(std::fabs(static_cast<long double>(got) - exact) / ulp);
}

// One row of the sampling table: the function, its long double reference, and the range from which
// arguments are drawn. A function may have several rows, as exp does, to sample a narrow range
// densely.
struct Unary {
  const char* name;
  double (*ours)(double);
  long double (*exact)(long double);
  double lo, hi;
};

// These wrappers give each reference a plain function with one signature, so that its address fits
// the exact field.
long double sinL(long double x) { return sinl(x); }
long double cosL(long double x) { return cosl(x); }
long double tanL(long double x) { return tanl(x); }
long double asinL(long double x) { return asinl(x); }
long double acosL(long double x) { return acosl(x); }
long double atanL(long double x) { return atanl(x); }
long double expL(long double x) { return expl(x); }
long double exp2L(long double x) { return exp2l(x); }
long double logL(long double x) { return logl(x); }
long double log2L(long double x) { return log2l(x); }
long double log10L(long double x) { return log10l(x); }

TEST(PortableMath, WithinFourUnitsInTheLastPlaceOverTheRangesTheGameUses) {
  const Unary table[] = {
      {"sin", pm::sin, sinL, -2000.0, 2000.0},    {"cos", pm::cos, cosL, -2000.0, 2000.0},
      {"tan", pm::tan, tanL, -1.5, 1.5},          {"asin", pm::asin, asinL, -1.0, 1.0},
      {"acos", pm::acos, acosL, -1.0, 1.0},       {"atan", pm::atan, atanL, -50.0, 50.0},
      {"exp", pm::exp, expL, -700.0, 700.0},      {"exp small", pm::exp, expL, -1.0, 1.0},
      {"exp2", pm::exp2, exp2L, -60.0, 60.0},     {"log", pm::log, logL, 1e-300, 1e300},
      {"log near 1", pm::log, logL, 0.5, 2.0},    {"log2", pm::log2, log2L, 1e-9, 1e9},
      {"log10", pm::log10, log10L, 1e-9, 1e9},
  };
  std::mt19937_64 gen(5);
  for (const Unary& f : table) {
    std::uniform_real_distribution<double> pick(f.lo, f.hi);
    double worst = 0.0, worstAt = 0.0;
    for (int i = 0; i < 20000; ++i) {
      double x = pick(gen);
      // Spreads the samples evenly over the exponents. Drawn evenly from 1e-9 to 1e9, about nine
      // in ten would lie above 1e8; mapped, a draw halfway along the range becomes 2^0 = 1. The
      // "log near 1" row does not match these names and keeps its even spread.
      if (std::string(f.name) == "log" || std::string(f.name) == "log2" || std::string(f.name) == "log10")
        x = std::exp2(std::log2(f.lo) + (std::log2(f.hi) - std::log2(f.lo)) * (x - f.lo) / (f.hi - f.lo));
      const double off = ulpsOff(f.ours(x), f.exact(x));
      if (off > worst) worst = off, worstAt = x;
    }
    EXPECT_LE(worst, 4.0) << f.name << " at " << worstAt;
  }
}

TEST(PortableMath, Atan2AndPowAcrossTheirQuadrantsAndPowers) {
  std::mt19937_64 gen(9);
  std::uniform_real_distribution<double> pick(-100.0, 100.0);
  double worst = 0.0;
  for (int i = 0; i < 20000; ++i) {
    // Both signs of y and x occur, so all four quadrants are sampled.
    const double y = pick(gen), x = pick(gen);
    worst = std::max(worst, ulpsOff(pm::atan2(y, x), atan2l(y, x)));
  }
  EXPECT_LE(worst, 4.0) << "atan2";

  // Bases stay positive because a negative base with a fractional power has no real result. The
  // largest |y log x| is 20 times 4.6, about 92, so the results stay near 1e-40 to 1e40, far from
  // overflow and underflow.
  std::uniform_real_distribution<double> base(0.01, 10.0), power(-20.0, 20.0);
  worst = 0.0;
  for (int i = 0; i < 20000; ++i) {
    const double x = base(gen), y = power(gen);
    worst = std::max(worst, ulpsOff(pm::pow(x, y), powl(x, y)));
  }
  // exp(y log x) carries log's last bit times |y log x|.
  EXPECT_LE(worst, 256.0) << "pow";

  // Whole powers up to 64 multiply; a square is the plain product.
  for (double x : {0.3, 1.7, -2.5, 1e10}) EXPECT_EQ(pm::pow(x, 2.0), x * x) << x;
  // Exact equality is fair here, as each of these results is a double and repeated multiplication
  // by 2 does not round.
  EXPECT_EQ(pm::pow(2.0, 10.0), 1024.0);
  EXPECT_EQ(pm::pow(-2.0, 3.0), -8.0);
  EXPECT_EQ(pm::pow(2.0, -2.0), 0.25);
}

TEST(PortableMath, ExactValuesAndTheStandardsSpecialCases) {
  struct Case {
    const char* what;
    double got, want;
  };
  // The limits sit just past what a double holds: exp overflows a little above 709.78, so 710
  // gives infinity, and exp(-800) is below the smallest subnormal, 2^-1074, so it gives 0. NaN
  // never equals itself, so those rows store 1.0 when isnan holds and compare that instead.
  const Case cases[] = {
      {"sin(0)", pm::sin(0.0), 0.0},        {"cos(0)", pm::cos(0.0), 1.0},
      {"exp(0)", pm::exp(0.0), 1.0},        {"log(1)", pm::log(1.0), 0.0},
      {"log2(8)", pm::log2(8.0), 3.0},      {"log2(2^-1074)", pm::log2(0x1p-1074), -1074.0},
      {"exp2(10)", pm::exp2(10.0), 1024.0}, {"exp2(-1074)", pm::exp2(-1074.0), 0x1p-1074},
      {"exp(-inf)", pm::exp(-kInf), 0.0},   {"exp(inf)", pm::exp(kInf), kInf},
      {"exp(710)", pm::exp(710.0), kInf},   {"exp(-800)", pm::exp(-800.0), 0.0},
      {"log(0)", pm::log(0.0), -kInf},      {"log(inf)", pm::log(kInf), kInf},
      {"atan(inf)", pm::atan(kInf), M_PI_2}, {"atan(-1e300)", pm::atan(-1e300), -M_PI_2},
      {"asin(1)", pm::asin(1.0), M_PI_2},   {"acos(-1)", pm::acos(-1.0), M_PI},
      {"acos(1)", pm::acos(1.0), 0.0},      {"atan2(0, -1)", pm::atan2(0.0, -1.0), M_PI},
      {"atan2(-0, -1)", pm::atan2(-0.0, -1.0), -M_PI}, {"atan2(1, 0)", pm::atan2(1.0, 0.0), M_PI_2},
      {"atan2(-1, -0)", pm::atan2(-1.0, -0.0), -M_PI_2}, {"atan2(0, -0)", pm::atan2(0.0, -0.0), M_PI},
      {"atan2(inf, -inf)", pm::atan2(kInf, -kInf), 3 * M_PI_4}, {"atan2(-1, inf)", pm::atan2(-1.0, kInf), -0.0},
      {"pow(nan, 0)", pm::pow(kNan, 0.0), 1.0}, {"pow(1, nan)", pm::pow(1.0, kNan), 1.0},
      {"pow(-1, inf)", pm::pow(-1.0, kInf), 1.0}, {"pow(0.5, -inf)", pm::pow(0.5, -kInf), kInf},
      {"pow(2, -inf)", pm::pow(2.0, -kInf), 0.0}, {"pow(-0, -3)", pm::pow(-0.0, -3.0), -kInf},
      {"pow(0, -2)", pm::pow(0.0, -2.0), kInf}, {"pow(-inf, 3)", pm::pow(-kInf, 3.0), -kInf},
      {"pow(-inf, -2)", pm::pow(-kInf, -2.0), 0.0}, {"pow(10, 400)", pm::pow(10.0, 400.0), kInf},
      {"pow(-8, 1/3) is nan", std::isnan(pm::pow(-8.0, 1.0 / 3.0)) ? 1.0 : 0.0, 1.0},
      {"asin(2) is nan", std::isnan(pm::asin(2.0)) ? 1.0 : 0.0, 1.0},
      {"log(-1) is nan", std::isnan(pm::log(-1.0)) ? 1.0 : 0.0, 1.0},
      {"sin(inf) is nan", std::isnan(pm::sin(kInf)) ? 1.0 : 0.0, 1.0},
      {"cos(nan) is nan", std::isnan(pm::cos(kNan)) ? 1.0 : 0.0, 1.0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.got, c.want) << c.what;
    // -0.0 == 0.0 is true, so only the sign bit tells them apart; atan2(-1, inf) must give the
    // negative zero.
    EXPECT_EQ(std::signbit(c.got), std::signbit(c.want)) << c.what << " sign";
  }
}

TEST(PortableMath, TheProgramsMathsFunctionsAreOurs) {
  // The names every caller links to (std::sin, glm, Bullet) live in this
  // program, not in the C library.
  const std::pair<const char*, void*> names[] = {
      {"sinf", reinterpret_cast<void*>(static_cast<float (*)(float)>(::sinf))},
      {"atan2f", reinterpret_cast<void*>(static_cast<float (*)(float, float)>(::atan2f))},
      {"pow", reinterpret_cast<void*>(static_cast<double (*)(double, double)>(::pow))},
      {"exp", reinterpret_cast<void*>(static_cast<double (*)(double)>(::exp))},
  };
  // ulpsOff is compiled into this program, so the file that dladdr reports for it is the one each
  // maths function must come from too.
  Dl_info self{};
  ASSERT_NE(dladdr(reinterpret_cast<void*>(&ulpsOff), &self), 0);
  for (const auto& [name, address] : names) {
    Dl_info info{};
    ASSERT_NE(dladdr(address, &info), 0) << name;
    EXPECT_STREQ(info.dli_fname, self.dli_fname) << name;
  }
  // Volatile stops the compiler from working out the sine at build time, so the call below really
  // reaches the linked function.
  volatile float angle = 0.7f;
  // The float version must equal the double result rounded once to float; 0.7f widens to double
  // without loss, so both sides start from the same number.
  EXPECT_EQ(std::sin(static_cast<float>(angle)), static_cast<float>(pm::sin(0.7f)));
}

}  // namespace
}  // namespace sniper
