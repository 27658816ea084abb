// The inexact functions of the C maths library (sines, arc tangents,
// exponentials, logarithms, powers), computed by our own code. Each C
// library rounds these its own way in the last bit (glibc on the desktop,
// musl in the browser), and a one-bit difference in an aim or a ragdoll
// joint grows into a different game; with these the same seed plays the
// same run in every build. PortableMath.cpp also defines the C names
// (sinf, atan2, pow, ...) for the whole program, Bullet included, so every
// std::sin and every glm rotation goes through them.
//
// Only IEEE additions, multiplications, divisions and square roots, which
// every build rounds alike; float versions compute in double and round once.
// Accuracy: within a few units in the last place in double (pow: its
// exponent's size times that), so the float versions are all but always
// correctly rounded.
#pragma once

namespace sniper::portable {

double sin(double x);
double cos(double x);
double tan(double x);
double asin(double x);
double acos(double x);
double atan(double x);
double atan2(double y, double x);
double exp(double x);
double exp2(double x);
double log(double x);
double log2(double x);
double log10(double x);
double pow(double x, double y);

}  // namespace sniper::portable
