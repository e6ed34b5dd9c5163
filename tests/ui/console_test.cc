// The console backend: log lines on the output, the progress line on a
// terminal's error stream, questions answered on a terminal or taken at once.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/ui/converter_procedure.h"
#include "tests/dead_socket.h"
#include "tests/temp_dir.h"
#include "ui/console_backend.h"
#include "ui/standard_windows.h"

namespace vrk::ui {
namespace {

namespace fs = std::filesystem;
using testing::KeyFileQuestion;
using testing::RunConverterShape;
using vrk::testing::TempDir;

// A console backend wired to in-memory streams: a test reads what was written from out and err,
// and feeds the operator's answers through in. By default the input is empty, neither stream
// counts as a terminal, and the width is 80 columns.
struct Console {
  // The members are built in the order they are declared (out, err, in, then ui), so the backend
  // only ever gets pointers to streams that already exist. Keep ui declared after the streams.
  explicit Console(std::string input = {}, bool in_terminal = false, bool err_terminal = false,
                   int columns = 80)
      : in(std::move(input)),
        ui(MakeConsoleBackend(ConsoleStreams{.out = &out,
                                             .err = &err,
                                             .in = &in,
                                             .in_terminal = in_terminal,
                                             .err_terminal = err_terminal,
                                             .columns = columns})) {}
  // The log lines, questions and prompts go to out. The progress line goes to err, and only when
  // err_terminal is set.
  std::ostringstream out, err;
  std::istringstream in;
  std::unique_ptr<Backend> ui;
};

// The log that RunConverterShape keeps for 1500 records, one line per table plus the closing time
// line, as the console prints it: CR LF becomes LF.
const char kLog[] =
    "LPU_MT.TPS!AA1  Зп: 1500\n"
    "LPU_MT.TPS!AA2  Зп: 1500\n"
    "  Время=00:00:02\n";

// The key-file question as the console writes it when nobody can answer.
const char kKeyQuestionWithoutTerminal[] =
    "== Файл неправильной структуры ==\n"
    "Неправильный ключевой файл LPU_MT.TPS!AA15\n"
    "Хотите ли Вы восстановить его?\n"
    "Номер ошибки: 2\n"
    "Кнопки:  1) Да  2) Нет\n"
    "Ответ: Нет (ввод не с терминала)\n";

// The ?SS text is treated as a growing log. A text that extends the last one prints only its new
// finished lines. A text that does not extend it starts over. Whatever follows the last line end
// waits until a later line end or Close.
TEST(ConsoleBackend, PrintsLogLinesAsTheyAreAppendedAndHoldsAnUnfinishedOne) {
  Console c;
  auto w = c.ui->Open(Vrkcv002Window());
  ASSERT_EQ(w->NextEvent().kind, EventKind::kOpened);
  // No line end yet, so the tick prints nothing.
  w->SetText("?SS", "LPU_MT.TPS!AA15");  // the name first, its outcome later
  w->PumpOneTick();
  EXPECT_EQ(c.out.str(), "");
  // The new text begins with the old one, so only the finished line is printed, with its CR LF
  // turned into LF. "LPU_MT.TPS!AA16" is held back.
  w->SetText("?SS", "LPU_MT.TPS!AA15    Ok !    Время=00:00:01\r\nLPU_MT.TPS!AA16");
  w->PumpOneTick();
  EXPECT_EQ(c.out.str(), "LPU_MT.TPS!AA15    Ok !    Время=00:00:01\n");
  // This text does not continue the old one. The held "AA16" is never printed, and the new
  // unfinished text is held in its place.
  w->SetText("?SS", "Не вижу файл LPU_MT.TPS");  // a new text, without a line end
  w->PumpOneTick();
  EXPECT_EQ(c.out.str(), "LPU_MT.TPS!AA15    Ok !    Время=00:00:01\n");
  // Close flushes the held text and gives it a line end.
  w->Close();
  EXPECT_EQ(c.out.str(),
            "LPU_MT.TPS!AA15    Ok !    Время=00:00:01\nНе вижу файл LPU_MT.TPS\n");
  EXPECT_EQ(c.err.str(), "") << "no progress line when the error stream is no terminal";
}

// The first accepted ?BOK is the procedure's own post. The second comes from the backend, which
// presses the re-enabled Ok at once because nobody can answer, so no button line is printed.
TEST(ConsoleBackend, ConverterRunWithoutTerminalPrintsItsLogAndClosesAtOnce) {
  Console c;
  testing::ProcedureRun run = RunConverterShape(*c.ui, 1500);
  EXPECT_EQ(run.events, (std::vector<std::string>{"opened", "accepted ?BOK", "accepted ?BOK"}));
  EXPECT_EQ(c.out.str(), kLog);
  EXPECT_EQ(c.err.str(), "");
}

// On a terminal the enabled Ok is asked. The empty input line takes the default. The prompt stays
// last, since the line end is the operator's.
TEST(ConsoleBackend, ClosingOkIsAskedOnATerminal) {
  Console c("\n", /*in_terminal=*/true);
  testing::ProcedureRun run = RunConverterShape(*c.ui, 1500);
  EXPECT_EQ(run.events, (std::vector<std::string>{"opened", "accepted ?BOK", "accepted ?BOK"}));
  EXPECT_EQ(c.out.str(), std::string(kLog) + "Кнопки:  1) Ok\nВаш выбор [Ok]: ");
}

// With no terminal, each warning prints its title between "==", its non-empty lines, its number
// and its buttons, then the answer taken. KeyFileQuestion's default Нет is chosen. A lone Ok is
// taken. Retry and Cancel give 0, "closed without a button".
TEST(ConsoleBackend, WarningWithoutTerminalTakesTheSafeAnswerAndSaysSo) {
  struct Case {
    Warning warning;
    int answer;
    const char* output;
  } cases[] = {
      {KeyFileQuestion(), kNo.value,
       kKeyQuestionWithoutTerminal},
      {Warning("Ошибка при доступе к файлу",
               {"Файл(X не может быть открыт.)", "X Файл не найден (2)", "Ошибка!"}, 30, {kOk}),
       kOk.value,
       "== Ошибка при доступе к файлу ==\n"
       "Файл(X не может быть открыт.)\n"
       "X Файл не найден (2)\n"
       "Ошибка!\n"
       "Номер ошибки: 30\n"
       "Кнопки:  1) Ok\n"
       "Ответ: Ok (ввод не с терминала)\n"},
      {Warning("T", {"a", "", ""}, -1, {kRetry, kCancel}),
       0,
       "== T ==\n"
       "a\n"
       "Номер ошибки: -1\n"
       "Кнопки:  1) Повторить  2) Отменить\n"
       "Ответ: окно закрыто без кнопки (ввод не с терминала)\n"},
  };
  // A fresh Console for each case keeps one case's output out of the next.
  for (const Case& k : cases) {
    Console c;
    EXPECT_EQ(c.ui->Warn(k.warning), k.answer) << k.warning.title;
    EXPECT_EQ(c.out.str(), k.output);
  }
}

// The operator can answer with a button number, with an empty line for the default Нет, or with
// the caption (spaces around it are ignored). An out-of-range number is asked again. End of input
// takes the default and says so.
TEST(ConsoleBackend, WarningOnATerminalIsAnsweredByTheOperator) {
  struct Case {
    const char* input;
    int answer;
    const char* tail;  // what follows the button line
  } cases[] = {
      {"1\n", kYes.value, "Ваш выбор [Нет]: "},
      {"\n", kNo.value, "Ваш выбор [Нет]: "},
      {" Да \n", kYes.value, "Ваш выбор [Нет]: "},
      {"9\n2\n", kNo.value,
       "Ваш выбор [Нет]: Введите номер кнопки от 1 до 2.\nВаш выбор [Нет]: "},
      {"", kNo.value, "Ваш выбор [Нет]: \nОтвет: Нет (ввод закончен)\n"},
  };
  for (const Case& k : cases) {
    Console c(k.input, /*in_terminal=*/true);
    EXPECT_EQ(c.ui->Warn(KeyFileQuestion()), k.answer) << "input " << k.input;
    // Only the text after the button line is compared, so the cases share the warning's heading
    // lines.
    std::string out = c.out.str();
    std::string buttons = "Кнопки:  1) Да  2) Нет\n";
    ASSERT_NE(out.find(buttons), std::string::npos);
    EXPECT_EQ(out.substr(out.find(buttons) + buttons.size()), k.tail) << "input " << k.input;
  }
}

// With a title, the message gets a "== title ==" heading. Without one, the text comes first.
TEST(ConsoleBackend, MessageBoxShowsItsTextAndOk) {
  Console quiet;
  quiet.ui->Message("Error: File Not Found", "Ошибка");
  EXPECT_EQ(quiet.out.str(),
            "== Ошибка ==\nError: File Not Found\nКнопки:  1) Ok\nОтвет: Ok (ввод не с терминала)\n");

  Console asked("\n", /*in_terminal=*/true);
  asked.ui->Message("BadKeyErr 46");
  EXPECT_EQ(asked.out.str(), "BadKeyErr 46\nКнопки:  1) Ok\nВаш выбор [Ok]: ");
}

// OpenFile on the console. With no terminal it returns the request's unattended file if that
// exists, and otherwise cancels. On a terminal it asks for a path until the path is acceptable or
// empty.
TEST(ConsoleBackend, FileDialogAsksOnATerminalAndIsCancelledWithoutOne) {
  TempDir dir;
  // The one existing file, so an unattended or typed BASE_MT.TPS is accepted.
  std::ofstream(dir.path() / "BASE_MT.TPS") << "x";
  const fs::path cwd = fs::current_path();
  FileRequest request("Наидите справочники BASE_MT.TPS", {{"TPS", "BASE_MT.TPS"}});

  Console quiet;
  // No terminal and no unattended file: the request is cancelled after its filters are listed as
  // "name (pattern)".
  EXPECT_EQ(quiet.ui->OpenFile(request), std::nullopt);
  EXPECT_EQ(quiet.out.str(),
            "== Наидите справочники BASE_MT.TPS ==\nФайлы:  TPS (BASE_MT.TPS)\n"
            "Ответ: отмена (ввод не с терминала)\n");

  const std::string base = (dir.path() / "BASE_MT.TPS").string();
  const std::string fresh = (dir.path() / "NEW.TPS").string();

  // Without a terminal, the request's unattended file when it is there.
  for (const auto& [unattended, chosen] : {std::pair<std::string, std::optional<std::string>>{base, base},
                                           {fresh, std::nullopt}}) {
    // For an existing unattended path the answer is that path. For NEW.TPS, which does not exist,
    // the answer is "отмена".
    Console unattended_console;
    request.unattended = unattended;
    EXPECT_EQ(unattended_console.ui->OpenFile(request), chosen) << unattended;
    EXPECT_FALSE(unattended_console.ui->CanAsk());
    EXPECT_NE(unattended_console.out.str().find("Ответ: " + chosen.value_or("отмена") + " (ввод не с терминала)"),
              std::string::npos);
  }
  // Cleared, so that the terminal cases below really ask.
  request.unattended.clear();
  // A path in a folder that does not exist, for the may_not_exist case.
  const std::string nowhere = (dir.path() / "no" / "NEW.TPS").string();
  struct Case {
    bool may_not_exist;
    std::string input;
    std::optional<std::string> chosen;
  } cases[] = {
      {false, fresh + "\n" + base + "\n", base},  // a file that is not there is asked again
      {true, nowhere + "\n" + fresh + "\n", fresh},  // a new name needs an existing folder
      {true, "\n", std::nullopt},                    // an empty answer cancels
  };
  // Each case changes may_not_exist on the shared request before asking.
  for (const Case& k : cases) {
    Console c(k.input, /*in_terminal=*/true);
    request.may_not_exist = k.may_not_exist;
    EXPECT_EQ(c.ui->OpenFile(request), k.chosen) << k.input;
  }
  // Choosing a file must not change the process's working directory.
  EXPECT_EQ(fs::current_path(), cwd);
}

// With 72 columns, each painted line may hold at most 71 characters. This keeps the cursor from
// wrapping, which would break the "\r" overwrite.
TEST(ConsoleBackend, ProgressLineGoesToATerminalErrorStreamOnly) {
  Console c({}, false, /*err_terminal=*/true, /*columns=*/72);
  RunConverterShape(*c.ui, 1500);
  EXPECT_EQ(c.out.str(), kLog) << "the log stays clean of the progress line";
  const std::string err = c.err.str();
  ASSERT_GE(err.size(), 4u);
  // "\r\x1b[K" returns to the line start and erases to its end, which leaves the terminal clean
  // after Close.
  EXPECT_EQ(err.substr(err.size() - 4), "\r\x1b[K") << "cleared when the window closes";
  // The time fields with their labels.
  EXPECT_NE(err.find("прогон: 00:00:02  таблица: 00:00:15  [####################] 100%"), std::string::npos) << err;
  // Every line fits the terminal.
  std::size_t start = 0;
  // Each paint is "\r", the text, then "\x1b[K". The loop cuts out each text and counts its
  // characters, not its bytes.
  while ((start = err.find('\r', start)) != std::string::npos) {
    std::size_t end = err.find("\x1b[K", start);
    ASSERT_NE(end, std::string::npos);
    std::string line = err.substr(start + 1, end - start - 1);
    std::size_t chars = 0;
    // UTF-8 continuation bytes (10xxxxxx) are skipped, so each Cyrillic letter counts once.
    for (unsigned char ch : line) chars += (ch & 0xC0) != 0x80;
    EXPECT_LE(chars, 71u) << line;
    // The next "\r" is searched for after this paint's erase sequence.
    start = end;
  }
}

// The note is "subject  done/total  pct%  осталось ~hh:mm:ss". The rest is estimated from the rate
// so far. For 12000 of 40000 in 30 s, the 28000 left at 400 per second take 70 s, shown as
// 00:01:10.
TEST(ProgressNote, NamesTheTableCountsAndEstimatesTheRest) {
  using std::chrono::milliseconds;
  using std::chrono::seconds;
  struct Case {
    const char* subject;
    long done, total;
    std::chrono::steady_clock::duration elapsed;
    const char* line;
  } cases[] = {
      {"AA15", 12000, 40000, seconds(30), "AA15  12000/40000  30%  осталось ~00:01:10"},
      {"AA15", 1, 3, seconds(3600), "AA15  1/3  33%  осталось ~02:00:00"},
      {"AA15", 1, 1000, seconds(3600), "AA15  1/1000  0%  осталось ~999:00:00"},
      {"AA15", 500, 1000, milliseconds(900), "AA15  500/1000  50%"},  // too early to tell
      {"AA15", 0, 1000, seconds(10), "AA15  0/1000  0%"},
      {"Период для AA156", 1000, 1000, seconds(10), "Период для AA156  1000/1000  100%"},
      {"AA15", 1001, 1000, seconds(10), "AA15  1000/1000  100%"},  // the closing step of a table
      {"AA1L", 0, 0, seconds(10), "AA1L  0/0"},
      {"", 5, 10, seconds(10), ""},
  };
  for (const Case& c : cases) {
    // The fourth field is left at its default and plays no part in the text.
    ProgressNote note{c.subject, c.done, c.total, {}};
    EXPECT_EQ(FormatProgressNote(note, c.elapsed), c.line) << c.subject << " " << c.done << "/" << c.total;
  }
}

// When a note is set, the terminal line shows the note alone, not the window's time fields.
TEST(ConsoleBackend, ProgressLineShowsTheNoteInsteadOfTheControls) {
  Console c({}, false, /*err_terminal=*/true);
  auto w = c.ui->Open(Vrkcv002Window());
  ASSERT_EQ(w->NextEvent().kind, EventKind::kOpened);
  w->SetValue("?PR1", 30);
  w->SetProgressNote("AA15", 12000, 40000);
  w->PumpOneTick();
  const std::string note_line = "\rAA15  12000/40000  30%\x1b[K";
  ASSERT_GE(c.err.str().size(), note_line.size());
  EXPECT_EQ(c.err.str().substr(c.err.str().size() - note_line.size()), note_line);
  w->SetProgressNote("AA16", 3, 4);
  w->PumpOneTick();
  // progress_note() returns the latest note set.
  EXPECT_EQ(w->progress_note().done, 3);
  EXPECT_NE(c.err.str().find("\rAA16  3/4  75%\x1b[K"), std::string::npos);
  EXPECT_EQ(c.out.str(), "") << "nothing of it in the log";
}

// The run line uses the same estimate. With a total of 0 the size is not known and the line is
// empty.
TEST(RunProgress, CountsEveryTableOfTheRunAndEstimatesTheRest) {
  using std::chrono::seconds;
  struct Case {
    long done, total;
    std::chrono::steady_clock::duration elapsed;
    const char* line;
  } cases[] = {
      {12000, 40000, seconds(30), "Прогон: 12000 из 40000 записей  30%  осталось ~00:01:10"},
      {0, 40000, seconds(30), "Прогон: 0 из 40000 записей  0%"},
      {41000, 40000, seconds(30), "Прогон: 40000 из 40000 записей  100%"},  // tables read twice
      {5, 0, seconds(30), ""},                                             // size not known
  };
  for (const Case& c : cases) {
    // RunProgress takes the total first and the done count second, unlike ProgressNote.
    EXPECT_EQ(FormatRunProgress(RunProgress{c.total, c.done, {}}, c.elapsed), c.line) << c.done << "/" << c.total;
  }
}

// The whole run is the sum of the tables' notes, across the program's window
// and the windows it opens meanwhile; it follows the table's on the line.
TEST(ConsoleBackend, ProgressLineShowsTheWholeRunAfterTheTable) {
  // 200 columns, so the long combined line is never cut.
  Console c({}, false, /*err_terminal=*/true, /*columns=*/200);
  auto w = c.ui->Open(Vrkcv002Window());
  ASSERT_EQ(w->NextEvent().kind, EventKind::kOpened);
  // The run total belongs to the backend, so every window's notes count toward it.
  c.ui->SetRunTotal(100);
  w->SetProgressNote("AA1", 10, 10);
  w->SetProgressNote("AA2", 20, 40);
  {
    // This window's notes add to the run even though it is closed before the tick. Trace: AA1 10,
    // AA2 20, AA3 30, then AA2 rising to 30 adds 10, giving 70.
    auto rebuild = c.ui->Open(Std4013Window());  // a table rebuilt meanwhile
    rebuild->SetProgressNote("AA3", 30, 30);
    rebuild->Close();
  }
  // Only the rise since the table's last count is added, not the whole count.
  w->SetProgressNote("AA2", 30, 40);
  w->PumpOneTick();
  EXPECT_NE(c.err.str().find("\rAA2  30/40  75%  | Прогон: 70 из 100 записей  70%\x1b[K"), std::string::npos)
      << c.err.str();
  EXPECT_EQ(c.ui->run_progress().done, 70);
  // A count that starts again is a new pass over the table.
  w->SetProgressNote("AA2", 5, 40);
  // When a table's count falls from 30 to 5, a new pass begins: the 30 already counted stay, and
  // the 5 are added.
  EXPECT_EQ(c.ui->run_progress().done, 75);
}

// 300000 redraws with a painting terminal. Each paint starts with '\r'. The count of paints is
// held to two plus one per 100 ms that passed.
TEST(ConsoleBackend, RedrawPaintsAtMostTenTimesASecond) {
  Console c({}, false, /*err_terminal=*/true);
  auto w = c.ui->Open(WindowSpec("P", "p", 100, 20, {String("?C", {}, Picture::kNumber)}));
  auto start = std::chrono::steady_clock::now();
  const int kRecords = 300000;
  for (int i = 1; i <= kRecords; ++i) {
    w->SetValue("?C", i);
    w->Redraw();
  }
  auto elapsed = std::chrono::steady_clock::now() - start;
  w->Close();
  const std::string err = c.err.str();
  // The final '\r' belongs to the clearing sequence written at Close, not to a paint.
  long paints = std::count(err.begin(), err.end(), '\r') - 1;  // less the clearing
  long allowed = 2 + elapsed / std::chrono::milliseconds(100);
  EXPECT_GE(paints, 1);
  EXPECT_LE(paints, allowed);
  // Even when throttling skipped the last redraws, the final value is painted just before the line
  // is cleared.
  EXPECT_NE(err.find("\r300000\x1b[K\r\x1b[K"), std::string::npos)
      << "the last value is painted before the window closes";
}

// The factory without a display, or with an X display that cannot be reached,
// in a real process whose input is no terminal.
TEST(ConsoleBackend, ProgramWithoutDisplayRunsOnTheConsoleThroughAPipe) {
  // Each case runs the probe as a child process in a temporary folder. env -u removes the display
  // variables, so only the case's own settings apply. /dev/null as input means no terminal, and
  // stderr goes to err.txt.
  struct Case {
    const char* environment;
    const char* note;
  } cases[] = {
      {"", ""},
      {"DISPLAY=:93", "Дисплей :93 недоступен: работа в терминале.\n"},
      // A Wayland session that is gone; Qt would end the program with a core dump.
      {"XDG_RUNTIME_DIR=. WAYLAND_DISPLAY=wayland-dead", "Дисплей wayland-dead недоступен: работа в терминале.\n"},
      {"XDG_RUNTIME_DIR=. WAYLAND_DISPLAY=wayland-dead DISPLAY=:93",
       "Дисплей :93, wayland-dead недоступен: работа в терминале.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.environment);
    TempDir dir;
    // "XDG_RUNTIME_DIR=." makes the Wayland name resolve to this dead socket inside the temporary
    // folder.
    vrk::testing::MakeDeadSocket((dir.path() / "wayland-dead").string());
    std::string command = "cd '" + dir.path().string() +
                          "' && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " +
                          c.environment + " '" + VRK_UI_PROBE + "' </dev/null 2>err.txt";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[4096];
    // All of stdout is read before pclose, which then waits for the child and returns its status.
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status));
    // The probe exits with the warning's answer. Without a terminal that is the default, Нет.
    EXPECT_EQ(WEXITSTATUS(status), kNo.value) << "the warning's safe answer";
    EXPECT_EQ(out, std::string(kLog) + kKeyQuestionWithoutTerminal);
    std::ifstream err_file(dir.path() / "err.txt");
    std::stringstream err;
    err << err_file.rdbuf();
    // The unreachable displays are named first, X before Wayland, followed by the probe's backend
    // line.
    EXPECT_EQ(err.str(), std::string(c.note) + "backend: console\n");
  }
}

// Qt's warnings about the session's runtime folder (none, or another user's,
// as under root) do not reach the operator.
TEST(QtBackendProcess, SaysNothingAboutTheRuntimeFolder) {
  // Two cases: no runtime folder at all, and a folder with all permission bits (0777).
  TempDir dir;
  fs::create_directory(dir.path() / "runtime");
  fs::permissions(dir.path() / "runtime", fs::perms::all);  // too open for Qt's liking
  for (const char* runtime : {"-u XDG_RUNTIME_DIR", "XDG_RUNTIME_DIR=runtime"}) {
    SCOPED_TRACE(runtime);
    std::string command = "cd '" + dir.path().string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY " + runtime +
                          " QT_QPA_PLATFORM=offscreen '" + VRK_UI_PROBE + "' --runtime-folder </dev/null >/dev/null 2>err.txt";
    // Stdout is discarded. Only stderr is checked, and it must contain the probe's own line alone.
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    std::ifstream err_file(dir.path() / "err.txt");
    std::stringstream err;
    err << err_file.rdbuf();
    EXPECT_EQ(err.str(), "backend: qt\n");
  }
}

}  // namespace
}  // namespace vrk::ui
