// The window layer without a display: time picture, window state and events,
// the standard windows as data, and the scripted backend.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "tests/ui/converter_procedure.h"
#include "ui/backend.h"
#include "ui/scripted_backend.h"
#include "ui/standard_windows.h"
#include "ui/window.h"

namespace vrk::ui {
namespace {

using testing::KeyFileQuestion;
using testing::RunConverterShape;

// Each case expects a value v to be shown as the time of day of v minus one hundredth, and values
// of 0 or below to be shown blank. For example, 4523456 − 1 = 4523455 hundredths = 45234 s; 45234
// − 43200 = 2034 s; 2034 = 33 min 54 s, so "12:33:54". Likewise 8640001 − 1 is exactly 24 h, which
// wraps to "00:00:00".
TEST(TimePictureT4, ShowsTimeOfDayOfValueMinusOneHundredth) {
  struct Case {
    long value;
    const char* shown;
  } cases[] = {
      {-100, ""},          {0, ""},
      {1, "00:00:00"},     {100, "00:00:00"},     {101, "00:00:01"},
      {6000, "00:00:59"},  {6001, "00:01:00"},    {360001, "01:00:00"},
      {4523456, "12:33:54"},
      {8640000, "23:59:59"},  // the last hundredth of the day
      {8640001, "00:00:00"},  // past midnight the clock starts again
  };
  // Streaming the value into the failure message identifies which case failed, since the loop
  // would otherwise report every case alike.
  for (const Case& c : cases) {
    EXPECT_EQ(FormatTimeT4(c.value), c.shown) << "value " << c.value;
  }
}

// A string control with the T4 picture shows blank before any value is set, and shows blank again
// when set to 0, as the picture rule above requires.
TEST(TimePictureT4, StringControlShowsItsValueThroughThePicture) {
  ScriptedBackend ui;
  auto w = ui.Open(Vrkcv002Window());
  EXPECT_EQ(w->Shown("?T4"), "");
  w->SetValue("?T4", 6000);
  EXPECT_EQ(w->Shown("?T4"), "00:00:59");
  w->SetValue("?T8", 0);
  EXPECT_EQ(w->Shown("?T8"), "");
}

// ---------------------------------------------------------------- window state

TEST(WindowState, ValuesAreKeptAsTheControlsShowThem) {
  // A hand-built spec gives one control of each kind, so clamping, cutting and line-end rules can
  // be checked without a standard window.
  ScriptedBackend ui;
  auto w = ui.Open(WindowSpec("W", "c", 100, 50,
                              {
                                  Progress("?P", {}, 10, 20),
                                  String("?S", {}, Picture::kText, 5),
                                  String("?N", {}, Picture::kNumber, 6),
                                  Text("?L", {}),
                              }));
  // The progress range is 10..20: it starts at 10, 35 is clamped to 20 and −3 to 10, so the stored
  // value never leaves the range.
  EXPECT_EQ(w->Control("?P").value, 10) << "a progress bar starts at its low end";
  w->SetValue("?P", 35);
  EXPECT_EQ(w->Control("?P").value, 20) << "and stays within its range";
  w->SetValue("?P", -3);
  EXPECT_EQ(w->Control("?P").value, 10);
  // The Cyrillic text is 11 characters but 20 bytes in UTF-8. A width of 5 keeps 5 whole
  // characters, which is 10 bytes, so no multibyte character is split.
  w->SetText("?S", "Привет, мир");
  EXPECT_EQ(w->Shown("?S"), "Приве") << "a text picture cuts characters, not bytes";
  // A number control shows "0" before any value is given, unlike the T4 picture, which shows blank
  // for 0.
  EXPECT_EQ(w->Shown("?N"), "0");
  w->SetValue("?N", 123456);
  EXPECT_EQ(w->Shown("?N"), "123456");
  // CRLF, a lone CR and a lone LF are each turned into one "\n", so the shown text has one break
  // per source line end.
  w->SetText("?L", "one\r\ntwo\rthree\n");
  EXPECT_EQ(w->Shown("?L"), "one\ntwo\nthree\n") << "every line end is one line break";
  w->SetCaption("Ремонт AA15");
  EXPECT_EQ(w->caption(), "Ремонт AA15");
  // Disabling and hiding change only the enabled and visible flags that Control() reports; they do
  // not change the value.
  w->Disable("?S");
  w->SetVisible("?P", false);
  EXPECT_FALSE(w->Control("?S").enabled);
  EXPECT_FALSE(w->Control("?P").visible);
}

// The converter window has no "?PR2", and "BOK" lacks the "?" of its real name, so both lookups
// must throw invalid_argument rather than act on a wrong control.
TEST(WindowState, UnknownControlIsAProgrammingError) {
  ScriptedBackend ui;
  auto w = ui.Open(Vrkcv002Window());
  EXPECT_THROW(w->SetValue("?PR2", 1), std::invalid_argument);
  EXPECT_THROW(w->Control("BOK"), std::invalid_argument);
}

// The opened event is queued before anything the test posts. The second timer post is merged into
// the pending tick, so four reads yield exactly opened, accepted, timer, accepted.
TEST(WindowEvents, OpenedComesFirstThenPostedEventsInOrder) {
  ScriptedBackend ui;
  auto w = ui.Open(Vrkcv002Window());
  w->Post(EventKind::kAccepted, "?BOK");
  w->Post(EventKind::kTimer);
  w->Post(EventKind::kTimer);  // a tick not yet taken is not doubled
  w->Post(EventKind::kAccepted, "?BOK");
  std::vector<std::string> seen;
  // Exactly four reads are taken; a fifth would reach beyond the merged queue.
  for (int i = 0; i < 4; ++i) {
    Event e = w->NextEvent();
    seen.push_back(std::string(testing::EventName(e.kind)) + e.control);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"opened", "accepted?BOK", "timer", "accepted?BOK"}));
}

