/*
 * Runs program windows on plain streams. Log lines go to `out` as complete lines, and questions
 * are written there and read back from `in`. A single progress line is redrawn on `err` with a
 * carriage return and an erase-to-end-of-line escape. Ask, WriteLines and OpenFile call
 * ClearProgress before writing to `out`, so the progress line never mixes with the text.
 * ConsolePeer tracks per control how much log text it has printed, and turns Idle into an Ask over
 * the window's pressable buttons.
 */
#include "ui/console_backend.h"


#include <filesystem>
#include <iostream>
#include <span>
#include <string>
#include <thread>

#include "platform/path_text.h"
#include "platform/process.h"
#include "ui/backend.h"

namespace vrk::ui {

namespace {

constexpr int kBarWidth = 20;

// Trailing CR is dropped too, so an answer typed on a terminal that sends CR LF still matches a
// number or caption.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\r' || s.back() == '\t')) {
    s.remove_suffix(1);
  }
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  return s;
}

// With low 0, high 200 and value 50, percent is 25 and filled is 5, giving "[#####...............]
// 25%". An empty or inverted range shows 0%.
std::string Bar(const ControlState& c) {
  long range = c.spec.high - c.spec.low;
  long percent = range > 0 ? (c.value - c.spec.low) * 100 / range : 0;
  long filled = percent * kBarWidth / 100;
  return "[" + std::string(filled, '#') + std::string(kBarWidth - filled, '.') + "] " +
         std::to_string(percent) + "%";
}

// The window's progress bars, strings and prompts on one line.
std::string ControlsLine(const Window& w) {
  std::string line;
  for (const ControlState& c : w.controls()) {
    if (!c.visible) continue;
    std::string part;
    if (c.spec.kind == ControlKind::kProgress) {
      part = Bar(c);
    } else if (c.spec.kind == ControlKind::kString || c.spec.kind == ControlKind::kPrompt) {
      if (!c.shown.empty()) part = Displayed(c);
    }
    if (part.empty()) continue;
    if (!line.empty()) line += "  ";
    line += part;
  }
  return line;
}

// The window's progress note when it has one, else its controls; cut to the
// terminal's width.
std::string ProgressLine(const Window& w, int columns) {
  // One instant serves both elapsed times, so the note and the run line agree.
  const auto now = std::chrono::steady_clock::now();
  const ProgressNote& note = w.progress_note();
  std::string line = note.subject.empty() ? ControlsLine(w) : FormatProgressNote(note, now - note.started);
  const RunProgress& run = w.backend().run_progress();
  if (std::string all = FormatRunProgress(run, now - run.started); w.spec().shows_run && !all.empty()) {
    line += "  | " + all;
  }
  // The line is kept one column short of the terminal's width, and at least one character long.
  return std::string(CutChars(line, std::max(1, columns - 1)));
}

class ConsoleBackend final : public Backend {
 public:
  explicit ConsoleBackend(const ConsoleStreams& streams) : s_(streams) {}

  void Message(std::string_view text, std::string_view caption, MessageKind) override {
    // The only choice is OK, so the returned value is ignored.
    std::string lines[] = {std::string(text)};
    Ask(caption, lines, {kOk}, kOk.value);
  }

  int Warn(const Warning& w) override {
    // The code goes in as a fourth line, and the default answer is the one SafeAnswer picks for
    // the warning.
    std::string lines[] = {w.lines[0], w.lines[1], w.lines[2],
                           "Номер ошибки: " + std::to_string(w.code)};
    return Ask(w.title, lines, w.buttons, SafeAnswer(w));
  }

  std::optional<std::string> OpenFile(const FileRequest& request) override;
  void Say(std::string_view utf8_line) override { WriteLines({utf8_line}); }
  // Without a terminal every question takes its default answer at once.
  bool CanAsk() const override { return s_.in_terminal; }
  void SetBusy(bool) override {}
  std::string_view name() const override { return "console"; }

  // Writes a question with its buttons and returns the value of the answer:
  // asked on a terminal, else `safe` (0: no button).
  int Ask(std::string_view title, std::span<const std::string> lines,
          const std::vector<Choice>& choices, int safe);

  void WriteLines(const std::vector<std::string_view>& lines) {
    if (lines.empty()) return;
    ClearProgress();
    // The blanks that pad the window's columns do not end a terminal line.
    for (std::string_view l : lines) *s_.out << l.substr(0, l.find_last_not_of(" \r") + 1) << '\n';
    s_.out->flush();
  }

