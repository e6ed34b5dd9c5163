// sample: a sample database set of one of the versions the kit converts.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/files.h"
#include "platform/path_text.h"
#include "storage/new_files.h"
#include "tools/vrkdb/commands.h"
#include "tools/vrkdb/count_words.h"
#include "tools/vrkdb/sample_set.h"
#include "tools/vrkdb/stored_table.h"

namespace vrk::tool {

namespace {
// The database files of a set; a folder holding any of them holds a set.
constexpr const char* kSetFiles[] = {"LPU_MT.TPS", "REG_MT.TPS", "INV_MT.TPS", "BASE_MT.TPS"};
}  // namespace

int Sample(const Arguments& args) {
  SampleOptions options;
  options.version = args.Get("--version");
  if (!IsSampleVersion(options.version))
    return UsageError(args, "sample needs --version " + std::string(kSampleVersions));
  try {
    options.scale = std::stoi(args.Get("--scale", "1"));
    options.seed = uint32_t(std::stoul(args.Get("--seed", "1")));
  } catch (const std::exception&) {
    return UsageError(args, "--scale and --seed take whole numbers");
  }
  if (options.scale < 1) return UsageError(args, "--scale is at least 1");
  const std::string& dir = args.positional[0];
  if (!args.Has("--replace")) {
    for (const char* file : kSetFiles) {
      std::filesystem::path path = platform::PathOf(dir) / file;
      if (!std::filesystem::exists(path)) continue;
      std::fprintf(stderr, "vrkdb: %s exists already; --replace writes the sample over the set in %s\n",
                   platform::TextOf(path).c_str(), dir.c_str());
      return 1;
    }
  }
  // The files are made in the folder, with their journals beside them.
  std::error_code ec;
  std::filesystem::create_directories(platform::PathOf(dir), ec);
  if (int error = ec ? 0 : platform::CanWrite(dir); error != 0) ec.assign(error, std::generic_category());
  if (ec) return Fail(dir + ": the folder cannot be written: " + ec.message());
  SampleReport report;
  std::string error;
  // A sample cut short is of no use anyway: its new files are synced once, at the end.
  DeferSyncOfNewFiles();
  bool ok = MakeSampleSet(dir, options, &report, &error, [](const std::string& table, int64_t n) {
    std::fprintf(stderr, "  %-28s %lld\n", table.c_str(), (long long)n);
  });
  if (!ok) return Fail(error);
  if (int sync_error = SyncNewFiles(); sync_error != 0)
    return Fail(dir + ": the sample could not be written to the disk: " + std::strerror(sync_error));
  std::fprintf(stderr, "vrkdb: a %s set of %s in %s written to %s\n", options.version.c_str(),
               CountOf(report.records, "record", "records").c_str(), CountOf(report.tables, "table", "tables").c_str(),
               dir.c_str());
  return 0;
}

}  // namespace vrk::tool
