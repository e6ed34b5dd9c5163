// The Qt backend, offscreen: the windows as widgets, dialog units in pixels,
// fonts, dialogs; and one window procedure run on every backend.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QFileDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>
#include <filesystem>
#include <sstream>

#include "tests/ui/converter_procedure.h"
#include "tests/temp_dir.h"
#include "ui/console_backend.h"
#include "ui/qt_backend.h"
#include "ui/scripted_backend.h"
#include "ui/standard_windows.h"

namespace vrk::ui {
namespace {

namespace fs = std::filesystem;
using testing::KeyFileQuestion;
using testing::ProcedureHooks;
using testing::ProcedureRun;
using testing::RunConverterShape;

// Window tests never show a window on a desktop, whatever runs them.
const bool kOffscreen = setenv("QT_QPA_PLATFORM", "offscreen", 1) == 0;

// Converts to UTF-8, so that widget texts compare with the UTF-8 literals and print readably when
// a check fails.
std::string S(const QString& s) { return s.toStdString(); }

// The visible top-level window of that name.
QWidget* TopLevel(const char* name) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->objectName() == QLatin1String(name) && w->isVisible()) return w;
  }
  return nullptr;
}

// The control's widget carries the control's name as its object name. findChild searches every
// level below the window. If the window is not open, the result is nullptr.
template <typename T = QWidget>
T* Child(const char* window, const char* control) {
  QWidget* form = TopLevel(window);
  return form == nullptr ? nullptr : form->findChild<T*>(QString::fromUtf8(control));
}

// Asks about the family that was actually resolved, not the one requested, so a fallback font is
// judged by its own coverage.
bool CoversCyrillic(const QFont& font) {
  return QFontDatabase::writingSystems(QFontInfo(font).family()).contains(QFontDatabase::Cyrillic);
}

// Dialog units of a font by their definition: a quarter of the average width
// of the Latin letters, an eighth of the height, rounded to whole pixels.
struct Units {
  // Rounding the average letter width to whole pixels before scaling means every control uses the
  // same unit width, so the tests and the backend agree pixel for pixel.
  explicit Units(const QFont& font) {
    QFontMetrics m(font);
    width = std::round(
        m.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 52.0);
    height = m.height();
  }
  // lround rounds halves away from zero. With an average width of 6 pixels, 423 units give 634.5,
  // which becomes 635.
  int X(int units) const { return int(std::lround(units * width / 4)); }
  int Y(int units) const { return int(std::lround(units * height / 8)); }
  QRect Of(const Rect& r) const { return QRect(X(r.x), Y(r.y), X(r.width), Y(r.height)); }
  double width, height;
};

// Each test gets its own Qt backend.
class QtWindow : public ::testing::Test {
 protected:
  std::unique_ptr<Backend> ui = MakeQtBackend();
};

