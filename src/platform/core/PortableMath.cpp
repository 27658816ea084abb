// Our sines, arc tangents, exponentials, logarithms and powers, and the C
// library names that route the whole program to them (see PortableMath.h).
// No maths header here: the C names below are defined without the C
// library's declarations in sight, and the few exact helpers (frexp, ldexp,
// trunc, fmod) are the compiler's builtins, which every library computes
// alike.
#include "platform/core/PortableMath.h"

#include <optional>

namespace sniper::portable {

namespace {

constexpr double kInf = __builtin_huge_val();

bool isNan(double x) { return x != x; }
bool isInf(double x) { return x == kInf || x == -kInf; }
double fabs(double x) { return __builtin_fabs(x); }
double copysign(double x, double s) { return __builtin_copysign(x, s); }
double nan() { return __builtin_nan(""); }
// Nearest integer, halves away from zero; |x| < 2^52.
double nearest(double x) { return __builtin_trunc(x + copysign(0.5, x)); }

// pi/2 in three parts: the first two have 33 significant bits, so n times
// them is exact for |n| < 2^20.
constexpr double kPio2Hi = 0x1.921fb544p+0;
constexpr double kPio2Mid = 0x1.0b4611a6p-34;
constexpr double kPio2Lo = 0x1.3198a2e037073p-69;
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
// pi/2 and pi as a double and the rest.
constexpr double kHalfPi = 0x1.921fb54442d18p+0, kHalfPiLo = 0x1.1a62633145c07p-54;
constexpr double kPi = 0x1.921fb54442d18p+1, kPiLo = 0x1.1a62633145c07p-53;
constexpr double kTwoPi = 2.0 * kPi;
// ln 2 with 32 significant bits (n times it is exact for |n| < 2^21) and the rest.
constexpr double kLn2Hi = 0x1.62e42feep-1, kLn2Lo = 0x1.a39ef35793c76p-33;
constexpr double kInvLn2 = 0x1.71547652b82fep+0;
constexpr double kInvLn10 = 0x1.bcb7b1526e50ep-2;
constexpr double kLog10Of2 = 0x1.34413509f79ffp-2;
constexpr double kSqrtHalf = 0x1.6a09e667f3bcdp-1;
// atan(k/8), k = 0..8, as a double and the rest.
constexpr double kAtanHi[9] = {0.0,
                               0x1.fd5ba9aac2f6ep-4,
                               0x1.f5b75f92c80ddp-3,
                               0x1.6f61941e4def1p-2,
                               0x1.dac670561bb4fp-2,
                               0x1.1e00babdefeb4p-1,
                               0x1.4978fa3269ee1p-1,
                               0x1.700a7c5784634p-1,
                               0x1.921fb54442d18p-1};
constexpr double kAtanLo[9] = {0.0,
                               -0x1.cd37686760c17p-59,
                               0x1.8ab6e3cf7afbdp-57,
                               -0x1.c63aae6f6e918p-56,
                               0x1.a2b7f222f65e2p-56,
                               -0x1.928df287a668fp-58,
                               0x1.2419a87f2a458p-56,
                               -0x1.8c34d25aadef6p-56,
                               0x1.1a62633145c07p-55};

// 1 / n!, each the one rounding of an exact quotient.
struct InverseFactorials {
  double v[19] = {};
  constexpr InverseFactorials() {
    double f = 1.0;
    for (int n = 0; n < 19; ++n) {
      if (n > 1) f *= n;
      v[n] = 1.0 / f;
    }
  }
};
constexpr InverseFactorials kInverse;
constexpr double inv(int n) { return kInverse.v[n]; }

// sin and cos on [-pi/4, pi/4] by their Taylor series, to where the next
// term is below a hundredth of the last bit.
double kernelSin(double r) {
  const double z = r * r;
  const double p =
      -inv(3) +
      z * (inv(5) +
           z * (-inv(7) +
                z * (inv(9) +
                     z * (-inv(11) + z * (inv(13) + z * (-inv(15) + z * (inv(17))))))));
  return r + r * z * p;
}

double kernelCos(double r) {
  const double z = r * r;
  const double p =
      inv(4) +
      z * (-inv(6) +
           z * (inv(8) +
                z * (-inv(10) + z * (inv(12) + z * (-inv(14) + z * (inv(16) +
                                                                                    z * (-inv(18))))))));
  // 1 - z/2 keeps its lost low bits in the second term.
  const double half = 0.5 * z;
  const double w = 1.0 - half;
  return w + (((1.0 - w) - half) + z * z * p);
}

// x - n pi/2 with |result| <= about pi/4; `quadrant` gets n mod 4.
double reduce(double x, int& quadrant) {
  if (fabs(x) > 0x1p30) {
    // Far beyond any angle the game makes: fold by a double 2 pi first.
    x = __builtin_fmod(x, kTwoPi);
  }
  const double n = nearest(x * kTwoOverPi);
  quadrant = static_cast<int>(static_cast<long long>(n) & 3);
  return ((x - n * kPio2Hi) - n * kPio2Mid) - n * kPio2Lo;
}

// atan on [0, 1]: the nearest k/8, then the series of the rest.
double atanUnit(double t) {
  const int k = static_cast<int>(t * 8.0 + 0.5);
  const double c = k / 8.0;
  const double u = (t - c) / (1.0 + t * c);
  const double z = u * u;
  const double p =
      -1.0 / 3 + z * (1.0 / 5 + z * (-1.0 / 7 + z * (1.0 / 9 + z * (-1.0 / 11 + z * (1.0 / 13 + z * (-1.0 / 15))))));
  return kAtanHi[k] + (kAtanLo[k] + (u + u * z * p));
}

// log of m in [sqrt(1/2), sqrt(2)): 2 atanh(s), s = (m - 1) / (m + 1).
double logNearOne(double m) {
  const double f = m - 1.0;  // exact
  const double s = f / (2.0 + f);
  const double z = s * s;
  const double r =
      z * (1.0 / 3 +
           z * (1.0 / 5 +
                z * (1.0 / 7 +
                     z * (1.0 / 9 +
                          z * (1.0 / 11 + z * (1.0 / 13 + z * (1.0 / 15 + z * (1.0 / 17 + z * (1.0 / 19 + z / 21)))))))));
  return 2.0 * s + 2.0 * s * r;
}

// x = m 2^e with m in [sqrt(1/2), sqrt(2)); x finite and > 0.
double splitLog(double x, int& e) {
  double m = __builtin_frexp(x, &e);
  if (m < kSqrtHalf) {
    m *= 2.0;
    --e;
  }
  return logNearOne(m);
}

}  // namespace

double sin(double x) {
  if (isNan(x) || isInf(x)) return x - x;
  if (fabs(x) < 0x1p-27) return x;
  int q;
  const double r = reduce(x, q);
  switch (q) {
    case 0: return kernelSin(r);
    case 1: return kernelCos(r);
    case 2: return -kernelSin(r);
    default: return -kernelCos(r);
  }
}

double cos(double x) {
  if (isNan(x) || isInf(x)) return x - x;
  int q;
  const double r = reduce(x, q);
  switch (q) {
    case 0: return kernelCos(r);
    case 1: return -kernelSin(r);
    case 2: return -kernelCos(r);
    default: return kernelSin(r);
  }
}

double tan(double x) {
  if (isNan(x) || isInf(x)) return x - x;
  if (fabs(x) < 0x1p-27) return x;
  int q;
  const double r = reduce(x, q);
  const double s = kernelSin(r), c = kernelCos(r);
  return (q & 1) ? -c / s : s / c;
}

double atan(double x) {
  if (isNan(x)) return x;
  const double t = fabs(x);
  if (t < 0x1p-27) return x;
  double a;
  if (t > 0x1p60)
    a = kHalfPi + kHalfPiLo;
  else if (t > 1.0)
    a = (kHalfPi - atanUnit(1.0 / t)) + kHalfPiLo;
  else
    a = atanUnit(t);
  return copysign(a, x);
}

double atan2(double y, double x) {
  if (isNan(x) || isNan(y)) return x + y;
  const bool xNegative = __builtin_signbit(x);
  if (y == 0.0) return xNegative ? copysign(kPi, y) : y;
  if (x == 0.0) return copysign(kHalfPi, y);
  if (isInf(x)) {
    if (isInf(y)) return copysign(xNegative ? 3.0 * (kHalfPi / 2.0) : kHalfPi / 2.0, y);
    return xNegative ? copysign(kPi, y) : copysign(0.0, y);
  }
  if (isInf(y)) return copysign(kHalfPi, y);
  const double ax = fabs(x), ay = fabs(y);
  double a;
  if (ay <= ax)
    a = atanUnit(ay / ax);
  else
    a = (kHalfPi - atanUnit(ax / ay)) + kHalfPiLo;
  if (xNegative) a = (kPi - a) + kPiLo;
  return copysign(a, y);
}

double asin(double x) {
  if (isNan(x)) return x;
  if (fabs(x) > 1.0) return nan();
  if (fabs(x) < 0x1p-27) return x;
  return atan2(x, __builtin_sqrt((1.0 - x) * (1.0 + x)));
}

double acos(double x) {
  if (isNan(x)) return x;
  if (fabs(x) > 1.0) return nan();
  return atan2(__builtin_sqrt((1.0 - x) * (1.0 + x)), x);
}

double exp(double x) {
  if (isNan(x)) return x;
  if (x > 709.782712893384) return kInf;
  if (x < -745.1332191019412) return 0.0;
  if (fabs(x) < 0x1p-54) return 1.0 + x;
  const double n = nearest(x * kInvLn2);
  const double r = (x - n * kLn2Hi) - n * kLn2Lo;  // |r| <= about ln2 / 2
  double p = inv(14);
  for (int k = 13; k >= 1; --k) p = inv(k) + r * p;
  return __builtin_ldexp(1.0 + r * p, static_cast<int>(n));
}

double exp2(double x) {
  if (isNan(x)) return x;
  if (x >= 1024.0) return kInf;
  if (x < -1075.0) return 0.0;
  const double n = nearest(x);
  const double f = x - n;  // exact
  return __builtin_ldexp(exp(f * (kLn2Hi + kLn2Lo)), static_cast<int>(n));
}

namespace {
// What every logarithm gives where x has no finite one (NaN, below zero,
// zero, infinity); nothing for a finite positive x.
std::optional<double> logEdge(double x) {
  if (isNan(x)) return x;
  if (x < 0.0) return nan();
  if (x == 0.0) return -kInf;
  if (isInf(x)) return x;
  return std::nullopt;
}
}  // namespace

double log(double x) {
  if (const auto edge = logEdge(x)) return *edge;
  int e;
  const double l = splitLog(x, e);
  return e * kLn2Hi + (e * kLn2Lo + l);
}

double log2(double x) {
  if (const auto edge = logEdge(x)) return *edge;
  int e;
  const double l = splitLog(x, e);
  return e + l * kInvLn2;
}

double log10(double x) {
  if (const auto edge = logEdge(x)) return *edge;
  int e;
  const double l = splitLog(x, e);
  return e * kLog10Of2 + l * kInvLn10;
}

double pow(double x, double y) {
  if (y == 0.0 || x == 1.0) return 1.0;
  if (isNan(x) || isNan(y)) return x + y;
  const bool yInteger = !isInf(y) && __builtin_trunc(y) == y;
  const bool yOdd = yInteger && fabs(y) < 0x1p53 && __builtin_fmod(y, 2.0) != 0.0;
  if (isInf(y)) {
    if (x == -1.0) return 1.0;
    return (fabs(x) < 1.0) == (y < 0.0) ? kInf : 0.0;
  }
  if (x == 0.0) {
    if (y < 0.0) return yOdd ? copysign(kInf, x) : kInf;
    return yOdd ? x : 0.0;
  }
  if (isInf(x)) {
    const double magnitude = y < 0.0 ? 0.0 : kInf;
    return x < 0.0 && yOdd ? -magnitude : magnitude;
  }
  if (x < 0.0 && !yInteger) return nan();
  const double sign = x < 0.0 && yOdd ? -1.0 : 1.0;
  const double ax = fabs(x);
  if (yInteger && fabs(y) <= 64.0) {
    // Small whole powers by squaring: x * x is exactly what a caller expects.
    unsigned n = static_cast<unsigned>(fabs(y));
    double result = 1.0, base = ax;
    while (n) {
      if (n & 1u) result *= base;
      base *= base;
      n >>= 1;
    }
    return sign * (y < 0.0 ? 1.0 / result : result);
  }
  const double t = y * log(ax);
  if (t > 709.782712893384) return sign * kInf;
  if (t < -745.1332191019412) return sign * 0.0;
  return sign * exp(t);
}

}  // namespace sniper::portable

