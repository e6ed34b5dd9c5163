/*
 * Checks that each named file exists in the working folder and builds the refusal text. For a
 * missing name, it also looks for a folder entry whose upper-cased name equals that name.
 */
#include "stepcvt/missing_files.h"

#include <cctype>
#include <filesystem>

#include "storage/text1251.h"
#include "stepcvt/log_texts.h"

namespace vrk::stepcvt {

namespace {

std::string UpperAscii(std::string name) {
  for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

// A name in the working folder that differs from `file` only in letter case.
std::string OtherCase(const std::string& file) {
  std::error_code ec;
  // Any error from the folder iterator ends the search, which then returns an empty name.
  for (std::filesystem::directory_iterator it(".", ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // A match needs `file` to be upper case already: "base_mt.tps" upper-cases to "BASE_MT.TPS"
    // and so matches it. The exact name itself is skipped.
    if (name != file && UpperAscii(name) == file) return name;
  }
  return {};
}

}  // namespace

std::string MissingFiles(const std::vector<std::string>& files) {
  std::string log;
  for (size_t i = 0; i < files.size(); ++i) {
    std::error_code ec;
    // symlink_status counts a dangling link as present. A status error leaves the status unknown,
    // so the file counts as missing.
    if (std::filesystem::exists(std::filesystem::symlink_status(files[i], ec))) continue;
    // The separator depends on the index, not on whether text was already written. A log can
    // therefore start with CR LF when the first file is present.
    if (i > 0) log += "\r\n";
    log += FromUtf8(texts::FillText(texts::kNoFile, {files[i]}));
    if (std::string other = OtherCase(files[i]); !other.empty())
      log += "\r\n" + FromUtf8(texts::FillText(texts::kUpperCaseNames, {other, files[i]}));
  }
  return log;
}

}  // namespace vrk::stepcvt