TEST_F(QtWindow, ConverterWindowHasItsCaptionControlsAndDialogUnitSizes) {
  const WindowSpec spec = Vrkcv002Window();
  auto w = ui->Open(spec);
  QWidget* form = TopLevel("VRKCV002");
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(S(form->windowTitle()), "Конвертор VRKCV-1.91 (АИС ВРК)");

  std::vector<std::string> order;
  // children() keeps the creation order. The spec's controls come first, then the time labels,
  // then the run line.
  for (QObject* child : form->children()) {
    if (child->isWidgetType()) order.push_back(S(child->objectName()));
  }
  EXPECT_EQ(order, (std::vector<std::string>{"?BOK", "?T8", "?T4", "?PR1", "?SS", "?T8:label", "?T4:label", "run-progress"}));
  auto* ok = Child<QPushButton>("VRKCV002", "?BOK");
  auto* t8 = Child<QLabel>("VRKCV002", "?T8");
  auto* t4 = Child<QLabel>("VRKCV002", "?T4");
  auto* bar = Child<QProgressBar>("VRKCV002", "?PR1");
  auto* log = Child<QPlainTextEdit>("VRKCV002", "?SS");
  ASSERT_TRUE(ok && t8 && t4 && bar && log);
  EXPECT_EQ(S(ok->text()), "Ok");
  EXPECT_EQ(bar->minimum(), 0);
  EXPECT_EQ(bar->maximum(), 100);
  EXPECT_TRUE(log->isReadOnly());

  Units du(form->font());
  // The controls' area, and the whole run's line under it, which begins with
  // the labels of the time fields, each under its field.
  EXPECT_EQ(form->size(), QSize(du.X(423), du.Y(321) + du.Y(12)));
  // Each time label starts at its field's left edge and lies below the field.
  for (const char* field : {"?T4", "?T8"}) {
    auto* label = Child<QLabel>("VRKCV002", (std::string(field) + ":label").c_str());
    ASSERT_NE(label, nullptr) << field;
    QWidget* time = Child<QLabel>("VRKCV002", field);
    EXPECT_EQ(label->geometry().left(), time->geometry().left()) << field;
    EXPECT_GT(label->geometry().top(), time->geometry().bottom()) << field;
  }
  EXPECT_EQ(S(Child<QLabel>("VRKCV002", "?T4:label")->text()), "таблица");
  EXPECT_EQ(S(Child<QLabel>("VRKCV002", "?T8:label")->text()), "прогон");
  EXPECT_GT(Child<QLabel>("VRKCV002", "run-progress")->geometry().left(),
            Child<QLabel>("VRKCV002", "?T8:label")->geometry().right());
  // The expected texts match (value − 1) hundredths of a second: 1201 gives 00:00:12 here, and
  // 6000 gives 00:00:59 below.
  w->SetValue("?T4", 1201);
  w->PumpOneTick();
  EXPECT_EQ(S(t4->text()), "00:00:12") << "the field itself shows the time alone";
  // Every control sits at exactly its dialog-unit rectangle.
  for (const ControlSpec& c : spec.controls) {
    QWidget* widget = form->findChild<QWidget*>(QString::fromUtf8(c.name));
    EXPECT_EQ(widget->geometry(), du.Of(c.at)) << c.name;
  }
  // The layout holds together in pixels as it did in dialog units.
  EXPECT_LE(log->geometry().right(), form->width());
  EXPECT_LT(bar->geometry().bottom(), ok->geometry().top());
  EXPECT_LT(t4->geometry().right(), t8->geometry().left());

  // The requested fonts are absent here. These checks assert only the kind of fallback and its
  // Cyrillic coverage.
  EXPECT_FALSE(QFontInfo(form->font()).fixedPitch()) << "MS Sans Serif falls back to sans";
  EXPECT_TRUE(QFontInfo(log->font()).fixedPitch()) << "Courier New falls back to monospace";
  EXPECT_TRUE(CoversCyrillic(form->font()));
  EXPECT_TRUE(CoversCyrillic(log->font()));
  EXPECT_TRUE(ok->font().bold());
  EXPECT_TRUE(t8->font().bold());
  EXPECT_TRUE(t4->font().bold());
  EXPECT_FALSE(log->font().bold());
}

