#pragma once
// The sequence file "sequence.ldg": the run parameters and selection
// criteria the menu program writes for the report it starts.
#include <string>
#include <string_view>
#include <vector>

namespace tx {

struct Criterion {
  std::string kind;   // two digits, "01" to "10"
  std::string lower;  // an open bound is all zero bytes (lower) or all code-255 bytes (upper)
  std::string upper;
};

struct SequenceFile {
  int reportCode = 0;
  // The form report's header.
  std::string taxYear;
  std::string business;
  std::string identifyingNumber;
  long double line7Amount = 0;
  long double line8Amount = 0;
  // The export's header.
  std::string exportDrive;

  std::vector<Criterion> criteria;
};

enum class SequenceForm { Form4562, Export };

// Reads the header of the given form and then as many criteria lines as it
// announces (a negative count announces none). Open bounds made of "*" are
// replaced. Throws host::IoError(62) when the file ends early.
SequenceFile parseSequenceFile(std::string content, SequenceForm form);

// The file as the menu program writes it: the header of the given form on
// its first line, then one line per criterion, lines ending in CR LF, every
// string in double quotes, each amount as the shortest text that reads back
// as the same single. Bounds are written as given ("*" for an open one).
// Throws std::invalid_argument naming an item the file cannot hold: a string
// with a double quote or a Ctrl-Z, or longer than 255 characters, a number
// that is not a 16-bit integer.
std::string writeSequenceFile(const SequenceFile& file, SequenceForm form);

// An all-"*" lower bound becomes as many zero bytes; an all-"*" upper bound
// becomes code-255 bytes as long as the (replaced) lower bound.
void replaceOpenBounds(Criterion& criterion);

}  // namespace tx
