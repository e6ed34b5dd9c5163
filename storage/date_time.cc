/*
 * Converts DATE and TIME fields among their bytes, their numbers and ISO text, leaving the
 * calendar arithmetic to std::chrono's civil dates counted from kDayZero. AnyDayNumber is the
 * shared path: it carries months into years and rejects far years. DayNumber and FieldDay then cut
 * its result to their own ranges, and anything outside becomes 0 or nothing.
 */
#include "storage/date_time.h"

#include <chrono>
#include <ctime>

#include "platform/local_time.h"

namespace vrk {

namespace {

using std::chrono::day;
using std::chrono::month;
using std::chrono::sys_days;
using std::chrono::year;
using std::chrono::year_month_day;

// Day 0 of every number here; 1 January 1801 is four days later, which is kFirstDay.
const sys_days kDayZero = sys_days{year{1800} / 12 / 28};

bool InRange(int32_t d) { return d >= kFirstDay && d <= kLastDay; }
bool InFieldRange(int64_t d) { return d >= kFirstFieldDay && d <= kLastDay; }

// v (below 10^n) as n digits with leading zeros, at out.
void PutDigits(int v, int n, char* out) {
  for (int i = n - 1; i >= 0; --i, v /= 10) out[i] = char('0' + v % 10);
}

// The day number of a calendar date without the limits of the range; months
// are carried into years first, then days counted from the first of that month.
std::optional<int64_t> AnyDayNumber(int y, int m, int d) {
  int64_t months = int64_t(y) * 12 + (m - 1);
  // Floor division, so a month below 1 borrows from the year before: y=2024, m=0 gives
  // months=24287, yy=2023, mm=12.
  int64_t yy = months >= 0 ? months / 12 : (months - 11) / 12;
  int mm = int(months - yy * 12) + 1;
  // Keeps the year well inside what std::chrono::year can hold before one is built.
  if (yy < -30000 || yy > 30000) return std::nullopt;
  sys_days first = sys_days{year{int(yy)} / month{unsigned(mm)} / 1};
  // The day is added unchecked, so day 0 is the last day of the month before and day 32 spills
  // into the next month.
  return (first - kDayZero).count() + (d - 1);
}

}  // namespace

int32_t DayNumber(int y, int m, int d) {
  std::optional<int64_t> n = AnyDayNumber(y, m, d);
  return n && *n >= kFirstDay && *n <= kLastDay ? int32_t(*n) : 0;
}

std::optional<int32_t> FieldDay(const uint8_t f[4]) {
  int y = f[2] | (f[3] << 8);
  // All zero is no date; a zero day or month otherwise still carries, as in DayNumber.
  if (f[0] == 0 && f[1] == 0 && y == 0) return std::nullopt;
  std::optional<int64_t> n = AnyDayNumber(y, f[1], f[0]);
  if (!n || !InFieldRange(*n)) return std::nullopt;
  return int32_t(*n);
}

void FieldDayToDateField(std::optional<int32_t> n, uint8_t f[4]) {
  if (!n || !InFieldRange(*n)) {
    f[0] = f[1] = f[2] = f[3] = 0;
    return;
  }
  year_month_day ymd{kDayZero + std::chrono::days{*n}};
  const int y = int(ymd.year());
  f[0] = uint8_t(unsigned(ymd.day()));
  f[1] = uint8_t(unsigned(ymd.month()));
  f[2] = uint8_t(y & 0xFF);
  f[3] = uint8_t(y >> 8);
}

std::optional<CivilDate> DateOfDay(int32_t n) {
  if (!InRange(n)) return std::nullopt;
  year_month_day ymd{kDayZero + std::chrono::days{n}};
  return CivilDate{int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day()))};
}

