#include "vrkcvt191/follow_up.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "storage/date_time.h"
#include "storage/error.h"
#include "storage/text1251.h"
#include "support/copy_by_name.h"
#include "support/field_slot.h"
#include "vrkcvt191/identifiers.h"
#include "vrkcvt191/write_batch.h"

namespace vrk::converter {

namespace {

// Opens the tables of a pass, denying writes to others. When one cannot be
// opened the pass's error line is written and all of them are closed again.
bool OpenForPass(RunState& run, std::initializer_list<Table*> tables) {
  for (Table* t : tables) {
    if (t->OPEN(kReadWriteDenyWrite) == 0) continue;
    run.LogError();
    for (Table* u : tables) u->CLOSE();
    return false;
  }
  return true;
}

// A number as decimal text in at most `width` characters, without exponent,
// its fraction rounded to what fits ("12", "1.5", "0.3"); a number whose
// whole part does not fit is cut.
void NumberText(double v, size_t width, std::string* out) {
  const int whole = v == 0 ? 1 : std::max(1, int(std::floor(std::log10(std::fabs(v)))) + 1);
  const int places = std::clamp(int(width) - 1 - whole - (v < 0 ? 1 : 0), 0, 15);
  char text[400];
  auto [end, ec] = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, places);
  if (ec != std::errc()) {
    out->assign("0");
    return;
  }
  if (places > 0) {
    while (end[-1] == '0') --end;
    if (end[-1] == '.') --end;
  }
  out->assign(text, std::min(size_t(end - text), width));
  if (*out == "-0") out->assign("0");
}

// A pass reads only the fields it uses, those it writes among them: PUT
// compares what it writes with what was read.
void ReadUsedFields(Table& table, std::initializer_list<support::Slot> fields) {
  std::vector<size_t> indexes;
  for (const support::Slot& f : fields) indexes.push_back(f.index);
  table.ReadFields(std::move(indexes));
}

// A device's running hours summed period by period from its earliest: the
// first period's text as it stands, then each sum as decimal text of the
// field's width; the reading is the latest period's.
struct RunningSum {
  std::string sum, last;
  void Start(std::string_view hours, std::string_view reading) {
    sum.assign(hours);
    last.assign(reading);
  }
  void Add(std::string_view hours, std::string_view reading, size_t width) {
    NumberText(support::LeadingNumber(sum) + support::LeadingNumber(hours), width, &sum);
    last.assign(reading);
  }
};

// The end DK of a period that starts on `start` (none: no date), has a repair
// note or not, and is the device's latest or else followed by a period that
// starts on `next_start`.
std::optional<int32_t> PeriodEnd(std::optional<int32_t> start, bool noted, bool latest,
                                 std::optional<int32_t> next_start) {
  if (!noted) return start;
  if (latest) return std::nullopt;
  // A period without a start counts from day 0, as the day numbers have it.
  if (next_start && *next_start > start.value_or(0)) return *next_start - 1;
  return start;
}

// A device's periods as the forecast reads them, from the earliest start.
struct Period {
  uint32_t record;
  std::optional<int32_t> start;
  bool noted;
  bool numbered;    // the record's number fits a PeriodEnd
  bool plain_date;  // no date, or a calendar date: KMDT orders it as `start` compares
};

// Whether the DATE field holds no date or a calendar date as such (not one
// whose day or month carries over, nor one stored as a bare number).
bool PlainDate(const uint8_t field[4]) {
  uint8_t again[4];
  FieldDayToDateField(FieldDay(field), again);
  return std::equal(again, again + 4, field);
}

// The ends of one device's periods, appended to `ends`: only those of periods
// whose start no other shares (see SummaryForecast::period_ends), and none
// unless the periods came in the order of their starts (a key of the new
// table that two old keys make comes as two runs, one after the other).
void ForecastPeriodEnds(const std::vector<Period>& periods, std::vector<SummaryForecast::PeriodEnd>* ends) {
  for (size_t i = 0; i < periods.size(); ++i)
    if (!periods[i].plain_date || (i > 0 && periods[i].start < periods[i - 1].start)) return;
  for (size_t i = 0; i < periods.size(); ++i) {
    const Period& p = periods[i];
    const bool latest = i + 1 == periods.size();
    const std::optional<int32_t> next = latest ? std::nullopt : periods[i + 1].start;
    if (!p.numbered || (i > 0 && periods[i - 1].start == p.start) || (!latest && next == p.start)) continue;
    if (std::optional<int32_t> end = PeriodEnd(p.start, p.noted, latest, next)) ends->push_back({p.record, *end});
  }
}

bool ByDevice(const SummaryForecast::Device& a, const SummaryForecast::Device& b) {
  const int c = CompareIgnoreCase1251(a.device, b.device);
  return c != 0 ? c < 0 : a.device < b.device;
}

}  // namespace

