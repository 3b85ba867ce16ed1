#pragma once
// An error recovery for the frame's tests: it remembers every failure it is
// handed, then retries the step (after `beforeRetry`, when one is given) or
// leaves the work in hand, as the recoveries do for an exit.
#include <functional>
#include <utility>
#include <vector>

#include "frame/module.h"

namespace tx::test {

class RecordingRecovery : public Recovery {
 public:
  enum class Answer { Retry, Leave };

  RecordingRecovery(std::vector<Failure>& seen, Answer answer, std::function<void()> beforeRetry = {})
      : seen_(seen), answer_(answer), beforeRetry_(std::move(beforeRetry)) {}

  void handle(const Failure& failure) override {
    seen_.push_back(failure);
    if (answer_ == Answer::Leave) throw LeaveForMenu{};
    if (beforeRetry_) beforeRetry_();
  }

 private:
  std::vector<Failure>& seen_;
  Answer answer_;
  std::function<void()> beforeRetry_;
};

}  // namespace tx::test
