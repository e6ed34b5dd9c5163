// tables, schema, dump: reading a database file.
#include <cstdio>
#include <iostream>

#include "storage/catalog.h"
#include "storage/error.h"
#include "storage/text1251.h"
#include "tools/vrkdb/commands.h"
#include "tools/vrkdb/count_words.h"
#include "tools/vrkdb/describe.h"
#include "tools/vrkdb/record_json.h"
#include "tools/vrkdb/stored_table.h"

namespace vrk::tool {

int Tables(const Arguments& args) {
  const std::string& file = args.positional[0];
  std::vector<StoredTable> tables;
  std::string why;
  // Without a readable catalog there is nothing to list, so the file's reason is the whole answer.
  if (!ListTables(file, &tables, &why)) return Fail(why);
  bool json = args.Has("--json");
  // Starts at 5, the length of the heading "TABLE", so the column is never narrower than its
  // heading. A longer name widens it, measured in bytes.
  size_t width = 5;
  for (const StoredTable& t : tables) width = std::max(width, t.name.size());
  if (!json) std::printf("%-*s  %s\n", int(width), "TABLE", "RECORDS");
  int status = 0;
  for (const StoredTable& t : tables) {
    auto handle = StoredTableHandle::Open(file, t.name, kReadOnlyShared);
    // A table that will not open is skipped; the others are still listed, but the exit status
    // becomes 1.
    if (!handle) {
      status = 1;
      continue;
    }
    long long records = handle->table().RECORDS();
    if (json)
      std::cout << nlohmann::ordered_json{{"table", t.name}, {"records", records}}.dump() << '\n';
    else
      std::printf("%-*s  %lld\n", int(width), t.name.c_str(), records);
  }
  return status;
}

int Schema(const Arguments& args) {
  auto handle = StoredTableHandle::Open(args.positional[0], args.positional[1], kReadOnlyShared);
  if (!handle) return 1;
  std::printf("%s: %s", handle->name().c_str(),
              DescribeLayout(handle->table().declaration().layout[0]).c_str());
  return 0;
}

int Dump(const Arguments& args) {
  std::string format = args.Get("--format", "jsonl");
  if (format != "jsonl" && format != "csv") {
    return UsageError(args, "--format is csv or jsonl");
  }
  auto handle = StoredTableHandle::Open(args.positional[0], args.positional[1], kReadOnlyShared);
  if (!handle) return 1;
  Table& t = handle->table();
  const std::string& file = args.positional[0];
  if (args.Has("--key")) {
    KeyNo key = t.Key(args.Get("--key"));
    // An index of size_t(-1) is how Key reports that there is no key of that name.
    if (key.index == size_t(-1))
      return Fail(file + ": " + handle->name() + ": no key " + args.Get("--key") + " in the table");
    // The order must be set before the NEXT loop: a key gives that key's order, and SET() with no
    // key gives stored order.
    t.SET(key);
  } else {
    t.SET();
  }
  if (format == "csv") {
    std::vector<std::string> names;
    for (const Field& f : t.layout().layout().fields) names.push_back(ToUtf8(f.name));
    for (const Memo& m : t.layout().layout().memos) names.push_back(ToUtf8(m.name));
    // The CSV header lists fields and then memos. Lines end in CRLF, the same as the record lines.
    std::cout << CsvLine(names) << "\r\n";
  }
  int64_t ordinal = 0, misfits = 0;
  // NEXT returns 0 for each record read. ordinal counts them from 1 and is used both in the
  // messages and for the left-out count.
  while (t.NEXT() == 0) {
    ++ordinal;
    for (const MisfitValue& m : t.record_misfits()) {
      ++misfits;
      std::fprintf(stderr, "vrkdb: %s: %s: record %lld (rowid %lld), field %s: %s\n", file.c_str(),
                   handle->name().c_str(), (long long)ordinal, (long long)t.POSITION().record,
                   ToUtf8(m.field).c_str(), std::string(MisfitText(m.kind)).c_str());
    }
    nlohmann::ordered_json record = RecordToJson(t);
    if (format == "jsonl") {
      // The record is written compact on one line with non-ASCII kept as it is. Bytes that are not
      // valid UTF-8 become replacement characters instead of making dump throw.
      std::cout << record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
      continue;
    }
    std::vector<std::string> cells;
    for (const auto& [name, value] : record.items()) cells.push_back(CsvCell(value));
    std::cout << CsvLine(cells) << "\r\n";
  }
  // Only kRecordNotAvailable means the records ran out. Any other error ending the loop is a
  // failure, even after partial output.
  if (ErrorCode() != kRecordNotAvailable) return ReportError(file + ": " + handle->name());
  if (args.Has("--key")) {
    // An OPT key's index leaves out the records whose key fields are all empty.
    int64_t left_out = t.RECORDS() - ordinal;
    if (left_out > 0)
      std::fprintf(stderr, "vrkdb: %s: %s: key %s leaves out %s whose key fields are all empty"
                   " (the stored order has them)\n", file.c_str(), handle->name().c_str(), args.Get("--key").c_str(),
                   CountOf(left_out, "record", "records").c_str());
  }
  // Each misfit was already named. The whole output has been written, yet without --lenient the
  // exit status is still 1.
  if (misfits > 0 && !args.Has("--lenient")) {
    std::fprintf(stderr, "vrkdb: %s: %s: %lld values do not fit their fields and are shown as the programs read them"
                 " (--lenient accepts that)\n", file.c_str(), handle->name().c_str(), (long long)misfits);
    return 1;
  }
  return 0;
}

}  // namespace vrk::tool
