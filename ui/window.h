// The window layer: what a program's window procedure works with.
//
// A window is described as data (WindowSpec): caption, dialog font, size in
// dialog units and its controls in creation order. A Backend opens it and
// returns a Window; the procedure then sets control values, asks for redraws
// and takes events one at a time until it decides to leave:
//
//   std::unique_ptr<ui::Backend> backend = ui::MakeBackend();
//   std::unique_ptr<ui::Window> w = backend->Open(ui::Vrkcv002Window());
//   for (;;) {
//     ui::Event e = w->NextEvent();
//     if (e.kind == ui::EventKind::kOpened) w->Post(ui::EventKind::kAccepted, "?BOK");
//     else if (e.Accepted("?BOK")) { ... long work calling w->Redraw() ... break; }
//     else if (e.kind == ui::EventKind::kCloseRequested) break;
//   }
//
// The same procedure runs on every backend: Qt widgets on a display, the
// console without one, and a scripted backend in tests.
//
// Texts: every text that crosses this interface (captions, control texts,
// message and warning texts, file names) is UTF-8. The programs keep their
// texts in Windows-1251 and convert them with vrk::ToUtf8 (storage/text1251.h)
// when they hand them over. Line ends inside a text may be CR LF, LF or CR; all
// of them show as one line break.
//
// Drawing: setting a value only records it. Redraw() is cheap enough to call
// after every record: it marks the window for painting, and paints at most
// ten times a second (enough for a progress bar; painting more often made a
// run with its window measurably slower); NextEvent() and PumpOneTick() paint
// whatever is still pending.
//
// Nothing here needs Qt; only the Qt backend library includes Qt headers.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vrk::ui {

// ---------------------------------------------------------------- description

inline constexpr int kCyrillicCharset = 204;

struct Font {
  Font() = default;
  explicit Font(std::string family, int size = 8, bool is_bold = false,
                int char_set = kCyrillicCharset)
      : name(std::move(family)), points(size), bold(is_bold), charset(char_set) {}

  std::string name = "MS Sans Serif";  // a missing family falls back (see backends)
  int points = 8;
  bool bold = false;
  int charset = kCyrillicCharset;
};

// Position and size in dialog units: x and width in quarters of the dialog
// font's average character width, y and height in eighths of its height. A
// width or height of 0 leaves the size to the control's natural size.
struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
};

enum class ControlKind {
  kButton,    // a push button; pressing it gives kAccepted
  kPrompt,    // fixed text
  kString,    // a read-only value shown through its picture
  kProgress,  // a progress bar over [low, high]
  kText,      // multi-line read-only text (the log)
  kSheet,     // a sheet of tabs
  kTab,       // one tab of a sheet; its parent is the sheet
};

// How a kString control shows its value.
enum class Picture {
  kText,    // the text as set, cut to `width` characters when width > 0
  kNumber,  // SetValue's number in decimal, right-aligned
  kTimeT4,  // SetValue's clock value as hh:mm:ss (FormatTimeT4)
};

struct ControlSpec {
  std::string name;  // "?BOK", "?PR1"... every lookup is by this name
  ControlKind kind = ControlKind::kPrompt;
  Rect at;
  std::string text;   // caption of a button, prompt or tab; first text of a string
  bool bold = false;
  bool enabled = true;
  bool visible = true;
  bool is_default = false;   // kButton: Enter presses it; it takes the focus when enabled
  Picture picture = Picture::kText;
  int width = 0;             // kString: characters shown
  std::string label;         // kString: a caption shown in front of the value
  int low = 0, high = 100;   // kProgress
  std::optional<Font> font;  // a font of its own (kText), else the window's
  std::string parent;        // the tab (for a control) or sheet (for a tab) it lies on;
                             // positions on a tab count from the tab's page

  // Modifiers, so that a window reads as one expression.
  ControlSpec& Bold() { bold = true; return *this; }
  ControlSpec& Default() { is_default = true; return *this; }
  ControlSpec& Disabled() { enabled = false; return *this; }
  ControlSpec& Hidden() { visible = false; return *this; }
  ControlSpec& On(std::string tab) { parent = std::move(tab); return *this; }
  ControlSpec& Labelled(std::string caption) { label = std::move(caption); return *this; }
  ControlSpec& WithFont(Font own) { font = std::move(own); return *this; }
};