  void ShowProgress(const std::string& line) {
    // An unchanged line is not redrawn. The erase escape clears what a longer previous line left
    // behind.
    if (!s_.err_terminal || line == progress_) return;
    *s_.err << '\r' << line << "\x1b[K" << std::flush;
    progress_ = line;
  }

  void ClearProgress() {
    if (progress_.empty()) return;
    *s_.err << "\r\x1b[K" << std::flush;
    progress_.clear();
  }

  const ConsoleStreams& streams() const { return s_; }

 protected:
  std::unique_ptr<WindowPeer> MakePeer(Window& window) override;

 private:
  // Reads one answer line from a terminal; false at the end of input.
  bool ReadLine(std::string_view prompt, std::string* line) {
    // Not a terminal means no answer, so callers fall through to their default.
    if (!s_.in_terminal) return false;
    *s_.out << prompt << std::flush;
    if (std::getline(*s_.in, *line)) return true;
    *s_.out << '\n';
    return false;
  }

  // Says which answer was taken without asking.
  void SayTaken(std::string_view answer) {
    *s_.out << "Ответ: " << answer
            << (s_.in_terminal ? " (ввод закончен)\n" : " (ввод не с терминала)\n")
            << std::flush;
  }

  ConsoleStreams s_;
  std::string progress_;  // the progress line on the terminal now
};

int ConsoleBackend::Ask(std::string_view title, std::span<const std::string> lines,
                        const std::vector<Choice>& choices, int safe) {
  ClearProgress();
  std::ostream& out = *s_.out;
  if (!title.empty()) out << "== " << title << " ==\n";
  for (const std::string& l : lines) {
    if (!l.empty()) out << l << '\n';
  }
  const Choice* safe_choice = nullptr;
  if (!choices.empty()) {
    out << "Кнопки:";
    for (std::size_t i = 0; i < choices.size(); ++i) {
      out << "  " << i + 1 << ") " << choices[i].caption;
      // Only the first choice whose value equals `safe` becomes the default shown in brackets.
      if (choices[i].value == safe && safe_choice == nullptr) safe_choice = &choices[i];
    }
    out << '\n';
  }
  std::string prompt = "Ваш выбор";
  if (safe_choice != nullptr) prompt += " [" + safe_choice->caption + "]";
  prompt += ": ";
  std::string line;
  // The loop ends at end of input or straight away when input is not a terminal. The default
  // answer is then reported and returned. With no choices nothing is read.
  while (!choices.empty() && ReadLine(prompt, &line)) {
    std::string_view answer = Trim(line);
    // An empty answer takes the default only when one of the buttons carries it; otherwise the
    // question is asked again.
    if (answer.empty() && safe_choice != nullptr) return safe;
    for (std::size_t i = 0; i < choices.size(); ++i) {
      // "2" or the second button's exact caption both choose the second button.
      if (answer == std::to_string(i + 1) || answer == choices[i].caption) {
        return choices[i].value;
      }
    }
    out << "Введите номер кнопки от 1 до " << choices.size() << ".\n";
  }
  SayTaken(safe_choice != nullptr ? std::string_view(safe_choice->caption)
                                  : std::string_view("окно закрыто без кнопки"));
  return safe;
}

std::optional<std::string> ConsoleBackend::OpenFile(const FileRequest& request) {
  namespace fs = std::filesystem;
  ClearProgress();
  std::ostream& out = *s_.out;
  out << "== " << request.title << " ==\n";
  if (!request.filters.empty()) {
    out << "Файлы:";
    for (const FileFilter& f : request.filters) out << "  " << f.caption << " (" << f.pattern << ")";
    out << '\n';
  }
  std::string line;
  while (ReadLine("Имя файла (пусто - отмена): ", &line)) {
    std::string_view answer = Trim(line);
    if (answer.empty()) return std::nullopt;
    std::error_code ec;
    // A relative name is resolved against the current directory.
    fs::path path = fs::absolute(platform::PathOf(std::string(answer)), ec);
    if (!ec) {
      fs::file_status file = fs::status(path, ec);  // a missing file is no error here
      if (fs::is_regular_file(file)) return platform::TextOf(path);
      // A new file is accepted only when may_not_exist is set and its folder exists. A directory
      // name is refused like a missing file.
      if (request.may_not_exist && !fs::exists(file) &&
          fs::is_directory(fs::status(path.parent_path(), ec))) {
        return platform::TextOf(path);
      }
    }
    out << "Нет такого файла: " << answer << '\n';
  }
  // End of input on a terminal cancels. Input that does not come from a terminal gets
  // UnattendedFile's choice instead.
  std::optional<std::string> taken = s_.in_terminal ? std::nullopt : UnattendedFile(request);
  SayTaken(taken ? *taken : "отмена");
  return taken;
}