TEST_F(QtWindow, StepConverterWindowsHaveTheirCaptionsControlsAndAHiddenOkButton) {
  // run_lines: a window narrower than the run text puts the run line under the labels, which costs
  // one more 10-unit line. Each window also gets 2 units of margin.
  struct Case {
    WindowSpec spec;
    const char* caption;
    std::vector<std::string> order;
    QSize size;
    int run_lines;  // under the controls: the labels, and the whole run beside them or under them
  };
  const Case cases[] = {
      {Stepcvt15Window(), "Кoнвертор. Базы ЛПУ и регион V.1.5 -> V.1.6", {"?SS", "?PR1", "?S1", "?T", "?BOK", "?T:label", "run-progress"}, {235, 244}, 2},
      {Stepcvt16Window(), "База ЛПУ. Конвертор 1.6  -> 1.7", {"?T4", "?PR1", "?SS", "?BOK", "?T4:label", "run-progress"}, {423, 263}, 1},
      {Stepcvt172Window(), "Конвертор 1.72  в 1.81", {"?T4", "?PR1", "?SS", "?BOK", "?T4:label", "run-progress"}, {423, 263}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    auto w = ui->Open(c.spec);
    ASSERT_EQ(w->NextEvent().kind, EventKind::kOpened);
    QWidget* form = TopLevel("STEPCVT");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(S(form->windowTitle()), c.caption);
    std::vector<std::string> order;
    for (QObject* child : form->children())
      if (child->isWidgetType()) order.push_back(S(child->objectName()));
    EXPECT_EQ(order, c.order);
    Units du(form->font());
    EXPECT_EQ(form->size(), QSize(du.X(c.size.width()), du.Y(c.size.height()) + du.Y(c.run_lines * 10 + 2)));
    for (const ControlSpec& spec : c.spec.controls) {
      // A width of 0 means the widget keeps its natural size, so there is no rectangle to compare.
      if (spec.at.width == 0) continue;  // a natural size
      EXPECT_EQ(form->findChild<QWidget*>(QString::fromUtf8(spec.name))->geometry(), du.Of(spec.at)) << spec.name;
    }
    // The time field shows a whole time, also where it has a natural size.
    const char* time = c.spec.controls[0].name == "?SS" ? "?T" : "?T4";
    w->SetValue(time, 501);
    w->PumpOneTick();
    auto* shown = Child<QLabel>("STEPCVT", time);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(S(shown->text()), "00:00:05");
    // A naturally sized time field must still be wide enough for a whole time text.
    EXPECT_GE(shown->width(), shown->fontMetrics().horizontalAdvance(shown->text()));
    auto* ok = Child<QPushButton>("STEPCVT", "?BOK");
    ASSERT_NE(ok, nullptr);
    // Ok starts hidden.
    EXPECT_FALSE(ok->isVisible()) << "shown when the steps are done";
    // It appears only once the window is redrawn and a tick is pumped.
    w->SetVisible("?BOK");
    w->Redraw();
    w->PumpOneTick();
    EXPECT_TRUE(ok->isVisible());
    w->Close();
  }
}

// The setters only record values. The widgets change at the next pumped tick.
TEST_F(QtWindow, ValuesReachTheWidgetsWhenTheWindowIsPainted) {
  auto w = ui->Open(Vrkcv002Window());
  ASSERT_EQ(w->NextEvent().kind, EventKind::kOpened);
  w->SetValue("?T4", 6000);
  w->SetValue("?PR1", 42);
  w->SetText("?SS", "LPU_MT.TPS!AA1\r\n");
  w->Disable("?BOK");
  w->SetCaption("Другой заголовок");
  w->PumpOneTick();
  EXPECT_EQ(S(Child<QLabel>("VRKCV002", "?T4")->text()), "00:00:59");
  EXPECT_EQ(Child<QProgressBar>("VRKCV002", "?PR1")->value(), 42);
  EXPECT_FALSE(Child<QPushButton>("VRKCV002", "?BOK")->isEnabled());
  EXPECT_EQ(S(TopLevel("VRKCV002")->windowTitle()), "Другой заголовок");

  // The new text begins with the old one, so the widget appends the rest, with CR LF shown as line
  // breaks.
  w->SetText("?SS", "LPU_MT.TPS!AA1\r\nREG_MT.TPS!F121  Скопирован\r\n");  // appended
  w->PumpOneTick();
  EXPECT_EQ(S(Child<QPlainTextEdit>("VRKCV002", "?SS")->toPlainText()),
            "LPU_MT.TPS!AA1\nREG_MT.TPS!F121  Скопирован\n");
  // A text that does not continue the old one replaces the widget's content.
  w->SetText("?SS", "Не вижу файл LPU_MT.TPS");  // replaced
  w->PumpOneTick();
  EXPECT_EQ(S(Child<QPlainTextEdit>("VRKCV002", "?SS")->toPlainText()), "Не вижу файл LPU_MT.TPS");

  w->Close();
  // Close takes the window away, so TopLevel no longer finds it.
  EXPECT_EQ(TopLevel("VRKCV002"), nullptr);
}

// The verdict stands under the log, inside the window, red when the run
// failed; the log wraps its long lines and turns to the first failing line.
TEST_F(QtWindow, VerdictStandsUnderTheLogRedOnFailure) {
  auto w = ui->Open(Vrkcv002Window());
  ASSERT_EQ(w->NextEvent().kind, EventKind::kOpened);
  std::string log;
  // 200 short lines and one 400-dot line, so that the log both scrolls and has a line too long for
  // its width.
  for (int i = 0; i < 200; ++i) log += "AA" + std::to_string(i) + "  Зп: 1\r\n";
  log += "AA12" + std::string(400, '.') + " Не вижу файл !\r\n";
  w->SetText("?SS", log);
  w->PumpOneTick();
  auto* edit = Child<QPlainTextEdit>("VRKCV002", "?SS");
  EXPECT_EQ(edit->horizontalScrollBar()->maximum(), 0) << "a long line wraps";
  QWidget* form = TopLevel("VRKCV002");
  const int height_before = form->height();

  const std::string failed = "Конвертация НЕ завершена: есть ошибки (таблица AA7: Не вижу файл !). " + std::string(300, 'x');
  // The third field is the log line to show. The cursor moves to block 7, and the log does not
  // stay scrolled to its end.
  w->SetVerdict({failed, true, 7});
  w->PumpOneTick();
  auto* verdict = Child<QLabel>("VRKCV002", "?VERDICT");
  ASSERT_NE(verdict, nullptr);
  EXPECT_TRUE(verdict->isVisible());
  EXPECT_EQ(S(verdict->text()), failed);
  EXPECT_TRUE(verdict->wordWrap());
  EXPECT_GE(verdict->y(), edit->y() + edit->height()) << "under the log";
  EXPECT_LE(verdict->y() + verdict->height(), form->height()) << "inside the window";
  EXPECT_GT(verdict->height(), verdict->fontMetrics().height()) << "a long verdict takes several lines";
  // The window grows to make room for the verdict instead of covering the log.
  EXPECT_GT(form->height(), height_before);
  EXPECT_NE(verdict->styleSheet().indexOf("#c00000"), -1) << "red on failure";
  EXPECT_EQ(edit->textCursor().blockNumber(), 7);
  EXPECT_LT(edit->verticalScrollBar()->value(), edit->verticalScrollBar()->maximum())
      << "the log shows the failing line, not its end";

  // A success verdict has no line to show, and its color changes back.
  w->SetVerdict({"Конвертация завершена: копии исходных файлов удалены.", false});
  w->PumpOneTick();
  EXPECT_EQ(verdict->styleSheet().indexOf("#c00000"), -1) << "not red on success";
  EXPECT_LE(verdict->y() + verdict->height(), form->height());
  w->Close();
}

// A frame close becomes kCloseRequested, and the window stays until the procedure closes it.
TEST_F(QtWindow, ClosingByTheFrameIsAnEventForTheProcedure) {
  auto w = ui->Open(Vrkcv002Window());
  ASSERT_EQ(w->NextEvent().kind, EventKind::kOpened);
  // singleShot(0) runs the close inside the event wait of the NextEvent below.
  QTimer::singleShot(0, [] { TopLevel("VRKCV002")->close(); });
  EXPECT_EQ(w->NextEvent().kind, EventKind::kCloseRequested);
  EXPECT_NE(TopLevel("VRKCV002"), nullptr) << "the procedure decides whether it closes";
}

// Std4013 blocks the whole application while it is open, and its title is set at run time.
TEST_F(QtWindow, ProgressWindowIsModalAndTakesItsCaptionAtRunTime) {
  auto w = ui->Open(Std4013Window());
  w->SetCaption("Ремонт AA15");
  w->SetValue("?IND1", 1000);
  w->SetValue("?IND2", 998);
  w->PumpOneTick();
  QWidget* form = TopLevel("STD4013");
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->windowModality(), Qt::ApplicationModal);
  EXPECT_EQ(S(form->windowTitle()), "Ремонт AA15");
  // Each counter says what it counts, and the text fits its place.
  struct Counter {
    const char* name;
    const char* text;
  } counters[] = {{"?IND1", "Прочитано: 1000"}, {"?IND2", "Записано: 998"}};
  for (const Counter& c : counters) {
    auto* label = Child<QLabel>("STD4013", c.name);
    EXPECT_EQ(S(label->text()), c.text);
    // sizeHint is the width the text needs, so the label must be at least that wide.
    EXPECT_LE(label->sizeHint().width(), label->width()) << c.text;
  }
}

