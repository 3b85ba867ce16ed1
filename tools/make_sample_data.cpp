// Writes the data files of a data-set description:
//   make_sample_data DESCRIPTION-FILE OUTPUT-FOLDER
#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/data_set.h"

// Returns 2 for wrong arguments or an input file that cannot be opened, and 1 when parsing or
// writing throws.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_sample_data DESCRIPTION-FILE OUTPUT-FOLDER\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << "make_sample_data: cannot read " << argv[1] << "\n";
    return 2;
  }
  std::stringstream text;
  text << in.rdbuf();
  try {
    // Parsing finishes before write starts, so a description with an error leaves the output
    // folder untouched.
    tx::data::DataSet::parse(text.str()).write(argv[2]);
  } catch (const std::exception& e) {
    std::cerr << "make_sample_data: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
