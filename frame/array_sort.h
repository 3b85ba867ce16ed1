#pragma once
// The general in-place array sort (Shell sort with halving gaps). It is not
// stable: where equal keys go is fixed by its exact sequence of comparisons
// and exchanges, which this implementation follows step for step.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <variant>

namespace tx {

// Key arrays by mode: 1 and 2 texts, 3 integers, 4 singles (4-byte MBF as
// stored), 5 doubles (8-byte MBF as stored). Element 1 of the routine is
// element 0 of the span.
using SortKeys = std::variant<std::span<std::string>, std::span<std::int16_t>, std::span<std::array<std::uint8_t, 4>>,
                              std::span<std::array<std::uint8_t, 8>>>;

// mode: 1 text compared over the common length, 2 text full comparison,
//   3 integer, 4 single, 5 double; any other value does nothing, and so does
//   a key array of another kind than the mode names.
// count: elements 1..count are sorted (at most the size of the array);
//   below 2 nothing happens.
// companion: exchanged in step with the keys when it is not empty and its
//   element 1 is not zero; it must then hold at least count elements.
// direction: 1 or more descending, 0 or less ascending.
void arraySort(int mode, int count, SortKeys keys, std::span<std::int16_t> companion, int direction);

}  // namespace tx
