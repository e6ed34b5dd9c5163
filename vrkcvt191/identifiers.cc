/*
 * Builds the text keys of the record that sits in an old table's buffer, joining key fields with
 * single blanks. The constructor looks each key field up once by name. CanBuild reports whether
 * every field a kind needs was found. Build does not check that itself, and it rewrites the
 * caller's string on each call.
 */
#include "vrkcvt191/identifiers.h"

#include <charconv>

#include "storage/text1251.h"

namespace vrk::converter {

void AppendNumber(std::string* out, int64_t value) {
  // 24 bytes hold any int64_t: at most 19 digits and a sign.
  char digits[24];
  auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
  out->append(digits, size_t(end - digits));
}

KeyBuilder::KeyBuilder(const Table& old)
    : old_(&old),
      okpo_(support::FindSlot(old, "OKPO")),
      fokpo_(support::FindSlot(old, "FOKPO")),
      codo_(support::FindSlot(old, "CODO")),
      invn_(support::FindSlot(old, "INVN")),
      dn_(support::FindSlot(old, "DN")),
      vidr_(support::FindSlot(old, "VIDR")),
      ookpo_(support::FindSlot(old, "OOKPO")),
      nd_(support::FindSlot(old, "ND")) {}

bool KeyBuilder::CanBuild(KeyKind kind) const {
  switch (kind) {
    // An institution key needs only OKPO; each longer key needs the fields of its prefix as well.
    case KeyKind::kInstitution: return bool(okpo_);
    case KeyKind::kBranch: return okpo_ && fokpo_;
    case KeyKind::kDepartment: return okpo_ && fokpo_ && codo_;
    case KeyKind::kDevice: return okpo_ && fokpo_ && invn_;
    case KeyKind::kEvent: return okpo_ && fokpo_ && invn_ && dn_ && vidr_ && ookpo_;
    case KeyKind::kDocument: return okpo_ && dn_ && nd_;
  }
  return false;
}

std::vector<support::Slot> KeyBuilder::Fields() const {
  std::vector<support::Slot> fields;
  // The order is fixed, and fields the layout lacks are skipped, so the list can be shorter than
  // eight.
  for (const support::Slot& s : {okpo_, fokpo_, codo_, invn_, dn_, vidr_, ookpo_, nd_})
    if (s) fields.push_back(s);
  return fields;
}

void KeyBuilder::AppendBranch(std::string* out) const {
  // Trailing blanks are cut, so OKPO "123  " and FOKPO "45 " give "123 45".
  out->append(TrimRight(okpo_.Bytes(*old_)));
  out->push_back(' ');
  out->append(TrimRight(fokpo_.Bytes(*old_)));
}

void KeyBuilder::Build(KeyKind kind, std::string* out) const {
  const Table& old = *old_;
  // Clearing keeps the string's capacity, so once it has grown a rebuild does not reallocate.
  out->clear();
  switch (kind) {
    case KeyKind::kInstitution:
      out->append(TrimRight(okpo_.Bytes(old)));
      return;
    case KeyKind::kBranch:
      AppendBranch(out);
      return;
    case KeyKind::kDepartment:
      AppendBranch(out);
      out->push_back(' ');
      AppendNumber(out, codo_.Integer(old));
      return;
    case KeyKind::kDevice:
      AppendBranch(out);
      out->push_back(' ');
      // INVN goes in untrimmed here, while the event key below trims it.
      out->append(invn_.Bytes(old));
      return;
    case KeyKind::kEvent:
      AppendBranch(out);
      out->push_back(' ');
      out->append(TrimRight(invn_.Bytes(old)));
      out->push_back(' ');
      // DN is written as its integer, e.g. day 45000 gives "45000".
      AppendNumber(out, dn_.Integer(old));
      out->push_back(' ');
      AppendNumber(out, vidr_.Integer(old));
      out->push_back(' ');
      out->append(ookpo_.Bytes(old));
      return;
    case KeyKind::kDocument:
      out->append(TrimRight(okpo_.Bytes(old)));
      out->push_back(' ');
      AppendNumber(out, dn_.Integer(old));
      out->push_back(' ');
      out->append(nd_.Bytes(old));
      return;
  }
}

}  // namespace vrk::converter