// Setting the timer to 0 removes a tick that is already pending. PumpOneTick then takes events
// that arrive meanwhile without delivering them, and it leaves the timer stopped.
TEST(WindowEvents, StoppingTheTimerDropsItsTickAndPumpTakesOneTick) {
  ScriptedBackend ui;
  auto w = ui.Open(Vrkcv002Window());
  // The opened event is taken first, so that HasEvent below reflects only what the test posts.
  ASSERT_EQ(w->NextEvent().kind, EventKind::kOpened);
  w->SetTimer(5);
  w->Post(EventKind::kTimer);
  w->SetTimer(0);
  EXPECT_FALSE(w->HasEvent());

  // Events that arrive while the window pumps get no handling of their own.
  w->Post(EventKind::kAccepted, "?BOK");
  w->PumpOneTick();
  EXPECT_FALSE(w->HasEvent());
  EXPECT_EQ(w->timer(), 0);
}

// After Close the window reports closed, delivers CloseRequested once and ignores further posts.
// The backend keeps a snapshot of the closed window whose text still has its CRLF normalized.
TEST(WindowEvents, ClosedWindowGivesCloseRequestedAndIgnoresChanges) {
  ScriptedBackend ui;
  auto w = ui.Open(Vrkcv002Window());
  w->SetText("?SS", "x\r\n");
  w->Close();
  EXPECT_TRUE(w->closed());
  EXPECT_EQ(w->NextEvent().kind, EventKind::kCloseRequested);
  w->Post(EventKind::kAccepted, "?BOK");
  EXPECT_FALSE(w->HasEvent());
  ASSERT_EQ(ui.closed_windows().size(), 1u);
  EXPECT_EQ(ui.closed_windows()[0].Shown("?SS"), "x\n");
}

// A backend that cannot show a window (no desktop to show it on).
class NoWindowsBackend final : public Backend {
 public:
  void Message(std::string_view, std::string_view, MessageKind) override {}
  std::optional<std::string> OpenFile(const FileRequest&) override { return std::nullopt; }
  void SetBusy(bool) override {}
  std::string_view name() const override { return "none"; }

 protected:
  // Making the peer always fails, so Open cannot finish building a window and must pass the
  // exception to its caller.
  std::unique_ptr<WindowPeer> MakePeer(Window&) override { throw std::runtime_error("no window can be made"); }
};

// Open is expected to throw rather than return a window with no peer behind it.
TEST(WindowEvents, AWindowTheBackendCannotShowIsReportedNotLeftHalfMade) {
  NoWindowsBackend ui;
  EXPECT_THROW(ui.Open(Vrkcv002Window()), std::runtime_error);
}

// ---------------------------------------------------------------- standard windows

struct ExpectedControl {
  const char* name;
  ControlKind kind;
  Rect at;
  bool bold;
};

