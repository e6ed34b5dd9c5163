/*
 * Converts one F121 record from the older layout's buffer into the newer layout's buffer. The
 * constructor resolves the ID, MAX and IDM field indexes in both tables once. Convert checks MAX
 * against the new width and the record's read misfits before it writes anything to out's buffer.
 * Describe renders the input record for the log. A record must already be in in's buffer before
 * either method is called.
 */
#include "convert/f121_record.h"

#include <stdexcept>

#include "storage/record.h"
#include "storage/text1251.h"

namespace vrk::convert {

namespace {

// A declaration without the field throws std::logic_error naming the field and the declaration's
// label, so a wrong declaration stops the run when F121Record is built, before any record is read.
int Resolve(const Table& t, const char* name) {
  int i = t.FieldIndex(name);
  if (i < 0) throw std::logic_error(std::string("no field ") + name + " in " + std::string(t.declaration().label));
  return i;
}

const Field& FieldOf(const Table& t, int i) { return t.layout().layout().fields[size_t(i)]; }

std::string Value(const Table& t, int i) { return GetText(FieldOf(t, i), t.FieldAt(size_t(i))); }

}  // namespace

F121Record::F121Record(const Table& in, Table& out)
    : in_(in),
      out_(out),
      in_id_(Resolve(in, "ID")),
      in_max_(Resolve(in, "MAX")),
      in_idm_(Resolve(in, "IDM")),
      out_id_(Resolve(out, "ID")),
      out_max_(Resolve(out, "MAX")),
      out_idm_(Resolve(out, "IDM")) {}

std::optional<std::string> F121Record::Convert() {
  // GetText gives a CSTRING up to its zero byte, or all 21 bytes of one filled
  // to its last byte: read as a misfit, told apart by its own reason.
  const std::string max = Value(in_, in_max_);
  const Field& new_max = FieldOf(out_, out_max_);
  if (!TextFits(new_max, max)) return "MAX длиннее " + std::to_string(new_max.width) + " знаков";
  // Only the first misfit of the record is named. On every refusal out_'s buffer is left as it
  // was, because the return comes before Clear.
  if (!in_.record_misfits().empty()) {
    const MisfitValue& m = in_.record_misfits().front();
    return "значение поля " + ToUtf8(m.field) + " не помещается в поле (" + std::string(MisfitText(m.kind)) + ")";
  }
  // Cleared first so that nothing of the previous record stays in out_'s buffer.
  out_.Clear();
  SetText(FieldOf(out_, out_id_), out_.FieldAt(size_t(out_id_)), Value(in_, in_id_));
  SetText(new_max, out_.FieldAt(size_t(out_max_)), max);
  SetText(FieldOf(out_, out_idm_), out_.FieldAt(size_t(out_idm_)), Value(in_, in_idm_));
  return std::nullopt;
}

std::string F121Record::Describe() const {
  // Trailing blanks are trimmed so that padded values read compactly in the log.
  auto shown = [&](int i) { return ToUtf8(TrimRight(Value(in_, i))); };
  return "ID=" + shown(in_id_) + ", MAX=" + shown(in_max_) + ", IDM=" + shown(in_idm_);
}

}  // namespace vrk::convert
