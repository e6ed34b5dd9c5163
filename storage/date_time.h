// DATE and TIME fields and their numbers.
//
// A DATE field is 4 bytes: day, month, year (16-bit little-endian); all zero
// means no date. Its number is the day count in which 28 December 1800 is 0;
// only 1 January 1801 (4) to 31 December 9999 (2994626) are dates, anything
// else converts to 0.
// A TIME field is 4 bytes: hundredths, seconds, minutes, hours; all zero means
// no time. Its number is hundredths since midnight plus one (1 to 8640000);
// midnight itself therefore shares the all-zero form with "no time".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vrk {

inline constexpr int32_t kFirstDay = 4;          // 1 January 1801
inline constexpr int32_t kLastDay = 2994626;     // 31 December 9999
inline constexpr int32_t kLastTime = 8640000;    // 23:59:59.99

struct CivilDate {
  int year;
  int month;
  int day;
};

// Day number of a calendar date; month and day outside their ranges carry
// over into the next month or year. 0 when the result is outside the range.
int32_t DayNumber(int year, int month, int day);
// Calendar date of a day number, or nothing outside 4..2994626.
std::optional<CivilDate> DateOfDay(int32_t day);

// Day numbers on the same scale for every date a DATE field can hold, years
// 1 to 9999 (-657432 to 2994626): days before 28 December 1800 count below
// zero. For work on the dates as they stand in the fields, where the numbers
// above would take a date before 1801 for no date.
inline constexpr int32_t kFirstFieldDay = -657432;  // 1 January of the year 1
// The field's date as such a number (day and month out of range carry over,
// as in DayNumber); nothing for no date or outside the years 1 to 9999.
std::optional<int32_t> FieldDay(const uint8_t field[4]);
// The date of such a number into the field; no date for nothing or outside
// the range.
void FieldDayToDateField(std::optional<int32_t> day, uint8_t field[4]);

// Today's date (local time) as a day number.
int32_t TodayDayNumber();

int32_t DateFieldToDay(const uint8_t field[4]);
void DayToDateField(int32_t day, uint8_t field[4]);

int32_t TimeFieldToNumber(const uint8_t field[4]);
void NumberToTimeField(int32_t number, uint8_t field[4]);

// "YYYY-MM-DD" of a DATE field that holds a valid calendar date (year 1 to
// 9999); nothing for no date or for bytes that are not a date.
std::optional<std::string> DateFieldIso(const uint8_t field[4]);
bool DateFieldFromIso(std::string_view iso, uint8_t field[4]);
// "HH:MM:SS.cc" of a valid TIME field; nothing otherwise.
std::optional<std::string> TimeFieldIso(const uint8_t field[4]);
bool TimeFieldFromIso(std::string_view iso, uint8_t field[4]);

}  // namespace vrk
