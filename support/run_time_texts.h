// The run-time texts the programs show: month names, button captions, the
// before/after-noon markers, the character-set rules, and the error texts of
// the storage layer.
//
// Process-wide: the program installs the Russian texts once at start, before
// any window opens; until then the built-in English texts apply. Reading is
// safe from any thread.
#pragma once

#include <array>
#include <string>

namespace vrk::support {

struct RunTimeTexts {
  // Positions of the standard button captions.
  enum Button { kOk, kYes, kNo, kAbort, kRetry, kIgnore, kCancel, kHelp, kButtons };

  // Texts are Windows-1251.
  std::string char_set_rule;   // "WINDOWS": the cp1251 code page
  std::string case_rule;       // "WINDOWS": upper and lower case by cp1251
  int system_char_set = 0;     // 204: Russian
  std::array<std::string, 12> month_names;        // "Январь", ...
  std::array<std::string, 12> short_month_names;  // "Янв", ...
  std::array<std::string, kButtons> button_captions;  // "&OK", "&Да", ...
  std::string before_noon;  // "ут"
  std::string after_noon;   // "вч"
};

// The texts in force.
const RunTimeTexts& CurrentRunTimeTexts();

// Puts the Russian texts in force, the error texts of the storage layer
// (vrk::ErrorText) included; codes without a Russian text keep theirs.
void InstallRussianTexts();

}  // namespace vrk::support