// Whenever Ok becomes enabled again, it takes the focus back from the control the operator clicked
// during the run.
TEST_F(QtWindow, OkIsTheDefaultButtonAndTakesTheFocusWheneverItIsEnabled) {
  auto w = ui->Open(Vrkcv002Window());
  ASSERT_EQ(w->NextEvent().kind, EventKind::kOpened);
  QWidget* form = TopLevel("VRKCV002");
  auto* ok = Child<QPushButton>("VRKCV002", "?BOK");
  auto* log = Child<QPlainTextEdit>("VRKCV002", "?SS");
  EXPECT_TRUE(ok->isDefault());
  EXPECT_EQ(form->focusWidget(), ok);

  // A run: the button is disabled, the operator clicks into the log.
  w->Disable("?BOK");
  w->PumpOneTick();
  log->setFocus();
  w->Enable("?BOK");
  w->PumpOneTick();
  EXPECT_EQ(form->focusWidget(), ok) << "the run is over: Ok has the focus again";

  // Enter presses it, wherever the focus is in the window.
  for (QWidget* target : {static_cast<QWidget*>(ok), static_cast<QWidget*>(log)}) {
    // Posted with singleShot(0), so the key arrives while NextEvent waits.
    QTimer::singleShot(0, [target] {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      QCoreApplication::sendEvent(target, &press);
    });
    Event e = w->NextEvent();
    EXPECT_TRUE(e.Accepted("?BOK")) << S(target->objectName());
  }

  // Not while it is disabled.
  w->Disable("?BOK");
  w->PumpOneTick();
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  // sendEvent delivers at once, so HasEvent can be checked right after, without waiting.
  QCoreApplication::sendEvent(log, &press);
  EXPECT_FALSE(w->HasEvent());
}

