// vrkdb: a way into the kit's database files without the programs.
#include <cstdio>
#include <string>

#include "tools/vrkdb/commands.h"
#include "tools/vrkdb/count_words.h"

namespace {

using vrk::tool::Command;

// Lists the commands in the order AllCommands gives them, each with its synopsis and summary.
void PrintUsage() {
  std::printf("usage: vrkdb COMMAND ...\n\n");
  for (const Command& c : vrk::tool::AllCommands()) {
    std::printf("  vrkdb %s %s\n", c.name, c.synopsis);
    std::printf("      %s\n", c.summary);
  }
  std::printf(
      "\n"
      "FILE is a database file such as LPU_MT.TPS; TABLE is a table inside it (AA15).\n"
      "vrkdb COMMAND --help tells more of a command; vrkdb --version shows the kit's version.\n"
      "Exit status: 0 done, 1 failed (the message says why), 2 wrong arguments.\n");
}

void PrintHelp(const Command& c) {
  std::printf("usage: vrkdb %s %s\n\n%s", c.name, c.synopsis, c.help.c_str());
}

// An exact, case-sensitive comparison against each entry.
bool Contains(const std::vector<const char*>& list, const std::string& word) {
  for (const char* w : list)
    if (word == w) return true;
  return false;
}

bool IsHelp(const std::string& word) { return word == "--help" || word == "-h"; }

// The words after the command's name; returns -1 when they fit it, else the
// usage error's status (2).
int Parse(const Command& c, int argc, char** argv, vrk::tool::Arguments* args) {
  using vrk::tool::UsageError;
  // Parsing starts at argv[2], because argv[1] is the command's name.
  args->command = c.name;
  for (int i = 2; i < argc; ++i) {
    std::string word = argv[i];
    if (Contains(c.options, word)) {
      // An option given as the last word, with no value after it, is a usage error.
      if (i + 1 >= argc) return UsageError(c.name, word + " needs a value");
      // The value is taken as is, even if it begins with "--".
      args->options[word] = argv[++i];
    } else if (Contains(c.flags, word)) {
      // A flag is stored with an empty value, so Has finds it.
      args->options[word] = "";
    } else if (word.starts_with("--")) {
      return UsageError(c.name, "unknown option " + word + " for " + c.name);
    } else {
      args->positional.push_back(word);
    }
  }
  size_t n = args->positional.size();
  if (n < c.min_positional || n > c.max_positional) {
    // A fixed count is worded through CountOf, as in "2 arguments". A range is worded as "1 to 2
    // arguments".
    std::string wanted = c.min_positional == c.max_positional
                             ? vrk::tool::CountOf(int64_t(c.min_positional), "argument", "arguments")
                             : std::to_string(c.min_positional) + " to " + std::to_string(c.max_positional) + " arguments";
    return UsageError(c.name, std::string(c.name) + " takes " + wanted + " (" + c.synopsis + "), not " + std::to_string(n));
  }
  // -1 marks success because every error status is 0 or more.
  return -1;
}

}  // namespace

namespace vrk::tool {
int UsageError(const std::string& command, const std::string& why) {
  std::fprintf(stderr, "vrkdb: %s\n", why.c_str());
  // With an empty command the hint becomes "see vrkdb --help".
  std::fprintf(stderr, "see vrkdb %s%s--help\n", command.c_str(), command.empty() ? "" : " ");
  return 2;
}
}  // namespace vrk::tool

int main(int argc, char** argv) {
  using vrk::tool::UsageError;
  if (argc < 2) return UsageError("", "no command given");
  std::string name = argv[1];
  // "--help", "-h" and "help" alone print the general usage. "help CMD" prints the help of that
  // command instead.
  if (IsHelp(name) || name == "help") {
    if (name == "help" && argc > 2) {
      const Command* c = vrk::tool::FindCommand(argv[2]);
      if (!c) return UsageError("", std::string("no command ") + argv[2]);
      PrintHelp(*c);
      return 0;
    }
    PrintUsage();
    return 0;
  }
  if (name == "--version") {
    std::printf("vrkdb %s\n", VRK_KIT_VERSION);
    return 0;
  }
  const Command* c = vrk::tool::FindCommand(name);
  if (!c) return UsageError("", "unknown command " + name);
  // --help or -h anywhere after the command wins over parsing, even where it would be an option's
  // value, for example "--layout --help".
  for (int i = 2; i < argc; ++i) {
    if (IsHelp(argv[i])) {
      PrintHelp(*c);
      return 0;
    }
  }
  vrk::tool::Arguments args;
  int status = Parse(*c, argc, argv, &args);
  // Run is reached only when Parse returned -1.
  return status >= 0 ? status : c->run(args);
}
