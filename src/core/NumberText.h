#pragma once
#include <QString>

namespace velkari {

// A 64-bit floating-point value as the program shows, prints, logs and speaks it:
// at most 15 significant digits, no trailing zeros, no digit grouping, a leading "-" when
// negative and "." as the decimal point whatever the locale (12.5, 60, -3, 0.615).
// Magnitudes from 1E-04 up to below 1E+15 (after rounding to 15 digits) are written in full;
// smaller and larger ones as mantissa, "E", sign and at least two exponent digits:
// 1E+15, 1.5E-05, -2.5E+300. Negative zero reads "0"; not-a-number "NaN"; infinities
// "Infinity" and "-Infinity".
QString numberText(double value);

// The number that numberText(value) reads as: the value at those 15 significant digits, so that a
// file holding numbers agrees with one holding their texts. Not-a-number and infinities pass through.
double numberAsShown(double value);

} // namespace velkari