// Once the run has ended: Enter presses Ok after Tab has moved the focus
// away from it, and Escape closes the window as its frame does. During the
// run (Ok disabled or hidden) Escape does nothing.
TEST_F(QtWindow, EnterAfterTabPressesOkAndEscapeClosesAFinishedWindow) {
  auto w = ui->Open(Vrkcv002Window());
  ASSERT_EQ(w->NextEvent().kind, EventKind::kOpened);
  QWidget* form = TopLevel("VRKCV002");
  auto* ok = Child<QPushButton>("VRKCV002", "?BOK");
  auto send = [](QWidget* target, Qt::Key key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
  };

  w->Disable("?BOK");
  w->PumpOneTick();
  // While Ok is disabled the window may have no focus widget, so the key goes to the form itself.
  send(form->focusWidget() ? form->focusWidget() : form, Qt::Key_Escape);
  EXPECT_FALSE(w->HasEvent()) << "Escape during the run";

  w->Enable("?BOK");
  w->PumpOneTick();
  ASSERT_EQ(form->focusWidget(), ok);
  send(ok, Qt::Key_Tab);
  ASSERT_NE(form->focusWidget(), ok) << "Tab moved the focus";
  // The focus moved away by Tab receives the Return, and the window still answers with Ok.
  QTimer::singleShot(0, [&] { send(form->focusWidget(), Qt::Key_Return); });
  Event e = w->NextEvent();
  EXPECT_TRUE(e.Accepted("?BOK"));

  QTimer::singleShot(0, [&] { send(form->focusWidget(), Qt::Key_Escape); });
  // Once Ok is enabled, Escape acts as a frame close.
  EXPECT_EQ(w->NextEvent().kind, EventKind::kCloseRequested);
}

// The windows have a fixed size: their frames offer no maximise button.
TEST_F(QtWindow, FixedSizeWindowsHaveNoMaximiseButton) {
  auto w = ui->Open(Vrkcv002Window());
  ASSERT_EQ(w->NextEvent().kind, EventKind::kOpened);
  const Qt::WindowFlags flags = TopLevel("VRKCV002")->windowFlags();
  // CustomizeWindowHint lets the listed hints replace the platform's default buttons: close is
  // kept and maximise is left out.
  EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
}

