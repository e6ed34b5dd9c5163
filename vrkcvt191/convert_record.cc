#include "vrkcvt191/convert_record.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "layouts/program_tables.h"
#include "storage/date_time.h"
#include "storage/error.h"
#include "storage/text1251.h"
#include "support/text_routines.h"
#include "support/unique_id.h"
#include "support/copy_by_name.h"
#include "support/field_slot.h"
#include "vrkcvt191/follow_up.h"
#include "vrkcvt191/identifiers.h"

namespace vrk::converter {

namespace {

// ---------------------------------------------------------------- rule shapes

// What the text of an assignment's `fields` names.
enum class Arg : uint8_t {
  kNone,
  kOldFields,  // fields of the old record
  kNewField,   // a field of the new record, as the by-name copy left it
};

struct Step;
using Write = void (*)(RecordConversion::Rules&, const Step&);

// A named rule that writes one destination field.
struct ValueRule {
  Write write;
  Arg arg = Arg::kNone;
  int key = -1;  // the KeyKind the rule builds, or -1
};

// One line of a case: destination field = rule (fields it reads, text it uses).
struct Assignment {
  std::string_view field;
  const ValueRule* rule;
  std::string_view fields = {};  // blank-separated field names
  std::string_view text = {};    // UTF-8
};

// A rule over the whole record: the licence record of case 1, and the two
// ways a record ends (the common add, the add with renumbering of case 15).
struct RecordRule {
  void (*prepare)(RecordConversion::Rules&);  // once per table; may be null
  void (*apply)(RecordConversion::Rules&);
};

struct ConversionCase {
  int number;
  CaseTables tables;
  std::array<std::string_view, 2> skip_when_empty;  // old fields: blank text or zero drops the record
  std::span<const Assignment> assignments;
  const RecordRule* extra = nullptr;  // after the assignments, before the record ends
  const RecordRule* tail = nullptr;   // null: the common add
  bool by_name = true;                // false: no copy by field name
};

// An assignment with its fields found.
struct Step {
  const ValueRule* rule = nullptr;
  support::Slot to;
  std::array<support::Slot, 3> from{};
  support::FieldPair pair{};  // to <- from[0], for the rules that copy one field
  std::string text;  // Windows-1251
};

}  // namespace

// ---------------------------------------------------------------- the state of one table

struct RecordConversion::Rules {
  Rules(RunState& r, const ConversionCase& c, Table& s, Table& d)
      : run(r), rule(c), source(s), destination(d), keys(s) {}

  RunState& run;
  const ConversionCase& rule;
  Table& source;
  Table& destination;
  KeyBuilder keys;
  const support::FieldMatching* by_name = nullptr;
  std::array<support::Slot, 2> skip{};
  std::vector<Step> steps;
  std::string scratch;  // keys are built here, record after record
  int64_t copied = 0;
  int64_t dropped = 0;
  int64_t refused = 0;

  // Case 1: the licence record in AA1L.
  struct Licence {
    Table* table = nullptr;
    support::Slot old_licence, idl, vid;
    support::FieldPair id, licence, begins, ends;
  } licence;

  // Case 15: the number raised until the record is unique.
  support::Slot nsm;

