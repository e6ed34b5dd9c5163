// The commands of vrkdb; each returns the process exit status.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace vrk::tool {

struct Arguments {
  std::string command;  // the command's name, for messages
  std::vector<std::string> positional;
  std::map<std::string, std::string> options;
  bool Has(const std::string& option) const { return options.count(option) != 0; }
  std::string Get(const std::string& option, const std::string& fallback = "") const {
    auto it = options.find(option);
    return it == options.end() ? fallback : it->second;
  }
};

// Prints why on one line and a hint to the command's help, on standard
// error; returns 2.
int UsageError(const std::string& command, const std::string& why);
inline int UsageError(const Arguments& args, const std::string& why) { return UsageError(args.command, why); }

int Tables(const Arguments& args);
int Schema(const Arguments& args);
int Dump(const Arguments& args);
int Load(const Arguments& args);
int Layouts(const Arguments& args);
int Create(const Arguments& args);
int Sample(const Arguments& args);
int Check(const Arguments& args);
int Repair(const Arguments& args);

// A command as the command line knows it: its words and its help.
struct Command {
  const char* name;
  size_t min_positional, max_positional;  // FILE, TABLE ...
  std::vector<const char*> options;       // options that take a value
  std::vector<const char*> flags;         // options without a value
  int (*run)(const Arguments&);
  const char* synopsis;  // after "vrkdb NAME "
  const char* summary;   // one line for the list of commands
  std::string help;      // what it does, its options, its exit status
};

const std::vector<Command>& AllCommands();
const Command* FindCommand(const std::string& name);

}  // namespace vrk::tool