TEST_F(QtWindow, DialogsAreChildrenOfTheMainWindowCentredOnIt) {
  auto main_window = ui->Open(Vrkcv002Window());
  ASSERT_EQ(main_window->NextEvent().kind, EventKind::kOpened);
  QWidget* form = TopLevel("VRKCV002");
  // Moved off the origin, so that centring on the main window can be told apart from centring on
  // the screen.
  form->move(40, 30);
  struct Case {
    const char* what;
    // Each opener blocks until the dialog is closed by the timer callback below.
    std::function<void()> open;  // opens the dialog and returns once the check below has closed it
  } cases[] = {
      {"STDF001", [&] { ui->Warn(KeyFileQuestion()); }},
      {"message", [&] { ui->Message("BadKeyErr 46"); }},
      {"STD4013",
       [&] {
         // The first NextEvent is the opening. The timer callback that checks the dialog runs
         // during that wait, then the inner timer closes the window and the second NextEvent
         // returns.
         auto progress = ui->Open(Std4013Window());
         progress->NextEvent();
         QTimer::singleShot(0, [&] { TopLevel("STD4013")->close(); });
         progress->NextEvent();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget* parent = nullptr;
    QPoint centre, main_centre = form->geometry().center();
    // Queued before the dialog opens, so it runs inside the dialog's own event loop and finds the
    // dialog as the active modal widget.
    QTimer::singleShot(0, [&] {
      QWidget* dialog = QApplication::activeModalWidget();
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(S(dialog->objectName()), c.what);
      parent = dialog->parentWidget();
      centre = dialog->geometry().center();
      if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
        box->buttons().front()->click();
      } else if (c.what != std::string("STD4013")) {
        dialog->findChild<QPushButton*>("?B3")->click();
      }
    });
    c.open();
    EXPECT_EQ(parent, form);
    // Two pixels of tolerance allow for rounding when a dialog of odd size is centred.
    EXPECT_LE((centre - main_centre).manhattanLength(), 2)
        << centre.x() << "," << centre.y() << " over " << main_centre.x() << "," << main_centre.y();
  }
}

TEST_F(QtWindow, LogIsShownWithoutThePaddingOfItsLinesWhichTheLogKeeps) {
  auto w = ui->Open(Vrkcv002Window());
  ASSERT_EQ(w->NextEvent().kind, EventKind::kOpened);
  auto* log = Child<QPlainTextEdit>("VRKCV002", "?SS");
  // An error line: the table name in its 30 columns, the error in its 60.
  const std::string name = "AA16" + std::string(26, ' ');
  const std::string error = " 90 файл базы данных повреждён (11)" + std::string(25, ' ');
  const std::string shown_error = "AA16" + std::string(26, ' ') + " 90 файл базы данных повреждён (11)\n";
  struct Step {
    std::string log;    // the whole log so far
    std::string shown;  // what the widget shows
  } steps[] = {
      {name + error + "\r\n", shown_error},
      {name + error + "\r\n" + name, shown_error + "AA16"},  // a line not finished yet
      {name + error + "\r\n" + name + " Скопирован \r\n",
       shown_error + "AA16" + std::string(26, ' ') + " Скопирован\n"},
  };
  // The widget drops trailing spaces, even from a line not finished yet.
  for (const Step& step : steps) {
    w->SetText("?SS", step.log);
    w->PumpOneTick();
    EXPECT_EQ(S(log->toPlainText()), step.shown);
    // Shown keeps the padding and loses only the CRs, so its size is the log's size minus its CR
    // count.
    EXPECT_EQ(w->Shown("?SS").size(), step.log.size() - std::count(step.log.begin(), step.log.end(), '\r'))
        << "the log keeps its columns";
  }
  // Lets the pending layout run, so the scroll bar reflects the final text.
  QCoreApplication::processEvents();
  EXPECT_EQ(log->horizontalScrollBar()->maximum(), 0) << "the lines fit the window";
}

TEST_F(QtWindow, WarningWindowShowsTheWarningAndGivesThePressedButton) {
  struct Case {
    std::vector<Choice> buttons;
    const char* press;  // null: closed by its frame
    int result;
    std::vector<std::string> shown_buttons;
  } cases[] = {
      {{kYes, kNo}, "?B3", kNo.value, {"?B1 Да", "?B3 Нет"}},
      {{kYes, kNo}, "?B1", kYes.value, {"?B1 Да", "?B3 Нет"}},
      {{kOk}, "?B2", kOk.value, {"?B2 Ok"}},
      {{kRetry, kOk, kCancel}, "?B3", kCancel.value, {"?B1 Повторить", "?B2 Ok", "?B3 Отменить"}},
      {{kYes, kNo}, nullptr, 0, {"?B1 Да", "?B3 Нет"}},
  };
  for (const Case& c : cases) {
    Warning warning = KeyFileQuestion();
    warning.buttons = c.buttons;
    // The explanation is shown as ?INFO on the first tab, under the first line.
    warning.explanation = "Ключи (индексы) таблицы повреждены.";
    std::vector<std::string> shown_buttons;
    std::string title, tabs, m1, info, m2, sid;
    QTimer::singleShot(0, [&] {
      QWidget* form = TopLevel("STDF001");
      ASSERT_NE(form, nullptr);
      title = S(form->windowTitle());
      auto* sheet = form->findChild<QTabWidget*>("?SHEET1");
      for (int i = 0; i < sheet->count(); ++i) tabs += S(sheet->tabText(i)) + "|";
      auto* m1_label = form->findChild<QLabel*>("?M1");
      EXPECT_EQ(m1_label->parentWidget(), sheet->widget(0)) << "line 1 on the first tab";
      m1 = S(m1_label->text());
      auto* info_label = form->findChild<QLabel*>("?INFO");
      EXPECT_EQ(info_label->parentWidget(), sheet->widget(0)) << "what happened, on the first tab";
      info = S(info_label->text());
      m2 = S(form->findChild<QLabel*>("?M2")->text());
      sid = S(form->findChild<QLabel*>("?SID")->text());
      for (const char* name : {"?B1", "?B2", "?B3"}) {
        auto* button = form->findChild<QPushButton*>(name);
        // isVisibleTo judges each button within the form, whatever the state of the window itself.
        if (button->isVisibleTo(form)) shown_buttons.push_back(name + (" " + S(button->text())));
      }
      if (c.press != nullptr) {
        form->findChild<QPushButton*>(c.press)->click();
      } else {
        form->close();
      }
    });
    EXPECT_EQ(ui->Warn(warning), c.result) << (c.press ? c.press : "frame");
    EXPECT_EQ(title, "Файл неправильной структуры");
    EXPECT_EQ(tabs, "Основная|Дополнительная|");
    EXPECT_EQ(m1, "Неправильный ключевой файл LPU_MT.TPS!AA15");
    EXPECT_EQ(info, "Ключи (индексы) таблицы повреждены.");
    EXPECT_EQ(m2, "Хотите ли Вы восстановить его?");
    EXPECT_EQ(sid, "Номер ошибки: 2");
    EXPECT_EQ(shown_buttons, c.shown_buttons);
    // Warn returns only after its window is gone.
    EXPECT_EQ(TopLevel("STDF001"), nullptr) << "the warning window is gone";
  }
}

TEST_F(QtWindow, MessageBoxShowsItsTextWithOneOkButton) {
  std::string title, text;
  std::vector<std::string> buttons;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    title = S(box->windowTitle());
    text = S(box->text());
    for (QAbstractButton* b : box->buttons()) buttons.push_back(S(b->text()));
    box->buttons().front()->click();
  });
  ui->Message("Error: File Not Found", "convert");
  EXPECT_EQ(title, "convert");
  EXPECT_EQ(text, "Error: File Not Found");
  EXPECT_EQ(buttons, std::vector<std::string>{"Ok"});
}