inline ControlSpec MakeControl(std::string name, ControlKind kind, Rect at, std::string text) {
  ControlSpec c;
  c.name = std::move(name);
  c.kind = kind;
  c.at = at;
  c.text = std::move(text);
  return c;
}
inline ControlSpec Button(std::string name, std::string caption, Rect at) {
  return MakeControl(std::move(name), ControlKind::kButton, at, std::move(caption));
}
inline ControlSpec Prompt(std::string name, std::string text, Rect at) {
  return MakeControl(std::move(name), ControlKind::kPrompt, at, std::move(text));
}
inline ControlSpec String(std::string name, Rect at, Picture picture = Picture::kText,
                          int width = 0) {
  ControlSpec c = MakeControl(std::move(name), ControlKind::kString, at, {});
  c.picture = picture;
  c.width = width;
  return c;
}
inline ControlSpec Progress(std::string name, Rect at, int low = 0, int high = 100) {
  ControlSpec c = MakeControl(std::move(name), ControlKind::kProgress, at, {});
  c.low = low;
  c.high = high;
  return c;
}
inline ControlSpec Text(std::string name, Rect at) {
  return MakeControl(std::move(name), ControlKind::kText, at, {});
}
inline ControlSpec Sheet(std::string name, Rect at) {
  return MakeControl(std::move(name), ControlKind::kSheet, at, {});
}
inline ControlSpec Tab(std::string name, std::string caption, std::string sheet) {
  ControlSpec c = MakeControl(std::move(name), ControlKind::kTab, {}, std::move(caption));
  c.parent = std::move(sheet);
  return c;
}

struct WindowSpec {
  WindowSpec() = default;
  WindowSpec(std::string spec_name, std::string utf8_caption, int w, int h,
             std::vector<ControlSpec> in_order, Font dialog_font = Font())
      : name(std::move(spec_name)),
        caption(std::move(utf8_caption)),
        font(std::move(dialog_font)),
        width(w),
        height(h),
        controls(std::move(in_order)) {}

  std::string name;     // "VRKCV002"
  std::string caption;  // UTF-8
  Font font;            // the dialog font; it also sets the dialog units
  int width = 0, height = 0;  // client area in dialog units
  bool modal = false;
  // A program's main window: it shows the whole run's progress (RunProgress)
  // on a line of its own under the controls.
  bool shows_run = false;
  std::vector<ControlSpec> controls;  // creation order
};

// ---------------------------------------------------------------- events

enum class EventKind {
  kOpened,          // the window is open and drawn; always the first event
  kAccepted,        // a button was pressed (or the procedure posted it)
  kTimer,           // the window's timer ran out
  kCloseRequested,  // the operator closed the window by its frame
};

struct Event {
  EventKind kind = EventKind::kOpened;
  std::string control;  // kAccepted: the button's name

  bool Accepted(std::string_view button) const {
    return kind == EventKind::kAccepted && control == button;
  }
};

// What a window is busy with, for backends that show it beside the controls
// (the console's progress line): `done` of `total` items of `subject`.
// `started` is when the subject was taken up, for an estimate of the rest.
struct ProgressNote {
  std::string subject;  // UTF-8; empty: no note
  long done = 0;
  long total = 0;
  std::chrono::steady_clock::time_point started{};
};

// "AA15  12000/40000  30%  осталось ~00:01:10": the note with an estimate of
// the time left from the time `elapsed` since it was started. The estimate is
// left out before the first second and once everything is done.
std::string FormatProgressNote(const ProgressNote& note, std::chrono::steady_clock::duration elapsed);

// The whole run's progress, across its tables: the records of every table the
// run will read (`total`, set at the start) and those read so far, summed from
// the progress notes of every window of the backend. Zero total: not known.
struct RunProgress {
  long total = 0;
  long done = 0;
  std::chrono::steady_clock::time_point started{};
};

// "Прогон: 12000 из 40000 записей  30%  осталось ~00:01:10"; empty while the
// total is not known. `done` is taken as at most `total`.
std::string FormatRunProgress(const RunProgress& run, std::chrono::steady_clock::duration elapsed);

// "hh:mm:ss" of the time of day that a clock value denotes (1 is midnight,
// one unit a hundredth of a second); empty text below 1. So a duration of d
// hundredths shows the whole seconds of d - 1 hundredths: 6000 is 00:00:59.
std::string FormatTimeT4(long value);

