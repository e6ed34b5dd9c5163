/*
 * Renders a Layout two ways from the same walk: DescribeLayout as aligned text and LayoutJson as
 * an ordered JSON object. Both build a ResolvedLayout from the layout for the record size, field
 * offsets and key components, take names from the layout through ToUtf8, and share kKeyAttrs, so a
 * key's attributes come out in the same words and order in both.
 */
#include "tools/vrkdb/describe.h"

#include <cstdio>

#include "storage/text1251.h"

namespace vrk::tool {

namespace {

struct AttrWord {
  uint8_t bit;
  const char* word;
};
// This table fixes the order attributes are shown in, whatever their bit values: a key with
// kPrimary and kOpt set reads "OPT, PRIMARY". A bit with no entry here is not shown.
constexpr AttrWord kKeyAttrs[] = {{kDup, "DUP"}, {kOpt, "OPT"}, {kNocase, "NOCASE"}, {kPrimary, "PRIMARY"}};

}  // namespace

std::string DescribeLayout(const Layout& layout) {
  ResolvedLayout resolved(layout);
  std::string out;
  char line[256];
  // The headings line up with the rows below: "offset" is 6 characters and "width" 5, matching %6u
  // and %5u after the same two-space gaps.
  std::snprintf(line, sizeof line, "%zu fields, record %u bytes\n\n  offset  width  field / type\n",
                layout.fields.size(), resolved.record_size());
  out += line;
  for (size_t i = 0; i < layout.fields.size(); ++i) {
    std::snprintf(line, sizeof line, "  %6u  %5u  ", resolved.offset(i), layout.fields[i].width);
    out += line + ToUtf8(layout.fields[i].name) + " " + TypeText(layout.fields[i]) + "\n";
  }
  if (!layout.keys.empty()) out += "\nkeys:\n";
  for (size_t k = 0; k < layout.keys.size(); ++k) {
    const Key& key = layout.keys[k];
    out += "  " + ToUtf8(key.name) + " on ";
    const auto& comps = resolved.components(k);
    for (size_t c = 0; c < comps.size(); ++c) {
      // Components name fields by index into layout.fields. The comma comes only from the second
      // on, giving "KEY on A, B descending".
      out += (c ? ", " : "") + ToUtf8(layout.fields[comps[c].field].name);
      if (comps[c].descending) out += " descending";
    }
    std::string attrs;
    for (const AttrWord& a : kKeyAttrs)
      if (key.attrs & a.bit) attrs += std::string(attrs.empty() ? "" : ", ") + a.word;
    if (!attrs.empty()) out += "; " + attrs;
    if (!key.external_name.empty()) out += "; external name \"" + ToUtf8(key.external_name) + "\"";
    out += "\n";
  }
  if (!layout.memos.empty()) out += "\nmemo fields:\n";
  for (const Memo& m : layout.memos) out += "  " + ToUtf8(m.name) + " " + MemoText(m) + "\n";
  return out;
}

nlohmann::ordered_json LayoutJson(const Layout& layout) {
  using nlohmann::ordered_json;
  ResolvedLayout resolved(layout);
  ordered_json j;
  j["record_size"] = resolved.record_size();
  ordered_json fields = ordered_json::array();
  for (size_t i = 0; i < layout.fields.size(); ++i)
    fields.push_back({{"name", ToUtf8(layout.fields[i].name)},
                      {"type", TypeText(layout.fields[i])},
                      {"width", layout.fields[i].width},
                      {"offset", resolved.offset(i)}});
  j["fields"] = fields;
  ordered_json keys = ordered_json::array();
  for (size_t k = 0; k < layout.keys.size(); ++k) {
    const Key& key = layout.keys[k];
    ordered_json comps = ordered_json::array();
    for (const KeyComponent& c : resolved.components(k))
      comps.push_back({{"field", ToUtf8(layout.fields[c.field].name)}, {"descending", c.descending}});
    ordered_json attrs = ordered_json::array();
    for (const AttrWord& a : kKeyAttrs)
      if (key.attrs & a.bit) attrs.push_back(a.word);
    keys.push_back({{"name", ToUtf8(key.name)},
                    {"external_name", key.external_name.empty() ? ordered_json(nullptr)
                                                                : ordered_json(ToUtf8(key.external_name))},
                    {"components", comps},
                    {"attributes", attrs}});
  }
  j["keys"] = keys;
  ordered_json memos = ordered_json::array();
  for (const Memo& m : layout.memos) memos.push_back({{"name", ToUtf8(m.name)}, {"type", MemoText(m)}});
  j["memos"] = memos;
  return j;
}

}  // namespace vrk::tool
