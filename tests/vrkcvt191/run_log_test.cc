// The log lines of a run: fixed columns, the time picture, the error texts.
#include <gtest/gtest.h>

#include "storage/error.h"
#include "storage/text1251.h"
#include "support/run_time_texts.h"
#include "support/clock.h"
#include "vrkcvt191/run_state.h"

namespace vrk::converter {
namespace {

std::string Utf8(const std::string& cp1251) { return ToUtf8(cp1251); }

// A log line from its columns, each given in UTF-8 and padded in characters.
std::string Line(const char* name, const char* rest, size_t rest_width = 0) {
  // Both columns are converted to cp1251 before padding, so widths count characters, not UTF-8
  // bytes. The rest is padded only when rest_width is nonzero.
  std::string line = Column(FromUtf8(name), kNameColumn) + FromUtf8(rest);
  if (rest_width) line = Column(FromUtf8(name), kNameColumn) + Column(FromUtf8(rest), rest_width);
  return ToUtf8(line) + "\r\n";
}

TEST(RunLog, TimePictureT4) {
  struct Case {
    int32_t value;
    const char* shown;
  } cases[] = {{0, ""}, {-5, ""}, {1, "00:00:00"}, {101, "00:00:01"}, {6000, "00:00:59"},
               {6001, "00:01:00"}, {8640000, "23:59:59"}, {360001, "01:00:00"}};
  for (const Case& c : cases) EXPECT_EQ(FormatT4(c.value), c.shown) << c.value;
}

TEST(RunLog, TableTimeOverMidnightCountsOn) {
  EXPECT_EQ(support::Elapsed(100, 600), 500);
  // The start is 99 hundredths before midnight and the end 201 after, so 99 + 201 gives 300.
  EXPECT_EQ(support::Elapsed(support::kHundredthsPerDay - 99, 201), 300);
}

TEST(RunLog, CountLineHasItsColumnsAndAddsTheTime) {
  RunState run;
  run.TNAME = "AA15";
  run.T4 = 12345;
  run.T8 = 100;
  // 12345 hundredths show as 00:02:03, and T4 is added to T8: 100 + 12345 gives 12445.
  run.LogCount(123);
  EXPECT_EQ(Utf8(run.SS), "AA15                            Зп: 123         Время=00:02:03\r\n");
  EXPECT_EQ(run.T8, 12445);
  run.TNAME = FromUtf8("суммарная наработка для AA15 и ещё");
  run.T4 = 0;
  // The long name is cut to the column width and the count to eight digits (123456789 shows as
  // 12345678). A T4 of zero leaves the time blank.
  run.LogCount(123456789);
  EXPECT_EQ(Utf8(run.SS.substr(run.SS.find("\r\n") + 2)),
            "суммарная наработка для AA15 и  Зп: 12345678    Время=\r\n");
}

TEST(RunLog, ErrorLinesByCode) {
  support::InstallRussianTexts();
  struct Case {
    int code;
    const char* text;  // null: no line
  } cases[] = {
      {kFileNotFound, " Не вижу файл !"},
      {kPathNotFound, " Не вижу файл !"},
      {kInvalidRecordDeclaration, " Не та версия !"},
      {kAccessDenied, " 5 Нет доступа"},
      {kDuplicateKey, nullptr},
  };
  for (const Case& c : cases) {
    RunState run;
    run.TNAME = "AA10";
    // LogError reads the error that SetError recorded. A duplicate key writes no line but still
    // counts as a failure.
    SetError(c.code);
    run.LogError();
    EXPECT_EQ(Utf8(run.SS), c.text ? Line("AA10", c.text, kErrorColumn) : "") << c.code;
    EXPECT_EQ(run.failures, 1) << "every error counts, a refused duplicate too";
  }
  // The texts are reset so that later tests do not run with the Russian ones.
  ResetErrorTexts();
}

TEST(RunLog, CopiedLine) {
  RunState run;
  run.TNAME = "AA_RO1LIZ";
  run.LogCopied();
  EXPECT_EQ(Utf8(run.SS), "AA_RO1LIZ                      Скопирован \r\n");
}

}  // namespace
}  // namespace vrk::converter
