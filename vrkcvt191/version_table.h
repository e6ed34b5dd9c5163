// The version table VERSIA of a database file: its first record holds the
// version text of the file's layouts ("1.81", "1.91").
#pragma once

#include <string>
#include <string_view>

namespace vrk::converter {

// mode "GET": the version text of file (130 characters; empty text when the
// table cannot be opened). mode "SET": makes value the file's only version
// record, creating the table and the file when missing; returns empty text
// and leaves the first failure (or 0) in the storage error state.
// Any other mode does nothing. Texts are Windows-1251.
std::string VersionTable(std::string_view value, std::string_view file, std::string_view mode);

}  // namespace vrk::converter
