#pragma once
// A value as its sign and exact binary magnitude: the form in which amounts
// are added up (ExactSum) and printed through a mask. It is made from a long
// double, or straight from what the records store (an MBF double's bytes, a
// single) with integer arithmetic alone: taking a long double's bits apart
// passes it through memory, which costs more than all the rest of adding an
// amount up or printing it.
#include <cstdint>

#include "frame/exact_decimal.h"

namespace tx {

struct ExactValue {
  detail::BinaryValue magnitude{0, 0};
  bool negative = false;  // below zero, as value < 0 is: never for a zero (nor -0 or NaN)

  ExactValue() = default;
  // A magnitude of mantissa 0 is zero, which is never negative.
  ExactValue(detail::BinaryValue magnitude, bool negative)
      : magnitude(magnitude), negative(negative && magnitude.mantissa != 0) {}
  // Implicit: wherever an exact value is asked for, a long double serves.
  ExactValue(long double value) : magnitude(detail::splitBinary(value)), negative(value < 0) {}

  // 8 bytes of an MBF double as stored, exactly as mbf::decodeDouble gives them.
  static ExactValue ofStoredDouble(const std::uint8_t* bytes);
  // A single, exactly (as its conversion to a long double gives it).
  static ExactValue ofSingle(float value);

  bool isZero() const { return magnitude.mantissa == 0; }
  long double value() const;

  // The same value (each value has one form: an odd mantissa, or zero).
  bool operator==(const ExactValue&) const = default;
};

// a - b as long double arithmetic gives it: worked out in integers where the
// difference has at most 64 significant bits, and is therefore exact in a
// long double as well; by the long double subtraction, which rounds, where
// it has more.
ExactValue difference(const ExactValue& a, const ExactValue& b);

// Half of a value the records store, exactly (a stored value is far from the
// least long double, so halving it never rounds).
inline ExactValue half(const ExactValue& stored) {
  if (stored.isZero()) return stored;
  return ExactValue({stored.magnitude.mantissa, stored.magnitude.exponent - 1}, stored.negative);
}

}  // namespace tx