SummaryForecast::Device* SummaryForecast::Find(std::string_view device) {
  SummaryForecast::Device probe;
  probe.device = TrimRight(device);
  auto it = std::lower_bound(devices.begin(), devices.end(), probe, ByDevice);
  return it != devices.end() && it->device == probe.device ? &*it : nullptr;
}

SummaryForecast::Device* SummaryForecast::Meet(std::string_view device) {
  const std::string_view key = TrimRight(device);
  auto first = std::lower_bound(devices.begin(), devices.end(), key, [](const Device& d, std::string_view k) {
    return CompareIgnoreCase1251(d.device, k) < 0;
  });
  Device* same = nullptr;
  bool other = false;
  auto last = first;
  for (; last != devices.end() && EqualsIgnoreCase1251(last->device, key); ++last) {
    if (last->device == key)
      same = &*last;
    else
      other = true;
  }
  // A key of the register that no device has beside one that differs in
  // case only counts as another key too.
  if (other || (!same && first != last))
    for (auto d = first; d != last; ++d) d->alike = true;
  return same;
}

std::string_view SummaryForecast::Keep(std::string_view key) {
  if (key.size() > key_room_) {
    const size_t size = std::max<size_t>(64 * 1024, key.size());
    key_blocks_.emplace_back(new char[size]);
    key_end_ = key_blocks_.back().get();
    key_room_ = size;
  }
  std::copy(key.begin(), key.end(), key_end_);
  const std::string_view kept(key_end_, key.size());
  key_end_ += key.size();
  key_room_ -= key.size();
  return kept;
}

std::optional<int32_t> SummaryForecast::PeriodEndOf(int64_t record) const {
  auto it = std::lower_bound(period_ends.begin(), period_ends.end(), record,
                             [](const PeriodEnd& e, int64_t r) { return e.record < r; });
  if (it == period_ends.end() || it->record != record) return std::nullopt;
  return it->day;
}

