// The commands of vrkdb; each returns the process exit status.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace vrk::tool {

struct Arguments {
  std::vector<std::string> positional;
  std::map<std::string, std::string> options;
  bool Has(const std::string& option) const { return options.count(option) != 0; }
  std::string Get(const std::string& option, const std::string& fallback = "") const {
    auto it = options.find(option);
    return it == options.end() ? fallback : it->second;
  }
};

// Prints why, then the usage text, on standard error; returns 2.
int UsageError(const std::string& why);

int Tables(const Arguments& args);
int Schema(const Arguments& args);
int Dump(const Arguments& args);
int Load(const Arguments& args);
int Layouts(const Arguments& args);
int Create(const Arguments& args);
int Sample(const Arguments& args);

}  // namespace vrk::tool