// ---------------------------------------------------------------- window

class ConsolePeer final : public SequentialPeer {
 public:
  // printed_ has one entry per control, and Paint and Close index the window's controls by it.
  explicit ConsolePeer(ConsoleBackend& backend, const Window& window)
      : backend_(backend), printed_(window.controls().size(), 0) {}

  void Paint(Window& w, bool caption_changed, bool now) override {
    SequentialPeer::Paint(w, caption_changed, now);
    std::vector<std::string_view> lines;
    for (std::size_t i = 0; i < printed_.size(); ++i) {
      const ControlState& c = w.controls()[i];
      if (c.spec.kind != ControlKind::kText || !c.changed) continue;
      // Replaced text is printed again from its start.
      if (c.replaced) printed_[i] = 0;
      // Only lines ended by LF are printed, and the offset stops after the last one. From "a\nb"
      // at 0 it prints "a" and stores 2, keeping "b" for later.
      printed_[i] = CompleteLines(c.shown, printed_[i], &lines);
    }
    // The verdict comes after the log lines it sums up.
    if (w.verdict_changed() && !w.verdict().text.empty()) lines.push_back(w.verdict().text);
    backend_.WriteLines(lines);
    if (backend_.streams().err_terminal) {
      backend_.ShowProgress(ProgressLine(w, backend_.streams().columns));
    }
  }

  void Close(Window& w) override {
    // A last line without its line end.
    std::vector<std::string_view> lines;
    for (std::size_t i = 0; i < printed_.size(); ++i) {
      const ControlState& c = w.controls()[i];
      // Whatever follows the last printed LF is still unprinted; it goes out now as one final
      // line.
      if (c.spec.kind == ControlKind::kText && printed_[i] < c.shown.size()) {
        lines.push_back(std::string_view(c.shown).substr(printed_[i]));
      }
    }
    backend_.WriteLines(lines);
    backend_.ClearProgress();
  }

 protected:
  void Sleep(int hundredths) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(10L * hundredths));
  }

  void Idle(Window& w) override {
    std::vector<const ControlState*> buttons;
    std::vector<Choice> choices;
    for (const ControlState& c : w.controls()) {
      if (c.spec.kind == ControlKind::kButton && c.visible && c.enabled) {
        buttons.push_back(&c);
        // Each choice's value is its button's 1-based position, so the answer indexes `buttons`
        // directly.
        choices.push_back(Choice{c.shown, int(buttons.size())});
      }
    }
    if (buttons.empty()) return;  // nothing to press: the window is closed
    int pressed = 1;
    // The default is 1, so an empty answer or end of input presses the first button. Without a
    // terminal the first button is pressed unasked. Every value Ask can return here lies between 1
    // and the number of buttons.
    if (backend_.streams().in_terminal) pressed = backend_.Ask({}, {}, choices, 1);
    w.Post(EventKind::kAccepted, buttons[pressed - 1]->spec.name);
  }

 private:
  ConsoleBackend& backend_;
  std::vector<std::size_t> printed_;  // per control: bytes of complete lines printed
};

std::unique_ptr<WindowPeer> ConsoleBackend::MakePeer(Window& window) {
  return std::make_unique<ConsolePeer>(*this, window);
}

}  // namespace

std::unique_ptr<Backend> MakeConsoleBackend(const ConsoleStreams& streams) {
  return std::make_unique<ConsoleBackend>(streams);
}

std::unique_ptr<Backend> MakeConsoleBackend() {
  ConsoleStreams s;
  s.out = &std::cout;
  s.err = &std::cerr;
  s.in = &std::cin;
  // The console is prepared before the terminals are detected.
  platform::PrepareConsole();
  s.in_terminal = platform::IsTerminal(0);
  s.err_terminal = platform::IsTerminal(2);
  // The width is asked only of a terminal `err`. A width that is not positive keeps the default of
  // 80.
  if (int columns = s.err_terminal ? platform::TerminalColumns(2) : 0; columns > 0) s.columns = columns;
  return MakeConsoleBackend(s);
}

}  // namespace vrk::ui
