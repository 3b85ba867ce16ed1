#include "activity/activity_program.h"

int main(int argc, char** argv) {
  std::optional<tx::activity::ActivityModule> activity;
  return tx::runProgram(tx::activity::ActivityProgram(activity), argc, argv);
}
