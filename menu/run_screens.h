#pragma once
// The screens on which a person gives the answers of a run: Form 4562 (tax
// year, report code, business, identifying number, the line 7 and line 8
// amounts, up to five criteria) and the export (its drive and criteria).
#include "frame/module.h"
#include "menu/company_file.h"
#include "menu/run_answers.h"
#include "menu/settings.h"

namespace tx::menu {

// True when the answers are confirmed for a run; false on Esc.
bool askFormAnswers(Module& module, FormAnswers& answers, const CompanyInfo& company);
bool askExportAnswers(Module& module, ExportAnswers& answers, const CompanyInfo& company, const Settings& settings);

}  // namespace tx::menu