int32_t TodayDayNumber() {
  std::time_t now = std::time(nullptr);
  const std::tm local = platform::LocalTime(now);
  // tm_year counts from 1900 and tm_mon from 0.
  return DayNumber(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

// Dates before 1801 that FieldDay accepts give 0 here, as no date does.
int32_t DateFieldToDay(const uint8_t f[4]) {
  std::optional<int32_t> n = FieldDay(f);
  return n && InRange(*n) ? *n : 0;
}

void DayToDateField(int32_t n, uint8_t f[4]) {
  FieldDayToDateField(InRange(n) ? std::optional(n) : std::nullopt, f);
}

int32_t TimeFieldToNumber(const uint8_t f[4]) {
  int hundredths = f[0], seconds = f[1], minutes = f[2], hours = f[3];
  // All zero, midnight included, is number 0.
  if (hundredths == 0 && seconds == 0 && minutes == 0 && hours == 0) return 0;
  if (hundredths > 99 || seconds > 59 || minutes > 59 || hours > 23) return 0;
  // Example: 12:30:15.50 gives ((12*60+30)*60+15)*100+50+1 = 4501551. Bytes out of range give 0.
  return ((hours * 60 + minutes) * 60 + seconds) * 100 + hundredths + 1;
}

void NumberToTimeField(int32_t n, uint8_t f[4]) {
  if (n < 1 || n > kLastTime) {
    f[0] = f[1] = f[2] = f[3] = 0;
    return;
  }
  // Undoes the offset of one; 8640000 becomes 23 hours, 59 minutes, 59 seconds and 99 hundredths.
  int32_t t = n - 1;
  f[0] = uint8_t(t % 100);
  f[1] = uint8_t(t / 100 % 60);
  f[2] = uint8_t(t / 6000 % 60);
  f[3] = uint8_t(t / 360000);
}

std::optional<std::string> DateFieldIso(const uint8_t f[4]) {
  int y = f[2] | (f[3] << 8);
  year_month_day ymd{year{y}, month{f[1]}, day{f[0]}};
  // ok() rejects a day or month out of range, so the all-zero no date gives nothing too.
  if (y < 1 || y > 9999 || !ymd.ok()) return std::nullopt;
  std::string text = "0000-00-00";
  PutDigits(y, 4, &text[0]);
  PutDigits(f[1], 2, &text[5]);
  PutDigits(f[0], 2, &text[8]);
  return text;
}

namespace {
// Digits at text[at..at+n) as a number, or -1.
int Digits(std::string_view text, size_t at, size_t n) {
  int v = 0;
  for (size_t i = at; i < at + n; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    v = v * 10 + (text[i] - '0');
  }
  return v;
}
}  // namespace

bool DateFieldFromIso(std::string_view iso, uint8_t f[4]) {
  // Takes only the exact form YYYY-MM-DD; Digits gives -1 for any non-digit, so signs fail, and
  // year 0 fails below.
  if (iso.size() != 10 || iso[4] != '-' || iso[7] != '-') return false;
  int y = Digits(iso, 0, 4), m = Digits(iso, 5, 2), d = Digits(iso, 8, 2);
  if (y < 1 || m < 0 || d < 0) return false;
  year_month_day ymd{year{y}, month{unsigned(m)}, day{unsigned(d)}};
  if (!ymd.ok()) return false;
  f[0] = uint8_t(d);
  f[1] = uint8_t(m);
  f[2] = uint8_t(y & 0xFF);
  f[3] = uint8_t(y >> 8);
  return true;
}

std::optional<std::string> TimeFieldIso(const uint8_t f[4]) {
  if (f[0] > 99 || f[1] > 59 || f[2] > 59 || f[3] > 23) return std::nullopt;
  std::string text = "00:00:00.00";
  PutDigits(f[3], 2, &text[0]);
  PutDigits(f[2], 2, &text[3]);
  PutDigits(f[1], 2, &text[6]);
  PutDigits(f[0], 2, &text[9]);
  return text;
}

bool TimeFieldFromIso(std::string_view iso, uint8_t f[4]) {
  if (iso.size() != 11 || iso[2] != ':' || iso[5] != ':' || iso[8] != '.') return false;
  int h = Digits(iso, 0, 2), m = Digits(iso, 3, 2), s = Digits(iso, 6, 2), c = Digits(iso, 9, 2);
  // Hundredths need only be digits, since two digits cannot pass 99.
  if (h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59 || c < 0) return false;
  f[0] = uint8_t(c);
  f[1] = uint8_t(s);
  f[2] = uint8_t(m);
  f[3] = uint8_t(h);
  return true;
}

}  // namespace vrk
