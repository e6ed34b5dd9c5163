// The text identifiers of version 1.91, built from the compound key fields of
// an old record: the institution's OKPO code, the branch's OKPO code (FOKPO),
// the department number (CODO), the inventory number (INVN) and, for events
// and documents, their dates and numbers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "storage/table.h"
#include "support/field_slot.h"

namespace vrk::converter {

enum class KeyKind : uint8_t {
  kInstitution,  // OKPO without trailing blanks
  kBranch,       // institution key, blank, FOKPO without trailing blanks
  kDepartment,   // branch key, blank, CODO in decimal
  kDevice,       // branch key, blank, INVN with all its characters
  kEvent,        // branch key, blank, INVN without trailing blanks, blank, the day number
                 // of DN, blank, VIDR, blank, OOKPO with all its characters
  kDocument,     // institution key, blank, the day number of DN, blank, ND with all its characters
};

// The key fields of one old table, found once; keys are then built for each
// record into a text the caller keeps, so that building allocates nothing
// once that text has grown.
class KeyBuilder {
 public:
  explicit KeyBuilder(const Table& old);

  // Whether the old layout has every field the key is made of.
  bool CanBuild(KeyKind kind) const;

  // The key of the record in the old table's buffer, in place of *out.
  void Build(KeyKind kind, std::string* out) const;

  // The branch key of the record, appended to *out.
  void AppendBranch(std::string* out) const;

  // The old layout's fields that keys are built of.
  std::vector<support::Slot> Fields() const;

 private:
  const Table* old_;
  support::Slot okpo_, fokpo_, codo_, invn_, dn_, vidr_, ookpo_, nd_;
};

// A whole number in decimal, appended to *out.
void AppendNumber(std::string* out, int64_t value);

}  // namespace vrk::converter
