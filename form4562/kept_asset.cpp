#include "form4562/kept_asset.h"

namespace tx::form4562 {

StoredAmount StoredAmount::at(const std::uint8_t* bytes) {
  mbf::DoubleBytes copy;
  std::copy_n(bytes, copy.size(), copy.begin());
  return StoredAmount(copy);
}

long double KeptAsset::basis() const {
  long double basis = basisBeforeCredit();
  if (creditReducesBasis) basis -= 0.5L * investmentTaxCredit.value();
  return basis;
}

}  // namespace tx::form4562
