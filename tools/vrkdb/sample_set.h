// A sample database set of version 1.5, 1.6, 1.72, 1.81 or 1.82, for demonstrations,
// tests and benchmarks: one institution with branches and departments, its devices with
// inventory numbers, their events, licences, running hours and documents, the
// regional register and, for 1.82, the inventory base. Russian names and
// addresses throughout; some records of the kinds that the conversion drops or
// renumbers. The older versions hold what their step converter reads, in the
// layouts it reads them in, with records of the kinds its rules treat apart;
// 1.5 also the reference base BASE_MT.TPS that stepcvt15 asks for.
// The same scale and seed give the same files.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace vrk::tool {

struct SampleOptions {
  std::string version = "1.82";  // one of kSampleVersions
  int scale = 1;                 // multiplies the devices and all that hangs on them
  uint32_t seed = 1;
};

inline constexpr const char* kSampleVersions = "1.5, 1.6, 1.72, 1.81, 1.82 or f121-old";
// Not a set: a REG_MT.TPS with F121 alone, in the older layout that convert
// reads (tools/vrkdb/sample_f121.cc).
inline constexpr const char* kF121OldSample = "f121-old";
bool IsSampleVersion(const std::string& version);

struct SampleReport {
  int64_t records = 0;  // in all tables, the version records included
  int tables = 0;
};

// Writes LPU_MT.TPS, REG_MT.TPS (not for 1.6), (1.82) INV_MT.TPS and (1.5)
// BASE_MT.TPS into dir,
// replacing the tables it makes. Returns false with *error set when a file cannot be written.
// progress, when given, is called after each table with its name and count.
bool MakeSampleSet(const std::string& dir, const SampleOptions& options, SampleReport* report,
                   std::string* error,
                   const std::function<void(const std::string&, int64_t)>& progress = {});
// The sample f121-old, which MakeSampleSet makes for that version.
bool MakeF121Sample(const std::string& dir, const SampleOptions& options, SampleReport* report,
                    std::string* error, const std::function<void(const std::string&, int64_t)>& progress);

}  // namespace vrk::tool