// The comparison is by index, so the expected list must follow the spec's control order exactly.
// The size is asserted first so the loop never indexes past either vector.
void ExpectControls(const WindowSpec& spec, const std::vector<ExpectedControl>& expected) {
  // ASSERT in a void helper returns only from the helper; the calling test goes on, but the
  // mismatch is still recorded as a failure.
  ASSERT_EQ(spec.controls.size(), expected.size()) << spec.name;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const ControlSpec& c = spec.controls[i];
    const ExpectedControl& e = expected[i];
    EXPECT_EQ(c.name, e.name) << spec.name << " control " << i;
    EXPECT_EQ(c.kind, e.kind) << e.name;
    EXPECT_EQ(c.at.x, e.at.x) << e.name;
    EXPECT_EQ(c.at.y, e.at.y) << e.name;
    EXPECT_EQ(c.at.width, e.at.width) << e.name;
    EXPECT_EQ(c.at.height, e.at.height) << e.name;
    EXPECT_EQ(c.bold, e.bold) << e.name;
  }
}

// Every number of the converter window's layout is pinned down: caption, font, size, and each
// control's kind, rectangle and boldness.
TEST(StandardWindows, ConverterWindow) {
  WindowSpec w = Vrkcv002Window();
  EXPECT_EQ(w.caption, "Конвертор VRKCV-1.91 (АИС ВРК)");
  EXPECT_EQ(w.font.name, "MS Sans Serif");
  EXPECT_EQ(w.font.points, 8);
  EXPECT_EQ(w.font.charset, kCyrillicCharset);
  EXPECT_EQ(w.width, 423);
  EXPECT_EQ(w.height, 321);
  using K = ControlKind;
  // The list order is the spec's order, which the index-based checks that follow rely on.
  ExpectControls(w, {
                        {"?BOK", K::kButton, {189, 305, 45, 12}, true},
                        {"?T8", K::kString, {53, 306, 45, 10}, true},
                        {"?T4", K::kString, {1, 306, 45, 10}, true},
                        {"?PR1", K::kProgress, {1, 294, 419, 8}, false},
                        {"?SS", K::kText, {1, 1, 421, 290}, false},
                    });
  // Index 0 is ?BOK, 1 and 2 the two time strings, 3 the progress bar with range 0..100, and 4 the
  // log text with its own font.
  EXPECT_EQ(w.controls[0].text, "Ok");
  EXPECT_EQ(w.controls[1].picture, Picture::kTimeT4);
  EXPECT_EQ(w.controls[2].picture, Picture::kTimeT4);
  EXPECT_EQ(w.controls[3].low, 0);
  EXPECT_EQ(w.controls[3].high, 100);
  ASSERT_TRUE(w.controls[4].font.has_value());
  EXPECT_EQ(w.controls[4].font->name, "Courier New");
  EXPECT_EQ(w.controls[4].font->charset, kCyrillicCharset);
}

// The progress window is modal and keeps its indicator labels. The warning window holds eleven
// controls in a fixed order, with its message lines and info placed under their tabs.
TEST(StandardWindows, ProgressAndWarningWindowsHoldTheirControlsInOrder) {
  WindowSpec progress = Std4013Window();
  EXPECT_EQ(progress.caption, "Выполнение...");
  EXPECT_TRUE(progress.modal);
  std::vector<std::string> names;
  for (const ControlSpec& c : progress.controls) names.push_back(c.name);
  EXPECT_EQ(names, (std::vector<std::string>{"?IND2", "?IND1", "?PR1"}));
  EXPECT_EQ(progress.controls[0].width, 6);
  EXPECT_EQ(progress.controls[1].width, 6);
  EXPECT_EQ(progress.controls[0].label, "Записано");
  EXPECT_EQ(progress.controls[1].label, "Прочитано");

  WindowSpec warning = Stdf001Window();
  EXPECT_EQ(warning.caption, "Caption");
  EXPECT_EQ(warning.font.name, "MS Sans Serif");
  names.clear();
  for (const ControlSpec& c : warning.controls) names.push_back(c.name);
  EXPECT_EQ(names, (std::vector<std::string>{"?SHEET1", "?TAB1", "?M1", "?TAB2", "?M2", "?M3",
                                             "?SID", "?B1", "?B2", "?B3", "?INFO"}));
  EXPECT_EQ(warning.controls[1].text, "Основная");
  EXPECT_EQ(warning.controls[3].text, "Дополнительная");
  EXPECT_EQ(warning.controls[6].label, "Номер ошибки");
  // ?M1 (index 2) and ?INFO (index 10) belong to ?TAB1, and ?M3 (index 5) to ?TAB2.
  EXPECT_EQ(warning.controls[2].parent, "?TAB1");
  EXPECT_EQ(warning.controls[5].parent, "?TAB2");
  EXPECT_EQ(warning.controls[10].parent, "?TAB1");
}