std::shared_ptr<SummaryForecast> ForecastSummary(Table& old_aa156, const Table& aa15) {
  const SavedError before;
  const support::Slot okpo = support::NeedSlot(old_aa156, "OKPO"), hours = support::NeedSlot(old_aa156, "SUMCLI"),
                      reading = support::NeedSlot(old_aa156, "TEK"), start = support::NeedSlot(old_aa156, "DT"),
                      repair = support::NeedSlot(old_aa156, "RNR");
  const support::Slot device = support::NeedSlot(aa15, "IDMT"), total = support::NeedSlot(aa15, "SUMALL");
  const KeyNo by_device = support::NeedKey(old_aa156, "KMDT");
  const KeyBuilder keys(old_aa156);
  if (old_aa156.OPEN(kReadOnlyShared) != 0) {
    old_aa156.CLOSE();
    before.Restore();
    return nullptr;
  }
  // The buffer is the copy's: it gets back what it held.
  const std::vector<uint8_t> held(old_aa156.record(), old_aa156.record() + old_aa156.record_size());
  std::vector<size_t> used{okpo.index, hours.index, reading.index, start.index, repair.index};
  for (const support::Slot& f : keys.Fields()) used.push_back(f.index);
  old_aa156.ReadFields(std::move(used));
  old_aa156.SET(by_device);

  auto forecast = std::make_shared<SummaryForecast>();
  std::string key, stored(device.field->width, ' ');
  RunningSum running;
  std::vector<Period> periods;    // of the device read now
  std::vector<uint32_t> run_ends;  // where each run's period ends end
  auto close_device = [&] {
    if (forecast->devices.empty()) return;
    forecast->devices.back().sum = running.sum;
    forecast->devices.back().last = running.last;
    ForecastPeriodEnds(periods, &forecast->period_ends);
    run_ends.push_back(uint32_t(forecast->period_ends.size()));
  };
  int read;
  while ((read = old_aa156.PREVIOUS()) == 0) {
    if (okpo.Empty(old_aa156)) continue;  // the copy drops it
    keys.Build(KeyKind::kDevice, &key);
    // The key as the device field holds it.
    SetText(*device.field, reinterpret_cast<uint8_t*>(stored.data()), key);
    const std::string_view id = TrimRight(stored);
    const int64_t record = old_aa156.POSITION().record;
    const Period period{uint32_t(record), FieldDay(start.in(old_aa156)), !repair.Empty(old_aa156),
                        record >= 0 && record <= int64_t(UINT32_MAX) && !id.empty(), PlainDate(start.in(old_aa156))};
    if (!forecast->devices.empty() && forecast->devices.back().device == id) {
      running.Add(hours.Bytes(old_aa156), reading.Bytes(old_aa156), total.field->width);
      periods.push_back(period);
      continue;
    }
    close_device();
    forecast->devices.push_back({forecast->Keep(id), {}, {}});
    forecast->devices.back().run = uint32_t(run_ends.size());
    running.Start(hours.Bytes(old_aa156), reading.Bytes(old_aa156));
    periods.assign(1, period);
  }
  close_device();
  old_aa156.CLOSE();
  std::copy(held.begin(), held.end(), old_aa156.record());
  before.Restore();
  if (read != kRecordNotAvailable) return nullptr;

  std::sort(forecast->devices.begin(), forecast->devices.end(), ByDevice);
  for (size_t i = 1; i < forecast->devices.size(); ++i) {
    SummaryForecast::Device &d = forecast->devices[i], &before = forecast->devices[i - 1];
    if (d.device == before.device)
      d.sure = before.sure = false;
    else if (EqualsIgnoreCase1251(d.device, before.device))
      d.alike = before.alike = true;
  }
  // The period ends of a device met twice, or beside a key alike, go: the
  // pass may meet its periods in another order.
  constexpr int32_t kGone = INT32_MIN;
  auto& ends = forecast->period_ends;
  for (const SummaryForecast::Device& d : forecast->devices)
    if (!d.sure || d.alike)
      for (uint32_t e = d.run == 0 ? 0 : run_ends[d.run - 1]; e < run_ends[d.run]; ++e) ends[e].day = kGone;
  std::erase_if(ends, [](const SummaryForecast::PeriodEnd& e) { return e.day == kGone; });
  std::sort(ends.begin(), ends.end(), [](const auto& a, const auto& b) { return a.record < b.record; });
  ends.shrink_to_fit();
  return forecast;
}

int64_t WorkingShare(int64_t hours, int64_t days) {
  // With 5/7 rounded up in its 30th place, the excess over the true quotient
  // is below 3e-31 times the product and so never reaches the next whole
  // number: the result is the true 5 x hours x days / 7 cut to a whole number.
  return 5 * hours * days / 7;
}

void SetPeriods(RunState& run, Table& aa156) {
  static const std::string kName = FromUtf8("Период для AA156");
  const support::Slot device = support::NeedSlot(aa156, "IDMT"), start = support::NeedSlot(aa156, "DT"),
             end = support::NeedSlot(aa156, "DK"), hours = support::NeedSlot(aa156, "NSM"),
             repair = support::NeedSlot(aa156, "RNR");
  const KeyNo by_device = support::NeedKey(aa156, "KMDT");

  run.TNAME = kName;
  if (!OpenForPass(run, {&aa156})) return;
  // The pass rewrites NSM and DK, which are part of KMDT: a record can move
  // on ahead of the reading. So the order is taken first, as record numbers,
  // and each record is then read by its number.
  const std::vector<int64_t> order = aa156.RecordNumbers(by_device);
  ReadUsedFields(aa156, {device, start, end, hours, repair});
  WriteBatch batch(run, aa156);
  const int64_t n = StartProgress(run, aa156);

  std::string previous_device;
  previous_device.reserve(device.field->width);
  bool any = false;
  // The start of the period read before, the device's next one. Dates are
  // taken as they stand in the fields, so those before 1801 count as well.
  std::optional<int32_t> next_start;
  for (const int64_t row : order) {
    if (aa156.GetByNumber(row) != 0) continue;
    const std::optional<int32_t> dt = FieldDay(start.in(aa156));
    const bool noted = !repair.Empty(aa156);
    // The first record of a device is its latest period.
    const bool latest = !any || device.Bytes(aa156) != previous_device;
    if (latest) previous_device.assign(device.Bytes(aa156));
    const std::optional<int32_t> dk = PeriodEnd(dt, noted, latest, next_start);
    // Hours are shared out only over a period that ends after it starts.
    if (const int64_t from = dt.value_or(0); noted && !latest && dk && *dk > from)
      hours.SetInteger(aa156, WorkingShare(hours.Integer(aa156), *dk - from + 1));
    FieldDayToDateField(dk, end.in(aa156));
    any = true;
    next_start = dt;
    if (aa156.PUT() != 0) run.LogError();
    run.StepProgress();
    batch.AfterStep();
  }
  batch.Finish();
  aa156.CLOSE();
  EndProgress(run, n);
}

