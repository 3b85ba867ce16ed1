#include "frame/printer_channel.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

#include "frame/channels.h"
#include "frame/number_forms.h"
#include "host/error_codes.h"
#include "host/host.h"
#include "host/printer_sink.h"

namespace tx {

PrinterChannel::PrinterChannel(Module& module) : module_(module), amountMask_(module.amountMask()) {
  line_.fill(' ');
  host::PrinterOptions options;
  options.pdfPaper = module_.host().settings().pdfPaper;
  module_.run(Step::OpenPrinter, [&] {
    sink_ = std::make_unique<host::PrinterSink>(module_.host().settings().printer, module_.params().printerDevice,
                                                module_.drives(), options);
  });
  // The lines held in the sink's buffer go out before every wait for a key,
  // so that the paper shows what was printed before the prompt.
  module_.console().beforeKeyWait([this] { sink_->flushBeforeKeyWait(); });
  const ParameterBlock& params = module_.params();
  if (params.setupFlag != "Y") return;
  try {
    controlLine(params.pitchCode == "12" ? params.setupString12 : params.setupString);
  } catch (...) {
    abandon();  // a constructor left by an exception has no destructor to do it
    throw;
  }
}

PrinterChannel::~PrinterChannel() { abandon(); }

void PrinterChannel::finish() {
  if (!sink_) return;
  module_.run(Step::ClosePrinter, [&] { sink_->finish(); });
  release();
}

void PrinterChannel::abandon() noexcept {
  if (!sink_) return;
  sink_->close();
  Channels& channels = module_.channels();
  channels.noteCutShort(printoutCutShort(sink_->linesSent()));
  if (!sink_->closeNote().empty()) channels.noteCutShort(sink_->closeNote());
  release();
}

void PrinterChannel::release() noexcept {
  module_.console().beforeKeyWait({});
  sink_.reset();
}

void PrinterChannel::moveTo(int column) {
  if (column < 1 || column > kWidth) throw std::invalid_argument("printer column " + std::to_string(column));
  if (position() > column) writeLine();
  // The blanks are in place already; they end before column n <= 132, so
  // they never end the line.
  length_ = static_cast<std::size_t>(column - 1);
  endedAtWidth_ = false;
}

void PrinterChannel::text(std::string_view piece) {
  constexpr auto width = static_cast<std::size_t>(kWidth);
  endedAtWidth_ = false;
  while (!piece.empty()) {
    const std::size_t part = std::min(piece.size(), width - length_);
    std::memcpy(line_.data() + length_, piece.data(), part);
    length_ += part;
    piece.remove_prefix(part);
    if (length_ == width) {
      writeLine();
      endedAtWidth_ = piece.empty();
    }
  }
}

void PrinterChannel::amount(const ExactValue& value) { masked(amountMask_, value); }

void PrinterChannel::masked(std::string_view mask, const ExactValue& value) { masked(mask, std::span(&value, 1)); }

void PrinterChannel::masked(std::string_view mask, std::span<const long double> values) {
  formatted_.clear();
  appendUsing(formatted_, mask, values);
  text(formatted_);
}

void PrinterChannel::masked(std::string_view mask, std::span<const ExactValue> values) {
  formatted_.clear();
  appendUsing(formatted_, mask, values);
  text(formatted_);
}

void PrinterChannel::number(std::int16_t value) { text(printedNumber(value, Precision::Single)); }

void PrinterChannel::endLine() {
  if (endedAtWidth_) {
    endedAtWidth_ = false;
    return;
  }
  writeLine();
}

void PrinterChannel::controlLine(std::string_view control) {
  text(control);
  endLine();
}

void PrinterChannel::pageStart() { controlLine(module_.params().pageStart); }

void PrinterChannel::formFeedLine() { controlLine("\f"); }

void PrinterChannel::writeLine() {
  line_[length_] = '\r';
  line_[length_ + 1] = '\n';
  const std::string_view line(line_.data(), length_ + 2);
  std::size_t sent = 0;  // kept across retries of the step
  module_.run(Step::Print, [&] {
    // Writing after the printout has ended.
    if (!sink_) throw host::IoError(host::code::BadFileName, "printer channel closed");
    // A retry resumes at the first byte that did not go out: nothing reaches the paper twice.
    sink_->write(line, sent);
  });
  line_.fill(' ');
  length_ = 0;
  module_.console().checkpoint();
}

}  // namespace tx
