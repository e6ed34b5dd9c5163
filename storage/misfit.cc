/*
 * Gives each misfit kind its English text by scanning a fixed table. Also sizes a MisfitTally from
 * its layout, with fields first and then memos. Count's column numbers index into that same order.
 */
#include "storage/misfit.h"

namespace vrk {

namespace {

struct KindText {
  MisfitKind kind;
  std::string_view text;
};
constexpr KindText kKindTexts[] = {
    {MisfitKind::kOutOfRange, "a number outside the field's range"},
    {MisfitKind::kNotFinite, "a number that is not finite"},
    {MisfitKind::kFraction, "a fraction in a whole-number field"},
    {MisfitKind::kTooPrecise, "more digits than the field keeps exactly"},
    {MisfitKind::kNotNumber, "text that is not a number"},
    {MisfitKind::kTooLong, "longer than the field"},
    {MisfitKind::kNotUtf8, "text that is not UTF-8"},
    {MisfitKind::kNotCodePage, "characters outside Windows-1251"},
    {MisfitKind::kZeroByte, "a zero byte inside the text"},
    {MisfitKind::kNotDate, "text that is not a date YYYY-MM-DD"},
    {MisfitKind::kNotTime, "text that is not a time HH:MM:SS.cc"},
    {MisfitKind::kWrongSize, "raw bytes of another size than the field"},
    {MisfitKind::kWrongClass, "a kind of value the field does not take"},
};

}  // namespace

// A kind missing from the table gets the general text below rather than an empty one.
std::string_view MisfitText(MisfitKind kind) {
  for (const KindText& k : kKindTexts)
    if (k.kind == kind) return k.text;
  return "a value that does not fit";
}

MisfitTally::MisfitTally(const Layout& layout) {
  // Column i is field i; memo m is column fields.size() + m, the numbering RowCodec::Load uses
  // when it counts memo misfits.
  for (const Field& f : layout.fields) names_.push_back(f.name);
  for (const Memo& m : layout.memos) names_.push_back(m.name);
  counts_.assign(names_.size(), 0);
  // Reserving one slot per column lets Count push without allocating while a record has at most
  // one misfit per column.
  last_.reserve(names_.size());
}

void MisfitTally::Reset() {
  // Keeps the sizes and the names; only the counts and the last record's misfits are cleared.
  counts_.assign(counts_.size(), 0);
  last_.clear();
}

}  // namespace vrk
