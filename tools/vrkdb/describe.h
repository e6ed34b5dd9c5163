// Layouts described for people and as JSON.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "storage/declaration.h"

namespace vrk::tool {

// Fields with offsets and types, then keys, then memo fields; UTF-8.
std::string DescribeLayout(const Layout& layout);

// {"fields": [{"name","type","width","offset"}], "keys": [{"name","external_name",
// "components": [{"field","descending"}], "attributes": [...]}], "memos": [...],
// "record_size"}; names without prefix.
nlohmann::ordered_json LayoutJson(const Layout& layout);

}  // namespace vrk::tool
