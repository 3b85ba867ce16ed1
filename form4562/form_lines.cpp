/*
 * Makes the line lists, all drawing on one store.
 */
#include "form4562/form_lines.h"

namespace tx::form4562 {

LineLists::LineLists(std::size_t storeBytes)
    : store_(storeBytes), listed(store_), section179(store_), section179A(store_), amortization(store_) {
  // The array default-constructs its lists, so each is replaced by one on the store.
  for (LineList& list : slots_) list = LineList(store_);
}

}  // namespace tx::form4562
