#pragma once
// The menu parameter block: the 200-character settings string the menu
// program hands to a module. Positions are 1-based in the comments.
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace tx {

struct ParameterBlock {
  static constexpr std::size_t kLength = 200;

  std::string text;           // the whole block, padded with blanks to 200
  std::string dataDrive;      // 2, 2: a letter and a colon, prefixed to every data file name
  std::string pageStart;      // 7, 3: page-start control string
  std::string setupFlag;      // 10, 1: "Y" sends a set-up string when the printer opens
  std::string setupString;    // 11, 3: set-up string when the pitch code is not "12"
  int normalForeground = 0;   // 14, 2
  int background = 0;         // 16, 2 (also the border)
  int highlight = 0;          // 18, 2: prompts, key names
  int errorColour = 0;        // 20, 2: first line of an error message
  int titleColour = 0;        // 24, 2: spaced titles
  int cursorStart = 0;        // 26, 2
  int cursorStop = 0;         // 28, 2
  std::string fixedDiskFlag;  // 30, 1: "Y" fixed disk, "N" diskettes only
  std::string subdirectory;   // 51, 8: data subdirectory, blank-padded; all blanks = none
  std::string setupString12;  // 163, 10: set-up string when the pitch code is "12"
  std::string printerDevice;  // 183, 5: for example "LPT1:"
  std::string pitchCode;      // 188, 2

  // A shorter block is padded with blanks; a longer one is used as given.
  static ParameterBlock parse(std::string_view block);

  bool hasSubdirectory() const { return subdirectory != std::string(8, ' '); }
};

// One field the modules read: its name, its place in the block and where
// parsing puts it (a text as it stands, or a number).
struct ParameterField {
  std::string_view name;
  std::size_t position;  // 1-based
  std::size_t length;
  std::variant<std::string ParameterBlock::*, int ParameterBlock::*> member;
};

// Every field, in the order of the block.
std::span<const ParameterField> parameterFields();

// Writes one field into a block text by its name: the value is cut or
// padded with blanks to the field's length, and a block too short to hold
// the field is padded with blanks first. Throws std::invalid_argument for a
// name that is no field.
void setParameterField(std::string& block, std::string_view name, std::string_view value);

}  // namespace tx