TEST_F(QtWindow, FileDialogTakesANewNameInAnExistingFolderAndLeavesTheWorkingDirectory) {
  vrk::testing::TempDir scratch;
  const fs::path& dir = scratch.path();
  const fs::path cwd = fs::current_path();
  // The third argument lets a name that does not exist yet be chosen. BASE_MT.TPS is not created
  // in the scratch folder.
  const FileRequest request("Наидите справочники BASE_MT.TPS", {{"TPS", "BASE_MT.TPS"}}, true);
  struct Case {
    bool accept;
    std::optional<std::string> chosen;
  } cases[] = {
      {true, (dir / "BASE_MT.TPS").string()},
      {false, std::nullopt},
  };
  for (const Case& c : cases) {
    std::string title, filters;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      title = S(dialog->windowTitle());
      filters = S(dialog->nameFilters().join(";;"));
      if (c.accept) {
        dialog->setDirectory(QString::fromStdString(dir.string()));
        dialog->selectFile("BASE_MT.TPS");
        // accept runs QFileDialog's own checks, so the missing file passes only because the
        // request allows it.
        static_cast<QDialog*>(dialog)->accept();  // QFileDialog's own checks run
      } else {
        dialog->reject();
      }
    });
    EXPECT_EQ(ui->OpenFile(request), c.chosen);
    EXPECT_EQ(title, "Наидите справочники BASE_MT.TPS");
    EXPECT_EQ(filters, "TPS (BASE_MT.TPS)");
  }
  // Using the dialog must leave the working directory unchanged.
  EXPECT_EQ(fs::current_path(), cwd);
}

TEST_F(QtWindow, ProgramWindowShowsTheWholeRunUnderItsControls) {
  auto w = ui->Open(Vrkcv002Window());
  ASSERT_EQ(w->NextEvent().kind, EventKind::kOpened);
  auto* run = Child<QLabel>("VRKCV002", "run-progress");
  ASSERT_NE(run, nullptr);
  // Without a total, the line stays empty instead of showing a count with no size.
  EXPECT_EQ(S(run->text()), "") << "nothing while the run's size is not known";
  ui->SetRunTotal(40);
  w->SetProgressNote("AA1", 10, 10);  // a table done
  w->SetProgressNote("AA2", 5, 30);   // and a part of the next
  w->PumpOneTick();
  // 10 + 5 = 15 of 40 is 37.5%, shown as 37: the percentage is truncated.
  EXPECT_EQ(S(run->text()), "Прогон: 15 из 40 записей  37%");
  EXPECT_TRUE(run->isVisible());
  EXPECT_GE(run->geometry().top(), Child<QPushButton>("VRKCV002", "?BOK")->geometry().bottom());
  // FinishRun counts the run as complete, which shows up on the next tick.
  ui->FinishRun();
  w->SetText("?SS", "  Время=00:00:01\r\n");  // the closing lines of the run
  w->PumpOneTick();
  EXPECT_EQ(S(run->text()), "Прогон: 40 из 40 записей  100%");

  // convert's small window: the line is wide enough for its text.
  auto c = ui->Open(ConvertProgressWindow());
  ASSERT_EQ(c->NextEvent().kind, EventKind::kOpened);
  ui->SetRunTotal(2006);
  c->SetProgressNote("F121", 1003, 2006);
  c->PumpOneTick();
  auto* line = Child<QLabel>("PROGRESS", "run-progress");
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(S(line->text()), "Прогон: 1003 из 2006 записей  50%");
  // The small window still gives the line room for its whole text, inside the window's width.
  EXPECT_GE(line->width(), line->fontMetrics().horizontalAdvance(line->text()));
  EXPECT_LE(line->geometry().right(), TopLevel("PROGRESS")->width());
}

TEST_F(QtWindow, MessageBoxesHaveTheProgramsNameAndAnIcon) {
  struct Case {
    MessageKind kind;
    const char* caption;
    QMessageBox::Icon icon;
    std::string title;
  } cases[] = {
      {MessageKind::kInformation, "", QMessageBox::Information, "ui_window_test"},
      {MessageKind::kWarning, "", QMessageBox::Warning, "ui_window_test"},
      {MessageKind::kError, "Ошибка создания файла", QMessageBox::Critical, "Ошибка создания файла"},
  };
  for (const Case& c : cases) {
    std::string title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      title = S(box->windowTitle());
      icon = box->icon();
      box->buttons().front()->click();
    });
    ui->Message("текст", c.caption, c.kind);
    EXPECT_EQ(title, c.title);
    EXPECT_EQ(icon, c.icon);
  }
}