// The C library's names, for every caller in the program: ours, the
// standard library's std:: wrappers, glm and Bullet.
namespace pm = sniper::portable;
extern "C" {
double sin(double x) { return pm::sin(x); }
double cos(double x) { return pm::cos(x); }
double tan(double x) { return pm::tan(x); }
double asin(double x) { return pm::asin(x); }
double acos(double x) { return pm::acos(x); }
double atan(double x) { return pm::atan(x); }
double atan2(double y, double x) { return pm::atan2(y, x); }
double exp(double x) { return pm::exp(x); }
double exp2(double x) { return pm::exp2(x); }
double log(double x) { return pm::log(x); }
double log2(double x) { return pm::log2(x); }
double log10(double x) { return pm::log10(x); }
double pow(double x, double y) { return pm::pow(x, y); }
void sincos(double x, double* s, double* c) {
  *s = pm::sin(x);
  *c = pm::cos(x);
}
float sinf(float x) { return static_cast<float>(pm::sin(x)); }
float cosf(float x) { return static_cast<float>(pm::cos(x)); }
float tanf(float x) { return static_cast<float>(pm::tan(x)); }
float asinf(float x) { return static_cast<float>(pm::asin(x)); }
float acosf(float x) { return static_cast<float>(pm::acos(x)); }
float atanf(float x) { return static_cast<float>(pm::atan(x)); }
float atan2f(float y, float x) { return static_cast<float>(pm::atan2(y, x)); }
float expf(float x) { return static_cast<float>(pm::exp(x)); }
float exp2f(float x) { return static_cast<float>(pm::exp2(x)); }
float logf(float x) { return static_cast<float>(pm::log(x)); }
float log2f(float x) { return static_cast<float>(pm::log2(x)); }
float log10f(float x) { return static_cast<float>(pm::log10(x)); }
float powf(float x, float y) { return static_cast<float>(pm::pow(x, y)); }
void sincosf(float x, float* s, float* c) {
  *s = static_cast<float>(pm::sin(x));
  *c = static_cast<float>(pm::cos(x));
}
}
