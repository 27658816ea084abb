#!/bin/sh
# The game takes no inexact maths function from the C library: each library
# rounds them its own way, and the desktop and browser builds must play the
# same run for a seed. It also offers its own to the shared libraries it
# loads (Bullet), which then call them instead of the C library's.
#   own_maths_check.sh SNIPER
set -eu
exe="$1"
inexact='sin|cos|tan|asin|acos|atan|atan2|sinh|cosh|tanh|asinh|acosh|atanh|exp|exp2|expm1|log|log2|log10|log1p|pow|cbrt|hypot|erf|erfc|tgamma|lgamma|sincos'
taken=$(nm -D --undefined-only "$exe" | awk '{print $2}' | grep -E "^($inexact)(f|l)?@" | grep -vE "l@" || true)
if [ -n "$taken" ]; then
  echo "$exe takes these from the C library: $taken"
  echo "add them to src/platform/core/PortableMath.cpp (or compute without them)"
  exit 1
fi
for f in sinf cosf sincosf acosf asinf atan2f powf; do
  nm -D --defined-only "$exe" | grep -qE " T $f\$" || { echo "$exe does not offer its own $f to Bullet"; exit 1; }
done
echo "no inexact maths from the C library; Bullet calls ours"