// Qt's own texts come in Russian: the standard buttons of a message box and
// the labels of the file dialog.
TEST_F(QtWindow, QtsOwnDialogTextsAreRussian) {
  // The standard buttons come from Qt's translations. "&Да" keeps the mnemonic ampersand.
  QMessageBox box;
  box.setStandardButtons(QMessageBox::Cancel | QMessageBox::Yes);
  EXPECT_EQ(S(box.button(QMessageBox::Cancel)->text()), "Отмена");
  EXPECT_EQ(S(box.button(QMessageBox::Yes)->text()), "&Да");

  std::vector<std::string> buttons;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    // Every push button of the dialog is collected, since only the presence of the two captions is
    // checked.
    for (QPushButton* b : dialog->findChildren<QPushButton*>()) buttons.push_back(S(b->text()));
    dialog->reject();
  });
  ui->OpenFile(FileRequest("Найдите справочники BASE_MT.TPS", {{"TPS", "BASE_MT.TPS"}}));
  EXPECT_NE(std::find(buttons.begin(), buttons.end(), "&Открыть"), buttons.end()) << ::testing::PrintToString(buttons);
  EXPECT_NE(std::find(buttons.begin(), buttons.end(), "Отмена"), buttons.end()) << ::testing::PrintToString(buttons);
}

TEST_F(QtWindow, WaitCursorLastsAsLongAsItsHolder) {
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  {
    // The wait cursor lasts while BusyCursor exists and is removed when it goes out of scope.
    BusyCursor busy(*ui);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  }
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// ---------------------------------------------------------------- every backend

enum class Kind { kQt, kConsole, kScripted };

// One procedure, run unchanged on the Qt, console and scripted backends.
class EveryBackend : public ::testing::TestWithParam<Kind> {};

TEST_P(EveryBackend, ConverterProcedureStartsItselfRunsOnceAndEndsOnTheNextPress) {
  std::ostringstream out, err;
  std::istringstream in;
  std::unique_ptr<Backend> ui;
  ProcedureHooks hooks;
  std::string log_in_widget;
  switch (GetParam()) {
    case Kind::kQt:
      ui = MakeQtBackend();
      // Clicking Ok while it is disabled must not add an event; otherwise the event list would
      // have a third press.
      hooks.after_pump = [](Window&) {
        auto* ok = Child<QPushButton>("VRKCV002", "?BOK");
        EXPECT_FALSE(ok->isEnabled());
        ok->click();  // a press on the disabled button does nothing
      };
      // The second press is posted, so it arrives once RunLoop waits again. The log is read just
      // before the press, while the window still shows it.
      hooks.after_run = [&](Window&) {
        QTimer::singleShot(0, [&] {
          log_in_widget = S(Child<QPlainTextEdit>("VRKCV002", "?SS")->toPlainText());
          Child<QPushButton>("VRKCV002", "?BOK")->click();
        });
      };
      break;
    case Kind::kConsole:
      // With no terminal, the console presses the re-enabled Ok at once.
      ui = MakeConsoleBackend(ConsoleStreams{.out = &out, .err = &err, .in = &in});
      break;
    case Kind::kScripted:
      ui = std::make_unique<ScriptedBackend>();
      break;
  }
  // With 2500 records per table, ticks are pumped at records 1000 and 2000 and after each table.
  ProcedureRun run = RunConverterShape(*ui, 2500, hooks);
  EXPECT_EQ(run.events, (std::vector<std::string>{"opened", "accepted ?BOK", "accepted ?BOK"}));
  EXPECT_EQ(run.runs, 1);
  // No pumped tick saw Ok enabled while the job was running.
  EXPECT_FALSE(run.button_enabled_during_run);
  const std::string log = "LPU_MT.TPS!AA1  Зп: 2500\nLPU_MT.TPS!AA2  Зп: 2500\n  Время=00:00:02\n";
  if (GetParam() == Kind::kQt) {
    EXPECT_EQ(log_in_widget, log);
  }
  if (GetParam() == Kind::kConsole) {
    EXPECT_EQ(out.str(), log);
  }
}

// The names make each backend's run show up separately in the test output.
INSTANTIATE_TEST_SUITE_P(Backends, EveryBackend,
                         ::testing::Values(Kind::kQt, Kind::kConsole, Kind::kScripted),
                         [](const ::testing::TestParamInfo<Kind>& info) {
                           switch (info.param) {
                             case Kind::kQt: return "Qt";
                             case Kind::kConsole: return "Console";
                             case Kind::kScripted: return "Scripted";
                           }
                           return "";
                         });

}  // namespace
}  // namespace vrk::ui
