/*
 * Finishes an asset's basis: 1,000 with a flagged credit of 100 gives 950.
 */
#include "form4562/kept_asset.h"

namespace tx::form4562 {

ExactValue KeptAsset::basis() const {
  const ExactValue basis = basisBeforeCredit();
  return creditReducesBasis ? difference(basis, half(investmentTaxCredit.exact())) : basis;
}

}  // namespace tx::form4562
