/*
 * Builds the windows of the programs as `WindowSpec` data, with coordinates in dialog units, and
 * fills an open warning window with a warning. `MainWindow` marks a window as showing the whole
 * run's progress, which a backend turns into an extra line of run progress. `Std4013Window` and
 * `Stdf001Window` are modal, so they open as dialogs of the window open before them. In
 * `Stdf001Window`, a sheet and each tab come before the controls placed on them.
 */
#include "ui/standard_windows.h"

#include <algorithm>
#include <array>

namespace vrk::ui {

namespace {

// The three button places, left to right. `ShowWarning` uses index 1, the middle place, for a
// single button.
constexpr std::array<std::string_view, 3> kButtonPlaces = {"?B1", "?B2", "?B3"};

// The labels of the time fields: the time of the table at hand, and of the
// run so far.
constexpr const char* kTableTime = "таблица";
constexpr const char* kRunTime = "прогон";

// A program's main window, which shows the whole run's progress too.
WindowSpec MainWindow(WindowSpec w) {
  // With `shows_run` set, the Win32 peer builds the run line (`MakeRunLine`) under the controls
  // and grows the window to hold it.
  w.shows_run = true;
  return w;
}

}  // namespace

WindowSpec Vrkcv002Window() {
  // The log `?SS` fills the top and the progress bar lies under it. The two time fields and the Ok
  // button share the bottom row.
  return MainWindow(WindowSpec("VRKCV002", "Конвертор VRKCV-1.91 (АИС ВРК)", 423, 321,
                    {
                        Button("?BOK", "Ok", {189, 305, 45, 12}).Bold().Default(),
                        String("?T8", {53, 306, 45, 10}, Picture::kTimeT4).Bold().Labelled(kRunTime),
                        String("?T4", {1, 306, 45, 10}, Picture::kTimeT4).Bold().Labelled(kTableTime),
                        Progress("?PR1", {1, 294, 419, 8}, 0, 100),
                        Text("?SS", {1, 1, 421, 290}).WithFont(Font("Courier New", 8)),
                    },
                    Font("MS Sans Serif", 8)));
}

// `?T` has width and height 0, so it takes its natural size: at least that of a time. `?BOK`
// starts hidden until the steps are done.
WindowSpec Stepcvt15Window() {
  // The second letter of the caption is the Latin o.
  return MainWindow(WindowSpec("STEPCVT", "Кoнвертор. Базы ЛПУ и регион V.1.5 -> V.1.6", 235, 244,
                    {
                        String("?SS", {9, 4, 217, 10}, Picture::kText, 200).Bold(),
                        Progress("?PR1", {10, 18, 215, 8}, 0, 100),
                        Text("?S1", {10, 31, 215, 194}),
                        String("?T", {10, 230, 0, 0}, Picture::kTimeT4).Labelled(kRunTime),
                        Button("?BOK", "Ok", {95, 228, 45, 14}).Default().Hidden(),
                    },
                    Font("MS Sans Serif", 8)));
}

namespace {

// The shared layout of stepcvt16 and stepcvt172; only the caption differs between them.
WindowSpec StepWindow(std::string caption) {
  return MainWindow(WindowSpec("STEPCVT", std::move(caption), 423, 263,
                    {
                        String("?T4", {1, 250, 45, 10}, Picture::kTimeT4).Bold().Labelled(kTableTime),
                        Progress("?PR1", {1, 238, 419, 8}, 0, 100),
                        Text("?SS", {1, 1, 421, 216}),
                        Button("?BOK", "Ok", {189, 249, 45, 12}).Bold().Default().Hidden(),
                    },
                    Font("MS Sans Serif", 8)));
}

}  // namespace

// Two blanks before "->" and before "в", as the captions have always read.
WindowSpec Stepcvt16Window() { return StepWindow("База ЛПУ. Конвертор 1.6  -> 1.7"); }
WindowSpec Stepcvt172Window() { return StepWindow("Конвертор 1.72  в 1.81"); }

WindowSpec Std4013Window() {
  WindowSpec w("STD4013", "Выполнение...", 160, 46,
               {
                   String("?IND2", {8, 4, 144, 10}, Picture::kNumber, 6).Labelled("Записано"),
                   String("?IND1", {8, 16, 144, 10}, Picture::kNumber, 6).Labelled("Прочитано"),
                   Progress("?PR1", {8, 30, 144, 10}, 0, 100),
               },
               Font("MS Sans Serif", 8));
  // Being modal, the window is centred over the window open before it, and that window is disabled
  // while this one is open.
  w.modal = true;
  return w;
}

WindowSpec ConvertProgressWindow() {
  return MainWindow(WindowSpec("PROGRESS", "Converting File", 107, 33,
                    {
                        Prompt("?PROMPT", "Converting Record #:", {2, 14, 72, 10}),
                        String("?COUNT", {74, 12, 24, 12}, Picture::kNumber, 8),
                    },
                    Font("MS Sans Serif", 8)));
}

WindowSpec Stdf001Window() {
  // The order matters: `?SHEET1` precedes its tabs, and each tab precedes the controls placed `On`
  // it. This is because a control's parent is found among the controls already made. The buttons
  // have empty captions because `ShowWarning` fills them.
  WindowSpec w("STDF001", "Caption", 260, 120,
               {
                   Sheet("?SHEET1", {4, 4, 252, 88}),
                   Tab("?TAB1", "Основная", "?SHEET1"),
                   String("?M1", {6, 6, 236, 24}).On("?TAB1"),
                   Tab("?TAB2", "Дополнительная", "?SHEET1"),
                   String("?M2", {6, 6, 236, 24}).On("?TAB2"),
                   String("?M3", {6, 32, 236, 24}).On("?TAB2"),
                   String("?SID", {6, 60, 160, 10}, Picture::kNumber)
                       .Labelled("Номер ошибки")
                       .On("?TAB2"),
                   Button("?B1", "", {60, 98, 45, 14}),
                   Button("?B2", "", {107, 98, 45, 14}),
                   Button("?B3", "", {154, 98, 45, 14}),
                   String("?INFO", {6, 32, 236, 32}).On("?TAB1"),
               },
               Font("MS Sans Serif", 8));
  w.modal = true;
  return w;
}

std::vector<std::string_view> ShowWarning(Window& window, const Warning& warning) {
  std::vector<std::string_view> places;
  // A warning with more than three buttons is capped at three places. For example, five buttons
  // give all three places, and only the first three captions are used. Two buttons take `?B1` and
  // `?B3`, leaving the middle place empty.
  switch (std::min<std::size_t>(warning.buttons.size(), kButtonPlaces.size())) {
    case 0: break;
    case 1: places = {kButtonPlaces[1]}; break;
    case 2: places = {kButtonPlaces[0], kButtonPlaces[2]}; break;
    default: places.assign(kButtonPlaces.begin(), kButtonPlaces.end()); break;
  }
  window.SetCaption(warning.title);
  // The first line goes to `?M1` on the first tab; the second and third go to `?M2` and `?M3` on
  // the second tab.
  window.SetText("?M1", warning.lines[0]);
  window.SetText("?INFO", warning.explanation);
  window.SetText("?M2", warning.lines[1]);
  window.SetText("?M3", warning.lines[2]);
  window.SetValue("?SID", warning.code);
  // All three places are hidden first, so places shown for an earlier warning in the same window
  // do not stay visible.
  for (std::string_view place : kButtonPlaces) window.SetVisible(place, false);
  for (std::size_t i = 0; i < places.size(); ++i) {
    window.SetText(places[i], warning.buttons[i].caption);
    window.SetVisible(places[i], true);
  }
  // Element i is the place of button i, which lets the caller map a pressed place back to the
  // warning's button index.
  return places;
}

}  // namespace vrk::ui
