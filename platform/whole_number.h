#pragma once
// Rounding to a whole number without the maths library: the door calls
// nothing else of it, and a program that does not need libm is started
// without the loader finding, mapping and relocating it (a tenth of a
// millisecond of every start). Both give what the C library's functions
// give in the default rounding mode (to nearest), which the programs never
// change: the same value, the same sign of a zero, infinities and NaN as
// they came.

namespace fenq {

// nearbyint(): a half goes to the even neighbour.
double RoundHalfEven(double value);
// floor().
double RoundDown(double value);

}  // namespace fenq
