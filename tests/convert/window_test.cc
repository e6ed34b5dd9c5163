// convert's window and message boxes, seen through the scripted backend.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "convert/convert.h"
#include "tests/temp_dir.h"
#include "tools/vrkdb/sample_set.h"
#include "ui/scripted_backend.h"

namespace vrk::testing {
namespace {

// Runs convert in `dir` on the scripted backend.
convert::ExitStatus RunIn(const TempDir& dir, ui::ScriptedBackend& ui) {
  // Saves the working directory because Convert is run with the temp dir as the current path and
  // finds its files there. Restoring it afterwards keeps later tests in the same binary out of a
  // directory that TempDir removes.
  std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  convert::ExitStatus status = convert::Convert(ui);
  std::filesystem::current_path(before);
  return status;
}

TEST(ConvertWindowTest, TheProgressWindowCountsTheRecordsAndAFailureEndsInAMessageBox) {
  TempDir dir;
  tool::SampleOptions options;
  options.version = tool::kF121OldSample;
  tool::SampleReport report;
  std::string error;
  // The old-version F121 sample set is what drives convert into its failure path; a failed build
  // stops the test and prints the reason from error.
  ASSERT_TRUE(tool::MakeSampleSet(dir.path().string(), options, &report, &error)) << error;
  ui::ScriptedBackend ui;
  // Convert reports kFailures here, yet still counts every record: exactly one PROGRESS window is
  // closed, ending at 46. A single message box then names the TMP table that was left with one
  // record.
  EXPECT_EQ(RunIn(dir, ui), convert::kFailures);
  ASSERT_EQ(ui.closed_windows().size(), 1u);
  const auto& window = ui.closed_windows()[0];
  EXPECT_EQ(window.name, "PROGRESS");
  EXPECT_EQ(window.caption, "Converting File");
  EXPECT_EQ(window.Shown("?PROMPT"), "Converting Record #:");
  EXPECT_EQ(window.Shown("?COUNT"), "46");
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_NE(ui.messages()[0].find("оставлена таблица TMP (записей: 1)"), std::string::npos) << ui.messages()[0];
}

TEST(ConvertWindowTest, WithoutTheFileOnlyTheMessageBox) {
  TempDir dir;
  ui::ScriptedBackend ui;
  // With no file in the empty directory, convert refuses before opening any window, so the only
  // output is the message box.
  EXPECT_EQ(RunIn(dir, ui), convert::kRefused);
  EXPECT_TRUE(ui.closed_windows().empty());
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0], "Error: File Not Found");
}

}  // namespace
}  // namespace vrk::testing
