// The files a step converter changes must all be in the working folder
// before it starts: without one there is nothing to convert, and a run would
// only fill its log with a failure line for every table.
#pragma once

#include <string>
#include <vector>

namespace vrk::stepcvt {

// Empty when every file is there; otherwise the log text that refuses the
// run (Windows-1251): "Не вижу файл " and the name for each missing file, the
// lines after the first file's place starting with CR LF, and, where the
// folder holds the name in other letter case, a line that says the names must
// be upper case.
std::string MissingFiles(const std::vector<std::string>& files);

}  // namespace vrk::stepcvt
