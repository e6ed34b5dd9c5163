// vrkdb: a way into the kit's database files without the programs.
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "tools/vrkdb/commands.h"

namespace {

constexpr const char* kUsage =
    "usage: vrkdb COMMAND ...\n"
    "\n"
    "  vrkdb tables FILE                      tables of a database file with their record counts\n"
    "  vrkdb schema FILE TABLE                the stored layout of a table\n"
    "  vrkdb dump FILE TABLE [--format csv|jsonl] [--key KEY] [--lenient]\n"
    "                                         records in stored order (or key order), UTF-8;\n"
    "                                         values that do not fit their fields are reported\n"
    "                                         and fail the dump, unless --lenient\n"
    "  vrkdb load FILE TABLE                  appends JSON lines from standard input; a bad\n"
    "                                         line, or a value that does not fit its field, is\n"
    "                                         reported and nothing of the load is kept\n"
    "  vrkdb layouts [--program NAME] [--json]\n"
    "                                         the compiled-in declarations (programs: vrkcvt191,\n"
    "                                         stepcvt15, stepcvt172, stepcvt16, convert)\n"
    "  vrkdb create FILE TABLE --layout LABEL [--program NAME] [--replace]\n"
    "                                         creates an empty table with a compiled-in layout;\n"
    "                                         an existing table only with --replace (emptied)\n"
    "  vrkdb sample DIR --version 1.81|1.82 [--scale N] [--seed S] [--replace]\n"
    "                                         writes a sample database set into DIR; over a set\n"
    "                                         already there only with --replace\n"
    "\n"
    "FILE is a database file such as LPU_MT.TPS; TABLE is a table inside it (AA15).\n"
    "Exit status: 0 done, 1 failed (the message says why), 2 wrong arguments.\n";

struct Command {
  const char* name;
  size_t positional;  // FILE, TABLE ...
  std::vector<const char*> options;  // options that take a value
  std::vector<const char*> flags;    // options without a value
  int (*run)(const vrk::tool::Arguments&);
};

const Command kCommands[] = {
    {"tables", 1, {}, {}, vrk::tool::Tables},
    {"schema", 2, {}, {}, vrk::tool::Schema},
    {"dump", 2, {"--format", "--key"}, {"--lenient"}, vrk::tool::Dump},
    {"load", 2, {}, {}, vrk::tool::Load},
    {"layouts", 0, {"--program"}, {"--json"}, vrk::tool::Layouts},
    {"create", 2, {"--layout", "--program"}, {"--replace"}, vrk::tool::Create},
    {"sample", 1, {"--version", "--scale", "--seed"}, {"--replace"}, vrk::tool::Sample},
};

}  // namespace

namespace vrk::tool {
int UsageError(const std::string& why) {
  if (!why.empty()) std::fprintf(stderr, "vrkdb: %s\n\n", why.c_str());
  std::fputs(kUsage, stderr);
  return 2;
}
}  // namespace vrk::tool

namespace {
using vrk::tool::UsageError;

bool Contains(const std::vector<const char*>& list, const std::string& word) {
  for (const char* w : list)
    if (word == w) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return UsageError("");
  std::string name = argv[1];
  if (name == "--help" || name == "-h" || name == "help") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  for (const Command& c : kCommands) {
    if (name != c.name) continue;
    vrk::tool::Arguments args;
    for (int i = 2; i < argc; ++i) {
      std::string word = argv[i];
      if (Contains(c.options, word)) {
        if (i + 1 >= argc) return UsageError(word + " needs a value");
        args.options[word] = argv[++i];
      } else if (Contains(c.flags, word)) {
        args.options[word] = "";
      } else if (word.starts_with("--")) {
        return UsageError("unknown option " + word + " for " + name);
      } else {
        args.positional.push_back(word);
      }
    }
    if (args.positional.size() != c.positional)
      return UsageError(name + " takes " + std::to_string(c.positional) + " argument(s)");
    return c.run(args);
  }
  return UsageError("unknown command " + name);
}