// The verdict of a run, shown under the window's log (see Window::SetVerdict).
struct Verdict {
  std::string text;           // UTF-8, one line; empty: none
  bool failed = false;        // shown in red
  int first_failing_line = -1;  // 0-based line of the log to show; -1: the end
};

// ---------------------------------------------------------------- window

class WindowPeer;  // the backend's half of a window (ui/backend.h)
class Backend;

// One control's current state, as the procedure set it.
struct ControlState {
  ControlSpec spec;
  std::string shown;  // the text the control shows, picture applied; line ends
                      // of kText are normalised to LF
  long value = 0;
  bool enabled = true;
  bool visible = true;
  // Painting bookkeeping, for backends.
  bool changed = true;
  bool replaced = true;  // kText: the text no longer extends what was painted
  std::size_t painted = 0;  // kText: bytes of `shown` the backend already has
};

class Window {
 public:
  ~Window();  // closes the window when the procedure has not
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  const WindowSpec& spec() const { return spec_; }

  // Control values. An unknown control name is a programming error and throws
  // std::invalid_argument.
  void SetCaption(std::string_view utf8);
  void SetText(std::string_view control, std::string_view utf8);
  void SetValue(std::string_view control, long value);  // progress, pictures
  void Enable(std::string_view control, bool on = true);
  void Disable(std::string_view control) { Enable(control, false); }
  void SetVisible(std::string_view control, bool on = true);
  // The note of what the window is busy with (see ProgressNote). A new
  // subject, or a count that went back, starts its clock again. Cheap enough
  // to call per record; it is shown with the next painting.
  void SetProgressNote(std::string_view subject, long done, long total);
  const ProgressNote& progress_note() const { return note_; }
  // The run's verdict under the log, where it stays visible however the log
  // scrolls: red when the run failed, the log turned to the first failing
  // line. The console prints it after the log; it is shown with the next
  // painting.
  void SetVerdict(Verdict verdict);
  const Verdict& verdict() const { return verdict_; }
  bool verdict_changed() const { return verdict_changed_; }

  const std::string& caption() const { return caption_; }
  const ControlState& Control(std::string_view control) const;
  const std::string& Shown(std::string_view control) const { return Control(control).shown; }
  const std::vector<ControlState>& controls() const { return controls_; }

  // Marks the window for painting; paints now when the last painting is at
  // least a tenth of a second ago. Cheap enough to call per record.
  void Redraw();

  // Events, in the order they happen: kOpened first, then what the procedure
  // posted and what the operator and the timer did. NextEvent paints what is
  // pending and runs the event loop until there is an event.
  void Post(EventKind kind, std::string_view control = {});
  Event NextEvent();
  // Calls `handle` with every event until it returns false.
  void RunLoop(const std::function<bool(const Event&)>& handle);

  // A repeating timer: kTimer every `hundredths`; 0 stops it and drops a
  // kTimer not yet taken.
  void SetTimer(int hundredths);
  int timer() const { return timer_; }

  // Lets the event loop take what is pending and paints: what a long run
  // calls now and then to keep the window live. It does not wait for a timer
  // tick. Events that arrive meanwhile (a press, a close by the frame) are
  // dropped.
  void PumpOneTick();

  void Close();
  bool closed() const { return closed_; }

  // For backends: events not yet taken, and painting.
  bool HasEvent() const { return !queue_.empty(); }
  void Paint(bool soon_no_loop);
  Backend& backend() const { return backend_; }

 private:
  friend class Backend;
  Window(Backend& backend, WindowSpec spec);
  ControlState& Find(std::string_view control);
  void Touch(ControlState& c);

  Backend& backend_;
  WindowSpec spec_;
  std::string caption_;
  bool caption_changed_ = true;
  std::vector<ControlState> controls_;
  std::deque<Event> queue_;
  std::unique_ptr<WindowPeer> peer_;
  bool pending_ = true;  // something not painted yet
  std::chrono::steady_clock::time_point last_paint_{};
  int timer_ = 0;
  bool closed_ = false;
  ProgressNote note_;
  Verdict verdict_;
  bool verdict_changed_ = false;
};

// ---------------------------------------------------------------- dialogs

// A button of a warning and the value its press returns.
struct Choice {
  std::string caption;
  int value = 0;
};
inline const Choice kOk{"Ok", 1};
inline const Choice kYes{"Да", 2};
inline const Choice kNo{"Нет", 4};
inline const Choice kRetry{"Повторить", 16};
inline const Choice kCancel{"Отменить", 64};

