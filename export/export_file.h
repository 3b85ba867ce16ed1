#pragma once
// master.asc as the export writes it: a text output file that takes its
// name when it is closed, and what a run that leaves it unfinished says of
// it.
#include <string>
#include <string_view>

#include "frame/channels.h"
#include "host/files.h"

namespace tx::export_ {

class ExportFile final : public OutputFile {
 public:
  ExportFile(const host::Drives& drives, std::string_view dosName) : file_(drives, dosName) {}

  host::TextOutputFile& file() { return file_; }
  // What was written takes the name, or, when the name cannot be given, what
  // the name stands for stays as it was: the line says which, and how many
  // lines the export got to.
  std::string abandon() noexcept override;

 private:
  host::TextOutputFile file_;
};

}  // namespace tx::export_
