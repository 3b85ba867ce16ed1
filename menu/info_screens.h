#pragma once
// The screens that only tell: what the company file says, and what a run
// produced and how it ended.
#include "frame/module.h"
#include "menu/company_file.h"
#include "menu/run_note.h"

namespace tx::menu {

void showCompany(Module& module, const CompanyInfo& company);
void showRunResult(Module& module, const RunResult& result);

}  // namespace tx::menu
