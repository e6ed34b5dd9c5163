// layouts and create: the compiled-in declarations of the five programs.
#include <algorithm>
#include <cstdio>
#include <iostream>

#include "layouts/layouts.h"
#include "storage/error.h"
#include "storage/text1251.h"
#include "tools/vrkdb/commands.h"
#include "tools/vrkdb/describe.h"
#include "tools/vrkdb/stored_table.h"

namespace vrk::tool {

namespace {

using layouts::Program;

// Pairs a table attribute bit with the word shown for it.
struct AttrWord {
  uint8_t bit;
  const char* word;
};
// The order of this list is the order in which attribute words are printed, in both text and JSON.
constexpr AttrWord kTableAttrs[] = {{kCreate, "CREATE"}, {kReclaim, "RECLAIM"}, {kThread, "THREAD"}};
// Indexed by the driver's enumerator value, so the entries must follow the order of the Driver
// values.
constexpr const char* kDriverNames[] = {"TPS", "ASCII", "DOS"};

// Without --program, fills the list with every program. With --program, adds exactly the one
// named, or reports a usage error and returns false. It appends, so the caller passes an empty
// vector.
bool ProgramsOf(const Arguments& args, std::vector<Program>* programs) {
  if (!args.Has("--program")) {
    programs->assign(std::begin(layouts::kAllPrograms), std::end(layouts::kAllPrograms));
    return true;
  }
  auto p = layouts::ProgramByName(args.Get("--program"));
  if (!p) {
    UsageError(args, "no program " + args.Get("--program"));
    return false;
  }
  programs->push_back(*p);
  return true;
}

// Whether the file holds a table of that name, of this layout or any other.
bool Exists(Table& t) {
  // Return codes that still show the table is present: it opened, or it failed for a reason that
  // needs an existing table (a key file to rebuild, a differing record declaration, a lock). Any
  // other code counts as absent.
  constexpr int kThere[] = {kNoError, kKeyFileMustBeRebuilt, kInvalidRecordDeclaration, kFileLocked};
  int code = t.OPEN(kReadOnlyShared);
  // CLOSE runs whether or not OPEN succeeded.
  t.CLOSE();
  return std::find(std::begin(kThere), std::end(kThere), code) != std::end(kThere);
}

}  // namespace

// Prints one line per declaration of the chosen programs: a JSON object with --json, otherwise a
// text description.
int Layouts(const Arguments& args) {
  std::vector<Program> programs;
  // 2 is the usage-error status.
  if (!ProgramsOf(args, &programs)) return 2;
  bool json = args.Has("--json");
  for (Program p : programs) {
    std::string program(layouts::ProgramName(p));
    for (const Declaration& d : layouts::Declarations(p)) {
      std::vector<std::string> attrs;
      for (const AttrWord& a : kTableAttrs)
        if (d.attrs & a.bit) attrs.push_back(a.word);
      if (json) {
        nlohmann::ordered_json j;
        j["program"] = program;
        j["label"] = ToUtf8(d.label);
        j["prefix"] = ToUtf8(d.prefix);
        j["driver"] = kDriverNames[size_t(d.driver)];
        j["attributes"] = attrs;
        nlohmann::ordered_json layout = LayoutJson(*d.layout);
        // The layout's keys are added after the declaration's own keys, so a layout key with the
        // same name replaces the earlier value.
        for (auto it = layout.begin(); it != layout.end(); ++it) j[it.key()] = it.value();
        std::cout << j.dump() << '\n';
        continue;
      }
      std::string attr_text;
      // Joins the words with ", ": CREATE and THREAD give "CREATE, THREAD", and no attributes give
      // an empty text.
      for (const std::string& a : attrs) attr_text += (attr_text.empty() ? "" : ", ") + a;
      std::cout << program << " " << ToUtf8(d.label) << " (prefix " << ToUtf8(d.prefix) << ", "
                << kDriverNames[size_t(d.driver)] << ", " << attr_text << "): "
                << DescribeLayout(*d.layout) << "\n";
    }
  }
  return 0;
}

int Create(const Arguments& args) {
  if (!args.Has("--layout")) {
    return UsageError(args, "create needs --layout LABEL");
  }
  // Declarations are looked up in Vrkcvt191 unless --program names another program.
  Program program = Program::Vrkcvt191;
  if (args.Has("--program")) {
    auto p = layouts::ProgramByName(args.Get("--program"));
    if (!p) return UsageError(args, "no program " + args.Get("--program"));
    program = *p;
  }
  std::string label = args.Get("--layout");
  const Declaration* d = layouts::FindDeclaration(program, FromUtf8(label));
  if (!d) {
    std::fprintf(stderr, "vrkdb: %s declares no %s\n", std::string(layouts::ProgramName(program)).c_str(),
                 label.c_str());
    return 1;
  }
  // Only declarations with the TPS driver can be created as tables.
  if (d->driver != Driver::Tps) {
    std::fprintf(stderr, "vrkdb: %s is a plain file, not a database table\n", label.c_str());
    return 1;
  }
  Table t{*d};
  // The table is named FILE\!TABLE, for example LPU_MT.TPS\!AA15.
  t.name_variable() = FromUtf8(args.positional[0]) + "\\!" + FromUtf8(args.positional[1]);
  // With --replace the existence check is skipped, and CREATE makes the table anew over any that
  // was there.
  if (!args.Has("--replace") && Exists(t)) {
    std::fprintf(stderr, "vrkdb: %s: table %s exists already; --replace makes it anew, empty\n",
                 args.positional[0].c_str(), args.positional[1].c_str());
    return 1;
  }
  // A nonzero result from CREATE means failure, reported with the file and table names.
  if (t.CREATE()) return ReportError(args.positional[0] + ": " + args.positional[1]);
  return 0;
}

}  // namespace vrk::tool
