// Records as JSON objects and CSV cells, the interchange form of vrkdb.
//
// An object is keyed by field name without prefix, in declaration order:
// numbers as JSON numbers, texts in UTF-8 without their padding blanks, DATE
// as "YYYY-MM-DD" and TIME as "HH:MM:SS.cc" (null when empty), memo fields
// as text, BLOB memos as base64.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "storage/table.h"

namespace vrk::tool {

nlohmann::ordered_json RecordToJson(const Table& table);

// Clears the buffer and fills it from a JSON object; fields the object does
// not name stay cleared. Returns false with *error set on an unknown field or
// a value of the wrong kind.
bool JsonToRecord(const nlohmann::json& object, Table& table, std::string* error);

// The JSON value as a CSV cell (texts unquoted).
std::string CsvCell(const nlohmann::ordered_json& value);
std::string CsvLine(const std::vector<std::string>& cells);

}  // namespace vrk::tool
