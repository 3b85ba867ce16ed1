#include "form4562/form_module.h"

#include "frame/startup.h"

namespace tx::form4562 {

void runForm4562(Module& module) { startUpForm4562(module); }

}  // namespace tx::form4562