// ShowWarning returns the slots it filled: one button goes to the middle slot ?B2, two buttons go
// to the outer slots ?B1 and ?B3, and three fill all slots in order. The unused slots are hidden.
TEST(StandardWindows, WarningButtonsTakeTheirPlacesAndTheRestAreHidden) {
  struct Case {
    std::vector<Choice> buttons;
    std::vector<std::string_view> places;
  } cases[] = {
      {{}, {}},
      {{kOk}, {"?B2"}},
      {{kYes, kNo}, {"?B1", "?B3"}},
      {{kRetry, kOk, kCancel}, {"?B1", "?B2", "?B3"}},
  };
  // One backend serves all cases, but each case opens a fresh window, so no visibility state
  // carries over from the previous case.
  ScriptedBackend ui;
  for (const Case& c : cases) {
    Warning warning("Ошибка создания файла",
                    {"Ошибка: (Нет доступа (5))", "при создании X", "Нажмите OK"}, 4, c.buttons);
    auto w = ui.Open(Stdf001Window());
    EXPECT_EQ(ShowWarning(*w, warning), c.places);
    EXPECT_EQ(w->caption(), "Ошибка создания файла");
    EXPECT_EQ(w->Shown("?M1"), "Ошибка: (Нет доступа (5))");
    EXPECT_EQ(w->Shown("?M2"), "при создании X");
    EXPECT_EQ(w->Shown("?M3"), "Нажмите OK");
    // The warning's number (4 here) is shown as text in ?SID.
    EXPECT_EQ(w->Shown("?SID"), "4");
    // For each slot, visibility must match whether it appears in the returned places. A used slot
    // shows the caption of the button at the same position in the list.
    for (std::string_view place : {"?B1", "?B2", "?B3"}) {
      auto at = std::find(c.places.begin(), c.places.end(), place);
      bool used = at != c.places.end();
      EXPECT_EQ(w->Control(place).visible, used) << place << " of " << c.buttons.size();
      if (used) {
        EXPECT_EQ(w->Shown(place), c.buttons[at - c.places.begin()].caption);
      }
    }
  }
}

// ---------------------------------------------------------------- scripted backend

TEST(ScriptedBackend, AnswersWarningsFromTheScriptThenWithTheSafeAnswer) {
  // A queued answer is used first. Once the script is used up, the safe answer is returned: No for
  // the yes/no key-file question and Ok for an Ok-only warning. When neither of those buttons
  // exists, the result is 0.
  ScriptedBackend ui;
  ui.AnswerWarning(kYes.value);
  EXPECT_EQ(ui.Warn(KeyFileQuestion()), kYes.value);
  EXPECT_EQ(ui.Warn(KeyFileQuestion()), kNo.value) << "script used up: the safe answer";
  Warning only_ok("Ошибка при доступе к файлу", {}, 30, {kOk});
  EXPECT_EQ(ui.Warn(only_ok), kOk.value);
  Warning two("T", {}, 7, {kRetry, kCancel});
  EXPECT_EQ(ui.Warn(two), 0) << "no safe button: as if closed without one";

  // Every Warn call is kept, scripted or not, and each transcript line has the form "warning
  // <number> <caption> -> <answer>".
  ASSERT_EQ(ui.warnings().size(), 4u);
  EXPECT_EQ(ui.warnings()[0].lines[0], "Неправильный ключевой файл LPU_MT.TPS!AA15");
  EXPECT_EQ(ui.transcript(),
            (std::vector<std::string>{"warning 2 Файл неправильной структуры -> 2",
                                      "warning 2 Файл неправильной структуры -> 4",
                                      "warning 30 Ошибка при доступе к файлу -> 1",
                                      "warning 7 T -> 0"}));
}