void SumRunningHours(RunState& run, Table& aa15, Table& aa156) {
  static const std::string kName = FromUtf8("суммарная наработка для AA15");
  const support::Slot device = support::NeedSlot(aa156, "IDMT"), hours = support::NeedSlot(aa156, "SUMCLI"),
             reading = support::NeedSlot(aa156, "TEK");
  const support::Slot register_device = support::NeedSlot(aa15, "IDMT"), total = support::NeedSlot(aa15, "SUMALL"),
             last_count = support::NeedSlot(aa15, "PREDCOUNT");
  const KeyNo by_device = support::NeedKey(aa156, "KMDT"), by_register_device = support::NeedKey(aa15, "KIDMT");

  const std::shared_ptr<SummaryForecast> forecast = std::exchange(run.summary_forecast, nullptr);
  run.TNAME = kName;
  if (!OpenForPass(run, {&aa15, &aa156})) return;
  ReadUsedFields(aa156, {device, hours, reading});
  // The register's own key too: a forecast is confirmed for the record the
  // pass writes, whatever the case of the device key that found it.
  ReadUsedFields(aa15, {register_device, total, last_count});
  aa156.SET(by_device);
  WriteBatch batch(run, aa15);
  const int64_t n = StartProgress(run, aa15);

  std::string current;
  current.reserve(device.field->width);
  RunningSum running;
  // The device's AA15 record, when it has one, takes its sum and last reading.
  auto write_summary = [&] {
    // The record that took the forecast holds the very sums: rewriting it
    // would change nothing.
    SummaryForecast::Device* foretold = forecast ? forecast->Find(current) : nullptr;
    if (foretold && SummaryForecast::Holds(*foretold, running.sum, running.last)) {
      foretold->confirmed = true;
      return;
    }
    register_device.SetText(aa15, current);
    if (aa15.GET(by_register_device) != 0) return;
    total.SetText(aa15, running.sum);
    last_count.SetText(aa15, running.last);
    if (aa15.PUT() != 0) run.LogError();
    if (!forecast) return;
    if (SummaryForecast::Device* d = forecast->Find(register_device.Bytes(aa15))) d->confirmed = true;
  };

  // Backwards by KMDT: each device's periods from the earliest to the latest.
  while (aa156.PREVIOUS() == 0) {
    if (Compare1251(device.Bytes(aa156), current) != 0) {
      if (!IsBlank(current)) write_summary();
      current.assign(device.Bytes(aa156));
      running.Start(hours.Bytes(aa156), reading.Bytes(aa156));
      run.StepProgress();
      batch.AfterStep();
    } else {
      running.Add(hours.Bytes(aa156), reading.Bytes(aa156), hours.field->width);
    }
  }
  if (!IsBlank(current)) write_summary();
  // A forecast the pass did not confirm goes back out of the record that took
  // it (the one of that very key: the pass wrote none of them).
  if (forecast) {
    for (const SummaryForecast::Device& d : forecast->devices) {
      if (!d.written || d.confirmed) continue;
      register_device.SetText(aa15, d.device);
      if (aa15.GET(by_register_device) != 0 || TrimRight(register_device.Bytes(aa15)) != d.device) continue;
      total.SetText(aa15, forecast->no_sum);
      last_count.SetText(aa15, forecast->no_last);
      if (aa15.PUT() != 0) run.LogError();
    }
  }
  batch.Finish();
  aa15.CLOSE();
  aa156.CLOSE();
  EndProgress(run, n);
}

}  // namespace vrk::converter