  // The number of the old record in the source's buffer; -1: the source's
  // position tells.
  int64_t source_record = -1;
  // Case 15: DK as the copy leaves it where no end date is foretold.
  std::string no_period_end;
};

namespace {

using Rules = RecordConversion::Rules;

// ---------------------------------------------------------------- value rules

template <KeyKind kind>
void WriteKey(Rules& c, const Step& s) {
  c.keys.Build(kind, &c.scratch);
  s.to.SetText(c.destination, c.scratch);
}

void CopyOldField(Rules& c, const Step& s) { support::CopyField(s.pair, c.destination.record(), c.source.record()); }

void CopyNewField(Rules& c, const Step& s) {
  support::CopyField(s.pair, c.destination.record(), c.destination.record());
}

void WriteText(Rules& c, const Step& s) { s.to.SetText(c.destination, s.text); }

// Cases 501 and 502: the institution of the LPU_MT pass.
void WriteInstitution(Rules& c, const Step& s) { s.to.SetText(c.destination, c.run.LPUID); }

// Case 14: the records counted so far, plus one.
void WriteRunningNumber(Rules& c, const Step& s) { s.to.SetInteger(c.destination, c.copied + 1); }

// Case 18: type, class and kind, each as four digits with leading zeros.
void WriteDeviceTypeCode(Rules& c, const Step& s) {
  c.scratch.clear();
  for (const support::Slot& part : s.from) {
    if (!part) break;
    int64_t v = part.Integer(c.source);
    if (v >= 0 && v < 1000) c.scratch.append(v < 10 ? "000" : v < 100 ? "00" : "0");
    AppendNumber(&c.scratch, v);
  }
  s.to.SetText(c.destination, c.scratch);
}

// Cases 9 and 31: the branch key with the inventory number of the device the
// record copies (INVNC), or blank when it copies none.
void WriteDeviceCopyKey(Rules& c, const Step& s) {
  c.scratch.clear();
  if (!s.from[0].Empty(c.source)) {
    c.keys.AppendBranch(&c.scratch);
    c.scratch.push_back(' ');
    c.scratch.append(s.from[0].Bytes(c.source));
  }
  s.to.SetText(c.destination, c.scratch);
}

// A whole number for a LONG field: the number cut to its whole part.
int64_t Whole(double v) { return std::isfinite(v) && std::fabs(v) < 9e18 ? int64_t(std::trunc(v)) : 0; }

// Cases 9 and 31: 1 when the verification period (copied by name) is a number
// other than 0.
void WriteVerificationFlag(Rules& c, const Step& s) {
  s.to.SetInteger(c.destination, support::LeadingNumber(s.from[0].Bytes(c.destination)) != 0 ? 1 : 0);
}

// Cases 9 and 31: the running-hours summary foretold for the device
// (follow_up.h), so that the summary pass need not rewrite the record; with
// no sure forecast, what the copy writes without one.
template <std::string SummaryForecast::Device::*value, std::string SummaryForecast::*otherwise>
void WriteForecast(Rules& c, const Step& s) {
  SummaryForecast* forecast = c.run.summary_forecast.get();
  if (!forecast) return;
  SummaryForecast::Device* d = forecast->Meet(s.from[0].Bytes(c.destination));
  if (d && d->sure) {
    d->written = true;
    s.to.SetText(c.destination, (*d).*value);
  } else {
    s.to.SetText(c.destination, (*forecast).*otherwise);
  }
}

// Case 15: the end date DK that the period pass will give the record, where
// the forecast knows it (follow_up.h), so that the pass need not rewrite it;
// elsewhere DK as the copy leaves it.
void WritePeriodEnd(Rules& c, const Step& s) {
  std::optional<int32_t> end;
  if (const SummaryForecast* forecast = c.run.summary_forecast.get(); forecast && !forecast->period_ends.empty()) {
    if (c.source_record < 0) c.source_record = c.source.POSITION().record;
    end = forecast->PeriodEndOf(c.source_record);
  }
  if (end)
    FieldDayToDateField(end, s.to.in(c.destination));
  else
    std::memcpy(s.to.in(c.destination), c.no_period_end.data(), c.no_period_end.size());
}

// A piece of an old text field cut at "_" (the library's Token, selected by
// the step's text), without leading blanks.
std::string TokenOf(const Rules& c, const Step& s) {
  static const std::string kUnderscore = "_";
  return std::string(support::TrimLeft(support::Token(kUnderscore, s.from[0].Bytes(c.source), s.text)));
}

// Cases 141, 151: the text up to the end of the second token.
void WriteToken(Rules& c, const Step& s) { s.to.SetText(c.destination, TokenOf(c, s)); }

// Cases 141, 151, 321 (the rest after the second token) and 32 (the second token).
void WriteTokenNumber(Rules& c, const Step& s) {
  s.to.SetInteger(c.destination, Whole(support::LeadingNumber(TokenOf(c, s))));
}

// Case 32: the first token of N as a date.
void WriteTokenDate(Rules& c, const Step& s) { s.to.SetInteger(c.destination, DayOfShortDate(TokenOf(c, s))); }

constexpr ValueRule kInstitutionKey{WriteKey<KeyKind::kInstitution>, Arg::kNone, int(KeyKind::kInstitution)};
constexpr ValueRule kBranchKey{WriteKey<KeyKind::kBranch>, Arg::kNone, int(KeyKind::kBranch)};
constexpr ValueRule kDepartmentKey{WriteKey<KeyKind::kDepartment>, Arg::kNone, int(KeyKind::kDepartment)};
constexpr ValueRule kDeviceKey{WriteKey<KeyKind::kDevice>, Arg::kNone, int(KeyKind::kDevice)};
constexpr ValueRule kEventKey{WriteKey<KeyKind::kEvent>, Arg::kNone, int(KeyKind::kEvent)};
constexpr ValueRule kDocumentKey{WriteKey<KeyKind::kDocument>, Arg::kNone, int(KeyKind::kDocument)};
constexpr ValueRule kOldField{CopyOldField, Arg::kOldFields};
constexpr ValueRule kNewField{CopyNewField, Arg::kNewField};
constexpr ValueRule kText{WriteText};
constexpr ValueRule kInstitutionOfRun{WriteInstitution};
constexpr ValueRule kRunningNumber{WriteRunningNumber};
constexpr ValueRule kDeviceTypeCode{WriteDeviceTypeCode, Arg::kOldFields};
constexpr ValueRule kDeviceCopyKey{WriteDeviceCopyKey, Arg::kOldFields, int(KeyKind::kBranch)};
constexpr ValueRule kVerificationFlag{WriteVerificationFlag, Arg::kNewField};
constexpr ValueRule kForecastSum{WriteForecast<&SummaryForecast::Device::sum, &SummaryForecast::no_sum>,
                                 Arg::kNewField};
constexpr ValueRule kForecastReading{
    WriteForecast<&SummaryForecast::Device::last, &SummaryForecast::no_last>, Arg::kNewField};
constexpr ValueRule kPeriodEnd{WritePeriodEnd};
constexpr ValueRule kTokenText{WriteToken, Arg::kOldFields};
constexpr ValueRule kTokenNumber{WriteTokenNumber, Arg::kOldFields};
constexpr ValueRule kTokenDate{WriteTokenDate, Arg::kOldFields};

// ---------------------------------------------------------------- record rules

void AddRecord(Rules& c) {
  if (c.destination.ADD() != 0) {
    ++c.refused;
    c.run.LogError();
  }
  ++c.copied;
}

// Case 15: a record that would repeat a device's start date and number takes
// the next number, until it is unique.
void PrepareRenumbering(Rules& c) { c.nsm = support::NeedSlot(c.destination, "NSM"); }

void AddRenumbering(Rules& c) {
  while (c.destination.ADD() != 0) {
    if (ErrorCode() != kDuplicateKey) {
      ++c.refused;
      c.run.LogError();
      break;
    }
    c.nsm.SetInteger(c.destination, c.nsm.Integer(c.destination) + 1);
  }
  ++c.copied;
}

// Case 1: an institution with a licence gets a licence record in AA1L, the
// table the LPU_MT pass has created and opened.
void PrepareLicence(Rules& c) {
  auto& l = c.licence;
  l.table = &layouts::Vrkcvt191Tables()["AA1L"];
  const Table& aa1l = *l.table;
  auto pair = [](const Table& to, std::string_view to_name, const Table& from, std::string_view from_name) {
    support::Slot t = support::NeedSlot(to, to_name), f = support::NeedSlot(from, from_name);
    return support::PairFields(*t.field, t.offset, *f.field, f.offset);
  };
  l.old_licence = support::NeedSlot(c.source, "LIZENS");
  l.idl = support::NeedSlot(aa1l, "IDL");
  l.vid = support::NeedSlot(aa1l, "VID");
  l.id = pair(aa1l, "ID", c.destination, "ID");
  l.licence = pair(aa1l, "LIZENS", c.source, "LIZENS");
  l.begins = pair(aa1l, "DATLIC", c.source, "DATBEG");
  l.ends = pair(aa1l, "DATENDLIC", c.source, "DATEND");
}

void AddLicence(Rules& c) {
  auto& l = c.licence;
  if (l.old_licence.Empty(c.source)) return;
  Table& aa1l = *l.table;
  support::CopyField(l.id, aa1l.record(), c.destination.record());
  l.idl.SetText(aa1l, support::NewUniqueId(""));
  l.vid.SetText(aa1l, "1");
  support::CopyField(l.licence, aa1l.record(), c.source.record());
  support::CopyField(l.begins, aa1l.record(), c.source.record());
  support::CopyField(l.ends, aa1l.record(), c.source.record());
  // A licence that does not arrive is a failure of the table like any other.
  if (aa1l.ADD() != 0) c.run.LogError();
}

constexpr RecordRule kCommonTail{nullptr, AddRecord};
constexpr RecordRule kAddWithRenumbering{PrepareRenumbering, AddRenumbering};
constexpr RecordRule kLicenceRecord{PrepareLicence, AddLicence};

// ---------------------------------------------------------------- the cases

constexpr Assignment kIdFromOkpo[] = {{"ID", &kOldField, "OKPO"}};
constexpr Assignment kInstitution[] = {{"ID", &kInstitutionKey}};
constexpr Assignment kDevice[] = {{"IDMT", &kDeviceKey}};
constexpr Assignment kEvent[] = {{"ID", &kEventKey}};
constexpr Assignment kDocument[] = {{"IDD", &kDocumentKey}};
constexpr Assignment kPeriods[] = {{"IDMT", &kDeviceKey}, {"DK", &kPeriodEnd}};

constexpr Assignment kCase1[] = {{"ID", &kNewField, "OKPO"}};
constexpr Assignment kCase3[] = {{"ID", &kOldField, "OKPO"}, {"IDF", &kBranchKey}};
constexpr Assignment kCase4[] = {{"IDF", &kBranchKey}, {"IDO", &kDepartmentKey}, {"ID", &kInstitutionKey}};
constexpr Assignment kCase6[] = {{"ID", &kInstitutionKey}, {"IDF", &kBranchKey}, {"IDO", &kDepartmentKey}};
constexpr Assignment kCase77[] = {{"IDU", &kOldField, "IDV"}};
constexpr Assignment kCase7[] = {
    {"IDF", &kBranchKey}, {"IDO", &kDepartmentKey}, {"ID", &kOldField, "OKPO"}, {"IDU", &kOldField, "IDV"}};
constexpr Assignment kCase8[] = {{"IDMT", &kDeviceKey}, {"IDU", &kOldField, "IDV"}};
// Cases 9 and 31, into AA15: the device register.
constexpr Assignment kDeviceRegister[] = {
    {"IDLPU", &kInstitutionKey},
    {"IDO", &kDepartmentKey},
    {"IDMT", &kDeviceKey},
    {"IDMTC", &kDeviceCopyKey, "INVNC"},
    {"VPOV", &kVerificationFlag, "PERIODP"},
    {"SUMALL", &kForecastSum, "IDMT"},
    {"PREDCOUNT", &kForecastReading, "IDMT"},
};
constexpr Assignment kCase11[] = {{"IDMT", &kDeviceKey}, {"ID", &kEventKey}};
constexpr Assignment kCase14[] = {
    {"IDMTO", &kDeviceKey}, {"PR", &kText, {}, "="}, {"IDN", &kText, {}, "OLD"}, {"PS", &kRunningNumber}};
// NS split: IDN = NS through its second "_"-token, PS = the number after it.
constexpr Assignment kCase141[] = {{"IDMTO", &kDeviceKey},
                                   {"IDN", &kTokenText, "NS", "+2"},
                                   {"PS", &kTokenNumber, "NS", "-2"},
                                   {"PR", &kText, {}, ""}};
constexpr Assignment kCase151[] = {{"IDMTO", &kDepartmentKey},
                                   {"IDN", &kTokenText, "NS", "+2"},
                                   {"PS", &kTokenNumber, "NS", "-2"},
                                   {"PR", &kText, {}, "1"}};
constexpr Assignment kCase17[] = {{"ID", &kOldField, "ID"}, {"IDO", &kDepartmentKey}, {"IDMT", &kDeviceKey}};
constexpr Assignment kCase18[] = {{"IDMT", &kDeviceKey}, {"ID", &kDeviceTypeCode, "TYP CLA VID"}};
constexpr Assignment kCase19[] = {{"ID", &kInstitutionKey}, {"IDD", &kDocumentKey}};
constexpr Assignment kCase21[] = {{"IDD", &kDocumentKey}, {"IDMT", &kDeviceKey}};
// N of an inventory: its date, "_", its number.
constexpr Assignment kCase32[] = {{"IDO", &kDepartmentKey},
                                  {"ID", &kOldField, "N"},
                                  {"DT", &kTokenDate, "N", "1"},
                                  {"NS", &kTokenNumber, "N", "2"}};
constexpr Assignment kCase321[] = {{"ID", &kOldField, "N"}, {"PS", &kTokenNumber, "NS", "-2"}};
constexpr Assignment kCase501[] = {{"ID", &kInstitutionOfRun}};
constexpr Assignment kCase502[] = {{"ID", &kInstitutionOfRun}, {"IDMT", &kDeviceKey}};

// clang-format off
constexpr ConversionCase kCases[] = {
    // LPU_MT
    {1,   {"AA1O", "AA1"},        {"OKPO", "NAME"},   kCase1, &kLicenceRecord},
    {2,   {"AA1ORO", "AA1OR"},    {"OKPO"},           kIdFromOkpo},
    {3,   {"AA10O", "AA10"},      {"OKPO"},           kCase3},
    {4,   {"AA11O", "AA11"},      {"OKPO"},           kCase4},
    {5,   {"AA1OKVO", "AA1OKV"},  {"OKPO"},           kInstitution},
    {6,   {"AA12O", "AA12"},      {"OKPO"},           kCase6},
    {77,  {"AA13O", "AA13"},      {"IDV"},            kCase77},
    {7,   {"AA131O", "AA131"},    {"OKPO"},           kCase7},
    {8,   {"AA132O", "AA132"},    {"OKPO"},           kCase8},
    {9,   {"AA15O", "AA15"},      {"OKPO", "NAMEMT"}, kDeviceRegister},
    {31,  {"AA15OO", "AA15"},     {"OKPO", "NAMEMT"}, kDeviceRegister},
    {10,  {"AA150O", "AA150"},    {"OKPO"},           kDevice},
    {11,  {"AA151O", "AA151"},    {"OKPO"},           kCase11},
    {12,  {"AA152O", "AA152"},    {"FOKPO"},          kEvent},
    {13,  {"AA153O", "AA153"},    {"FOKPO"},          kEvent},
    {14,  {"AA155O", "AA155"},    {"OKPO"},           kCase14},
    {141, {"AA155OO", "AA155"},   {"OKPO"},           kCase141},
    {151, {"AA15DO", "AA155", "AA15D", false}, {"OKPO"}, kCase151},
    {15,  {"AA156O", "AA156"},    {"OKPO"},           kPeriods, nullptr, &kAddWithRenumbering},
    {16,  {"AA15SO", "AA15S"},    {"OKPO"},           kDevice},
    {17,  {"AA15VO", "AA15V"},    {"OKPO"},           kCase17, nullptr, nullptr, false},
    {18,  {"AA16O", "AA16"},      {"OKPO"},           kCase18},
    {19,  {"AA17O", "AA17"},      {"OKPO"},           kCase19},
    {20,  {"AA17VDO", "AA17VD"},  {"OKPO"},           kDocument},
    {21,  {"AA18O", "AA18"},      {"OKPO"},           kCase21},
    {22,  {"AA3O", "AA3"},        {"OKPO"},           kDevice},
    // REG_MT
    {23,  {"AA_R1O", "AA_R1"},    {"GAI"},            {}},
    {24,  {"AA_RO1O", "AA_RO1"},  {"OKPO", "NAME"},   kIdFromOkpo},
    {30,  {"AA_RO2O", "AA_RO2"},  {"OKPO"},           kDevice},
    {301, {"F11O", "F11"},        {},                 {}},
    {302, {"F12O", "F12"},        {},                 {}},
    {303, {"F13O", "F13"},        {},                 {}},
    // INV_MT
    {32,  {"AN0O", "AN0"},        {"OKPO"},           kCase32},
    {321, {"AN1O", "AN1"},        {"N"},              kCase321},
    {33,  {"AN22O", "AN22"},      {"OKPO"},           kDevice},
    {501, {"AN2O", "AN21", "AN2"}, {},                kCase501},
    {502, {"AN22O", "AN22"},      {},                 kCase502},
    {401, {"AKTO", "AKT"},        {"OKPO"},           kDevice},
    {402, {"AKTSO", "AKTS"},      {"OKPO"},           kDevice},
};
// clang-format on

const ConversionCase* FindCase(int number) {
  for (const ConversionCase& c : kCases)
    if (c.number == number) return &c;
  return nullptr;
}

const ConversionCase& NeedCase(int number) {
  const ConversionCase* c = FindCase(number);
  if (!c) throw std::logic_error("no conversion case " + std::to_string(number));
  return *c;
}

Step Resolve(const Assignment& a, Rules& c) {
  Step s;
  s.rule = a.rule;
  s.to = support::NeedSlot(c.destination, a.field);
  const Table& readable = a.rule->arg == Arg::kNewField ? c.destination : c.source;
  size_t n = 0;
  for (std::string_view rest = a.fields; !rest.empty();) {
    size_t blank = rest.find(' ');
    if (n == s.from.size()) throw std::logic_error("too many fields for one assignment");
    s.from[n++] = support::NeedSlot(readable, rest.substr(0, blank));
    rest = blank == std::string_view::npos ? std::string_view{} : rest.substr(blank + 1);
  }
  if (n > 0) s.pair = support::PairFields(*s.to.field, s.to.offset, *s.from[0].field, s.from[0].offset);
  if (a.rule->arg != Arg::kNone && n == 0)
    throw std::logic_error("field " + std::string(a.field) + " has a rule without the fields it reads");
  if (a.rule->key >= 0 && !c.keys.CanBuild(KeyKind(a.rule->key)))
    throw std::logic_error("layout " + std::string(c.source.declaration().label) +
                           " lacks a field of the key of " + std::string(a.field));
  s.text = FromUtf8(a.text);
  return s;
}

}  // namespace

const CaseTables* TablesOfCase(int case_number) {
  const ConversionCase* c = FindCase(case_number);
  return c ? &c->tables : nullptr;
}

RecordConversion::RecordConversion(RunState& run, int case_number, Table& source, Table& destination)
    : rules_(std::make_unique<Rules>(run, NeedCase(case_number), source, destination)) {
  Rules& c = *rules_;
  if (c.rule.by_name) c.by_name = &support::MatchingOf(destination, source);
  for (size_t i = 0; i < c.skip.size(); ++i)
    if (!c.rule.skip_when_empty[i].empty()) c.skip[i] = support::NeedSlot(source, c.rule.skip_when_empty[i]);
  c.steps.reserve(c.rule.assignments.size());
  for (const Assignment& a : c.rule.assignments) c.steps.push_back(Resolve(a, c));
  for (const Step& s : c.steps)
    if (s.rule == &kPeriodEnd) c.no_period_end = s.to.Bytes(destination);
  if (c.rule.extra && c.rule.extra->prepare) c.rule.extra->prepare(c);
  if (c.rule.tail && c.rule.tail->prepare) c.rule.tail->prepare(c);
  c.scratch.reserve(256);
}

RecordConversion::~RecordConversion() = default;

namespace {

// The new record of the old one in the buffers: false when the case drops it.
bool BuildRecord(Rules& c) {
  for (const support::Slot& s : c.skip)
    if (s && s.Empty(c.source)) {
      ++c.dropped;
      return false;
    }
  if (c.by_name) support::CopyByName(*c.by_name, c.destination, c.source);
  for (const Step& s : c.steps) s.rule->write(c, s);
  return true;
}

// The position of a slot's field in its layout.
size_t IndexOf(const Table& t, const support::Slot& s) { return support::FieldIndexAt(t, s.offset); }

// The rule of one row whose fields were read into the source buffer: the
// record rule without its add, which the batch makes.
bool ConvertLoaded(Rules& c) {
  if (!BuildRecord(c)) return false;
  ++c.copied;
  return true;
}

}  // namespace

void RecordConversion::ConvertRecord() {
  Rules& c = *rules_;
  c.source_record = -1;
  if (!BuildRecord(c)) return;
  if (c.rule.extra) c.rule.extra->apply(c);
  (c.rule.tail ? c.rule.tail : &kCommonTail)->apply(c);
}

std::optional<RowCopy::Plan> RecordConversion::BatchPlan() {
  Rules& c = *rules_;
  if (c.rule.extra) return std::nullopt;
  const size_t to_fields = c.destination.layout().layout().fields.size();
  std::vector<bool> written(to_fields), read_new(to_fields);
  std::vector<size_t> loaded;
  bool keys = false;
  for (const support::Slot& s : c.skip)
    if (s) loaded.push_back(IndexOf(c.source, s));
  for (const Step& s : c.steps) {
    written[IndexOf(c.destination, s.to)] = true;
    keys = keys || s.rule->key >= 0;
    for (const support::Slot& from : s.from) {
      if (!from) break;
      if (s.rule->arg == Arg::kNewField)
        read_new[IndexOf(c.destination, from)] = true;
      else
        loaded.push_back(IndexOf(c.source, from));
    }
  }
  if (keys)
    for (const support::Slot& s : c.keys.Fields()) loaded.push_back(IndexOf(c.source, s));

  RowCopy::Plan plan;
  // A field that neither a rule nor the copy by name writes holds, record
  // after record, what the buffer holds as the copy starts.
  plan.same_as.assign(to_fields, RowCopy::kFixed);
  for (size_t f = 0; f < to_fields; ++f)
    if (written[f]) plan.same_as[f] = RowCopy::kFromRule;
  if (c.by_name) {
    for (const support::FieldPair& p : c.by_name->pairs()) {
      const size_t to = IndexOf(c.destination, {p.to, p.to_offset});
      const size_t from = IndexOf(c.source, {p.from, p.from_offset});
      const bool unchanged = !written[to] && support::MovesUnchanged(p);
      plan.same_as[to] = unchanged ? int(from) : RowCopy::kFromRule;
      if ((!written[to] && !unchanged) || read_new[to]) loaded.push_back(from);
    }
  }
  std::sort(loaded.begin(), loaded.end());
  loaded.erase(std::unique(loaded.begin(), loaded.end()), loaded.end());
  plan.loaded = std::move(loaded);
  plan.row = [&c](int64_t record) {
    c.source_record = record;
    return ConvertLoaded(c);
  };
  return plan;
}

RecordConversion::Counts RecordConversion::counts() const { return {rules_->copied, rules_->dropped}; }

void RecordConversion::set_counts(Counts counts) {
  rules_->copied = counts.copied;
  rules_->dropped = counts.dropped;
}

int64_t RecordConversion::copied() const { return rules_->copied; }
int64_t RecordConversion::dropped() const { return rules_->dropped; }
int64_t RecordConversion::refused() const { return rules_->refused; }

std::string RecordConversion::drop_rule() const {
  std::string rule;
  for (std::string_view f : rules_->rule.skip_when_empty)
    if (!f.empty()) rule += (rule.empty() ? "empty " : " or ") + std::string(f);
  return rule;
}

void RecordConversion::set_copied(int64_t count) { rules_->copied = count; }

int32_t DayOfShortDate(std::string_view text) {
  text = TrimRight(support::TrimLeft(text));
  int parts[3] = {0, 0, 0};
  size_t lengths[3] = {0, 0, 0};
  size_t part = 0;
  for (char ch : text) {
    if (ch == '.' && part < 2 && lengths[part] > 0) {
      ++part;
    } else if (ch >= '0' && ch <= '9' && lengths[part] < 4) {
      parts[part] = parts[part] * 10 + (ch - '0');
      ++lengths[part];
    } else {
      return 0;
    }
  }
  if (part != 2 || lengths[0] > 2 || lengths[1] > 2 || lengths[2] == 0 || lengths[2] == 3) return 0;
  int year = parts[2];
  if (lengths[2] <= 2) year += year < 50 ? 2000 : 1900;
  std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{unsigned(parts[1])},
                                   std::chrono::day{unsigned(parts[0])}};
  if (!date.ok()) return 0;
  return DayNumber(year, parts[1], parts[0]);
}

}  // namespace vrk::converter
