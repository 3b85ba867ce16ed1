/*
 * Abandons an export that is still open and words the message that tells how it ended.
 */
#include "export/export_file.h"

namespace tx::export_ {

std::string ExportFile::abandon() noexcept {
  // With no file open there is nothing to report.
  if (!file_.isOpen()) return "";
  file_.abandon();
  const std::string& name = file_.name();
  const std::string written = lineCount(file_.linesWritten());
  return file_.inPlace() ? name + " is incomplete: the export was cut short after " + written
                         : name + " was left as it was: the export of " + written + " could not be put in its place";
}

}  // namespace tx::export_
