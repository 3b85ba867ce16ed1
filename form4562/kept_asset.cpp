#include "form4562/kept_asset.h"

namespace tx::form4562 {

long double KeptAsset::basis() const {
  long double basis = basisBeforeCredit();
  if (creditReducesBasis) basis -= 0.5L * investmentTaxCredit.value();
  return basis;
}

}  // namespace tx::form4562