// The content of the warning window: a title, three lines, a code, up to
// three buttons and an explanation of what happened. `safe` is the value of
// the answer to take when nobody can be asked (the console without a
// terminal); 0 means the only button when there is one, else no button at all
// (the result of closing the window, 0).
struct Warning {
  Warning() = default;
  Warning(std::string t, std::array<std::string, 3> l, long c, std::vector<Choice> b, int s = 0)
      : title(std::move(t)), lines(std::move(l)), code(c), buttons(std::move(b)), safe(s) {}

  std::string title;
  std::array<std::string, 3> lines;
  long code = 0;
  std::vector<Choice> buttons;
  int safe = 0;
  std::string explanation;  // what happened, in a sentence; the window shows it first
};

// What a message box tells, for its icon.
enum class MessageKind { kInformation, kWarning, kError };

// The value a warning gives when nobody can be asked (see Warning::safe).
int SafeAnswer(const Warning& w);

struct FileFilter {
  std::string caption;  // "TPS"
  std::string pattern;  // "BASE_MT.TPS"; several patterns separated by ';'
};

struct FileRequest {
  FileRequest() = default;
  FileRequest(std::string t, std::vector<FileFilter> f, bool new_name_allowed = false)
      : title(std::move(t)), filters(std::move(f)), may_not_exist(new_name_allowed) {}

  std::string title;
  std::vector<FileFilter> filters;
  bool may_not_exist = false;  // accept a new file name in an existing folder
  // The answer when nobody can be asked (the console without a terminal):
  // this file of the working folder when it is there; otherwise, or when
  // empty, the dialog is cancelled.
  std::string unattended;
};

// The answer of a file dialog when nobody can be asked (see
// FileRequest::unattended): the file's full name, or nothing.
std::optional<std::string> UnattendedFile(const FileRequest& request);

// ---------------------------------------------------------------- backend

class Backend {
 public:
  virtual ~Backend();

  // Opens and draws the window; its first event is kOpened.
  std::unique_ptr<Window> Open(WindowSpec spec);

  // A message box with the single button "Ok"; returns when it is pressed.
  // Without a caption it is titled with the program's name; `kind` gives its
  // icon.
  virtual void Message(std::string_view text, std::string_view caption = {},
                       MessageKind kind = MessageKind::kInformation) = 0;

  // The warning window: the value of the pressed button, or 0 when the window
  // was closed without one. The default shows it in the warning window STDF001
  // through Open.
  virtual int Warn(const Warning& warning);

  // The file-open dialog: the chosen full file name, or nothing on cancel. The
  // working directory stays as it was.
  virtual std::optional<std::string> OpenFile(const FileRequest& request) = 0;

  // A line of the program's own on the standard output, beside its windows
  // (UTF-8, without its line end). The console takes its progress line away
  // first, so that the line starts at the left edge.
  virtual void Say(std::string_view utf8_line);

  // False when nobody can be asked (the console without a terminal): dialogs
  // take their safe or unattended answers at once.
  virtual bool CanAsk() const { return true; }

  // The wait cursor, on or off.
  virtual void SetBusy(bool on) = 0;

  virtual std::string_view name() const = 0;  // "qt", "console", "scripted"

  // The whole run: `records` the run will read, from now on. FinishRun
  // counts everything as done (the run is over, whatever it skipped).
  void SetRunTotal(long records);
  void FinishRun();
  const RunProgress& run_progress() const { return run_; }
  // Records read, as the windows' progress notes tell them.
  void AddRunDone(long records) { run_.done += records; }

 protected:
  // Builds the backend's half of a freshly made window and shows it.
  virtual std::unique_ptr<WindowPeer> MakePeer(Window& window) = 0;

 private:
  RunProgress run_;
};

// The wait cursor for the lifetime of the object.
class BusyCursor {
 public:
  explicit BusyCursor(Backend& backend) : backend_(backend) { backend_.SetBusy(true); }
  ~BusyCursor() { backend_.SetBusy(false); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;

 private:
  Backend& backend_;
};

// The program's window where somebody can see it, otherwise (and with
// `console`) the console on the standard streams. On Linux: Qt widgets when
// a display is there (DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM set); on
// Windows: the native window when standard input is a console. Defined in
// the backend library the programs link (vrk_ui_backend).
std::unique_ptr<Backend> MakeBackend(bool console = false);
bool DisplayPresent();

}  // namespace vrk::ui