// One queued path answers the first file request, and the second request gets nullopt, which the
// transcript records as "cancel". BusyCursor turns busy on for its scope and off when it ends.
TEST(ScriptedBackend, RecordsMessagesFilesAndTheWaitCursor) {
  ScriptedBackend ui;
  ui.AnswerFile("/data/BASE_MT.TPS");
  FileRequest request("Наидите справочники BASE_MT.TPS", {{"TPS", "BASE_MT.TPS"}}, true);
  EXPECT_EQ(ui.OpenFile(request), "/data/BASE_MT.TPS");
  EXPECT_EQ(ui.OpenFile(request), std::nullopt);
  {
    BusyCursor busy(ui);
    EXPECT_TRUE(ui.busy());
  }
  EXPECT_FALSE(ui.busy());
  // A message with an empty caption is recorded as "message : <text>", so the caption position
  // stays empty.
  ui.Message("Error: File Not Found", "");
  EXPECT_EQ(ui.messages(), std::vector<std::string>{"Error: File Not Found"});
  EXPECT_EQ(ui.transcript(),
            (std::vector<std::string>{
                "file Наидите справочники BASE_MT.TPS -> /data/BASE_MT.TPS",
                "file Наидите справочники BASE_MT.TPS -> cancel", "busy on", "busy off",
                "message : Error: File Not Found"}));
}

// Operator actions are queued before the window exists and are used in order as NextEvent is
// called. A scripted press on a disabled button is refused and the next step is taken instead.
TEST(ScriptedBackend, OperatorActionsComeFromTheScript) {
  ScriptedBackend ui;
  ui.Press("?BOK");  // disabled when asked: refused
  ui.CloseByFrame();
  auto w = ui.Open(Vrkcv002Window());
  ASSERT_EQ(w->NextEvent().kind, EventKind::kOpened);
  w->Disable("?BOK");
  EXPECT_EQ(w->NextEvent().kind, EventKind::kCloseRequested);
  w->Enable("?BOK");
  // With the script used up, NextEvent presses the enabled button; once that button is hidden
  // there is nothing to press, so a close is requested.
  EXPECT_TRUE(w->NextEvent().Accepted("?BOK")) << "script used up: the enabled button";
  w->SetVisible("?BOK", false);
  EXPECT_EQ(w->NextEvent().kind, EventKind::kCloseRequested) << "nothing to press";
  w->Close();
  EXPECT_EQ(ui.transcript(),
            (std::vector<std::string>{"open VRKCV002: Конвертор VRKCV-1.91 (АИС ВРК)",
                                      "refused ?BOK", "close VRKCV002 by frame", "press ?BOK",
                                      "close VRKCV002 by frame", "closed VRKCV002"}));
}

// This window has no button and the script is empty. The handler returns true for every event, so
// a real loop would never end; the backend is expected to throw runtime_error instead.
TEST(ScriptedBackend, AProcedureThatWaitsForeverIsStopped) {
  ScriptedBackend ui;
  auto w = ui.Open(Std4013Window());  // no button to press
  EXPECT_THROW(w->RunLoop([](const Event&) { return true; }), std::runtime_error);
}

// The converter procedure is run with 2500 as its count. The snapshot taken at close keeps the
// final log, both time strings and the progress bar at 100.
TEST(ScriptedBackend, RecordsTheConverterWindowAsItWasShown) {
  ScriptedBackend ui;
  testing::ProcedureRun run = RunConverterShape(ui, 2500);
  EXPECT_EQ(run.events, (std::vector<std::string>{"opened", "accepted ?BOK", "accepted ?BOK"}));
  EXPECT_EQ(run.runs, 1);
  EXPECT_FALSE(run.button_enabled_during_run);
  ASSERT_EQ(ui.closed_windows().size(), 1u);
  const ScriptedBackend::ShownWindow& shown = ui.closed_windows()[0];
  EXPECT_EQ(shown.caption, "Конвертор VRKCV-1.91 (АИС ВРК)");
  EXPECT_EQ(shown.Shown("?SS"),
            "LPU_MT.TPS!AA1  Зп: 2500\nLPU_MT.TPS!AA2  Зп: 2500\n  Время=00:00:02\n");
  EXPECT_EQ(shown.Shown("?T8"), "00:00:02");
  EXPECT_EQ(shown.Shown("?T4"), "00:00:25");
  EXPECT_EQ(shown.Shown("?PR1"), "100");
  EXPECT_EQ(ui.transcript(),
            (std::vector<std::string>{"open VRKCV002: Конвертор VRKCV-1.91 (АИС ВРК)",
                                      "press ?BOK", "closed VRKCV002"}));
}

}  // namespace
}  // namespace vrk::ui
