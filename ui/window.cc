/*
 * Keeps each open window's state on the program's side and hands it to a backend peer to show:
 * every setter changes a control's state and marks it changed, while the window as a whole is
 * marked pending. Paint passes the whole state to the peer and then clears those marks. NextEvent,
 * Redraw, PumpOneTick and Close all paint pending changes before going on, so the peer always sees
 * the latest state. Backend::Open pairs a new Window with its peer and queues an opening event.
 * The remaining functions are text and layout helpers that the backends share.
 */
#include "ui/window.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <utility>

#include "platform/path_text.h"
#include "ui/backend.h"
#include "ui/standard_windows.h"

namespace vrk::ui {

namespace {

using Clock = std::chrono::steady_clock;
// Redraw paints no more often than this after the last paint.
constexpr auto kPaintInterval = std::chrono::milliseconds(100);

// A procedure that keeps asking for events the operator cannot give.
constexpr int kIdleLimit = 1000;

// Writes n as two decimal digits, so it needs n from 0 to 99: 7 gives "07".
void PutTwo(long n, char* p) {
  p[0] = char('0' + n / 10);
  p[1] = char('0' + n % 10);
}

// CR LF and a lone CR become LF.
std::string NormalLineEnds(std::string_view text) {
  // "a\r\nb\rc" becomes "a\nb\nc".
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      out += text[i];
    } else {
      out += '\n';
      // The LF of a CR LF pair is skipped so that the pair yields a single LF.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
  }
  return out;
}

std::string ShowValue(const ControlSpec& spec, long value) {
  // A time picture shows clock text and every other control shows the plain number.
  if (spec.kind == ControlKind::kString && spec.picture == Picture::kTimeT4) {
    return FormatTimeT4(value);
  }
  return std::to_string(value);
}

}  // namespace

// Values below 1 give an empty text. Otherwise the value less one, divided by 100, gives seconds
// wrapped at a day: 360001 gives 3600 s, which is "01:00:00".
std::string FormatTimeT4(long value) {
  if (value < 1) return {};
  long seconds = (value - 1) / 100 % (24 * 3600);
  std::string out = "00:00:00";
  PutTwo(seconds / 3600, &out[0]);
  PutTwo(seconds / 60 % 60, &out[3]);
  PutTwo(seconds % 60, &out[6]);
  return out;
}

namespace {

// "  осталось ~00:01:10": the rest at the pace so far; empty before the first
// second and once everything is done.
std::string TimeLeft(long done, long total, Clock::duration elapsed) {
  // With 10 s elapsed and 25 of 100 done, it works out 10 * 75 / 25 = 30 s, which is "00:00:30".
  if (done <= 0 || done >= total || elapsed < std::chrono::seconds(1)) return {};
  const double left = std::chrono::duration<double>(elapsed).count() * double(total - done) / double(done);
  const long seconds = std::lround(left);
  std::string hms = std::to_string(seconds / 3600) + ":00:00";  // hours are not cut at a day
  // Only hours below 10 get a leading zero. 3725 s goes "1:00:00", then "01:00:00", and the
  // minutes and seconds written from the end give "01:02:05".
  if (seconds < 36000) hms.insert(0, "0");
  PutTwo(seconds / 60 % 60, &hms[hms.size() - 5]);
  PutTwo(seconds % 60, &hms[hms.size() - 2]);
  return "  осталось ~" + hms;
}

}  // namespace

std::string FormatProgressNote(const ProgressNote& note, Clock::duration elapsed) {
  // A negative total counts as 0 and done is clamped into [0, total]. Subject "X" with 30 of 120
  // gives "X  30/120  25%", and a total of 0 leaves out the percentage.
  if (note.subject.empty()) return {};
  const long total = std::max(0L, note.total);
  const long done = std::clamp(note.done, 0L, total);
  std::string line = note.subject + "  " + std::to_string(done) + "/" + std::to_string(total);
  if (total > 0) line += "  " + std::to_string(done * 100 / total) + "%";
  return line + TimeLeft(done, total, elapsed);
}

std::string FormatRunProgress(const RunProgress& run, Clock::duration elapsed) {
  // With no total, nothing is shown. done is clamped into [0, total] before the percentage, so
  // that stays between 0 and 100.
  if (run.total <= 0) return {};
  const long done = std::clamp(run.done, 0L, run.total);
  return "Прогон: " + std::to_string(done) + " из " + std::to_string(run.total) + " записей  " +
         std::to_string(done * 100 / run.total) + "%" + TimeLeft(done, run.total, elapsed);
}

int SafeAnswer(const Warning& w) {
  // The declared safe value comes first; failing that, the value of a lone button; otherwise 0.
  if (w.safe != 0) return w.safe;
  return w.buttons.size() == 1 ? w.buttons.front().value : 0;
}

std::optional<std::string> UnattendedFile(const FileRequest& request) {
  std::error_code ec;
  // An empty name, a path that is not a regular file, or a filesystem error reported through ec
  // all give nullopt.
  if (request.unattended.empty() || !std::filesystem::is_regular_file(platform::PathOf(request.unattended), ec)) return std::nullopt;
  return platform::TextOf(std::filesystem::absolute(platform::PathOf(request.unattended), ec));
}

// ---------------------------------------------------------------- Window

Window::Window(Backend& backend, WindowSpec spec)
    : backend_(backend), spec_(std::move(spec)), caption_(spec_.caption) {
  // Control states follow the specs' order, which is the order that Find and FirstPressable search
  // in.
  controls_.reserve(spec_.controls.size());
  for (const ControlSpec& s : spec_.controls) {
    ControlState c;
    c.spec = s;
    c.enabled = s.enabled;
    c.visible = s.visible;
    if (s.kind == ControlKind::kProgress) {
      c.value = s.low;
      c.shown = std::to_string(s.low);
    } else if (s.kind == ControlKind::kString && s.picture != Picture::kText &&
               s.text.empty()) {
      // A numeric picture with no text starts out showing 0 in its format, which is empty for a
      // time field.
      c.shown = ShowValue(s, 0);
    } else if (s.kind == ControlKind::kText) {
      c.shown = NormalLineEnds(s.text);
    } else {
      c.shown = s.text;
    }
    controls_.push_back(std::move(c));
  }
}

// Closing paints what is still pending before the peer closes the window.
Window::~Window() { Close(); }

// A linear search by name that returns the first match and throws for an unknown name.
ControlState& Window::Find(std::string_view control) {
  for (ControlState& c : controls_) {
    if (c.spec.name == control) return c;
  }
  throw std::invalid_argument("no control " + std::string(control) + " in window " +
                              spec_.name);
}

const ControlState& Window::Control(std::string_view control) const {
  return const_cast<Window*>(this)->Find(control);
}

void Window::Touch(ControlState& c) {
  c.changed = true;
  pending_ = true;
}

void Window::SetCaption(std::string_view utf8) {
  if (caption_ == utf8) return;
  caption_ = utf8;
  caption_changed_ = true;
  pending_ = true;
}

void Window::SetText(std::string_view control, std::string_view utf8) {
  ControlState& c = Find(control);
  std::string text;
  if (c.spec.kind == ControlKind::kText) {
    text = NormalLineEnds(utf8);
  } else if (c.spec.kind == ControlKind::kString && c.spec.picture == Picture::kText &&
             c.spec.width > 0) {
    text = CutChars(utf8, c.spec.width);
  } else {
    text = utf8;
  }
  // Text that only grows past what was shown leaves replaced unset, so painted, which Paint sets
  // to the shown length, marks where the new part starts; any other change sets replaced.
  if (text == c.shown) return;
  if (!text.starts_with(c.shown)) c.replaced = true;
  c.shown = std::move(text);
  Touch(c);
}

void Window::SetValue(std::string_view control, long value) {
  ControlState& c = Find(control);
  if (c.spec.kind == ControlKind::kProgress) {
    // Progress values are clamped into [low, high].
    value = std::max<long>(c.spec.low, std::min<long>(c.spec.high, value));
  }
  std::string shown = ShowValue(c.spec, value);
  if (value == c.value && shown == c.shown) return;
  c.value = value;
  c.shown = std::move(shown);
  c.replaced = true;
  Touch(c);
}

void Window::Enable(std::string_view control, bool on) {
  ControlState& c = Find(control);
  if (c.enabled == on) return;
  c.enabled = on;
  Touch(c);
}

void Window::SetVisible(std::string_view control, bool on) {
  ControlState& c = Find(control);
  if (c.visible == on) return;
  c.visible = on;
  Touch(c);
}

void Window::SetProgressNote(std::string_view subject, long done, long total) {
  // A new subject, or a count that goes backwards, starts the note again: its clock restarts and
  // its count goes back to 0.
  if (subject != note_.subject || done < note_.done) {
    note_.subject = subject;
    note_.started = Clock::now();
    note_.done = 0;
  }
  // The run total grows only by the increase. A note at 40 that moves to 55 adds 15, and a new
  // subject at 10 adds 10.
  backend_.AddRunDone(done - note_.done);
  note_.done = done;
  note_.total = total;
  pending_ = true;
}

void Window::SetVerdict(Verdict verdict) {
  verdict_ = std::move(verdict);
  verdict_changed_ = true;
  pending_ = true;
}

void Window::Redraw() {
  // Redraw is throttled: it paints only when something is pending and kPaintInterval has passed.
  if (closed_ || !pending_) return;
  if (Clock::now() - last_paint_ >= kPaintInterval) Paint(true);
}

void Window::Paint(bool soon_no_loop) {
  if (closed_) return;
  // The peer reads the change marks before they are cleared below.
  peer_->Paint(*this, caption_changed_, soon_no_loop);
  caption_changed_ = false;
  verdict_changed_ = false;
  for (ControlState& c : controls_) {
    c.changed = false;
    c.replaced = false;
    c.painted = c.shown.size();
  }
  pending_ = false;
  last_paint_ = Clock::now();
}

void Window::Post(EventKind kind, std::string_view control) {
  if (closed_) return;
  // A timer event is dropped when one is already queued.
  if (kind == EventKind::kTimer) {
    for (const Event& e : queue_) {
      if (e.kind == EventKind::kTimer) return;  // ticks do not pile up
    }
  }
  queue_.push_back(Event{kind, std::string(control)});
}

Event Window::NextEvent() {
  if (closed_) return Event{EventKind::kCloseRequested, {}};
  if (pending_) Paint(false);
  // Wait must queue at least one event, because front() is read right after.
  if (queue_.empty()) peer_->Wait(*this);
  Event e = std::move(queue_.front());
  queue_.pop_front();
  return e;
}

void Window::RunLoop(const std::function<bool(const Event&)>& handle) {
  // Runs until the handler returns false or the window has closed.
  while (!closed_ && handle(NextEvent())) {
  }
}

void Window::SetTimer(int hundredths) {
  if (closed_) return;
  // Negative values count as 0. A zero timer stops the ticks and removes any already queued.
  timer_ = std::max(0, hundredths);
  peer_->SetTimer(*this, timer_);
  if (timer_ == 0) {
    std::erase_if(queue_, [](const Event& e) { return e.kind == EventKind::kTimer; });
  }
}

// The event loop runs once, for what is pending, instead of waiting out a
// timer tick of its own: the window stays as live, and a run does not stop
// for a hundredth of a second at every thousand records.
void Window::PumpOneTick() {
  if (closed_) return;
  if (pending_) Paint(false);
  peer_->Pump(*this);
  queue_.clear();  // what arrived meanwhile gets no handling of its own
  // Changes made while the peer pumped are painted at once.
  if (pending_) Paint(true);
}

// A second call does nothing. After the close, NextEvent only reports a close request and Post
// ignores events.
void Window::Close() {
  if (closed_) return;
  if (pending_) Paint(true);
  peer_->Close(*this);
  closed_ = true;
  queue_.clear();
}

// ---------------------------------------------------------------- Backend

Backend::~Backend() = default;

void Backend::SetRunTotal(long records) {
  // A new run starts with none done and its clock reset; a negative count becomes 0.
  run_ = {std::max(0L, records), 0, Clock::now()};
}

void Backend::FinishRun() { run_.done = run_.total; }

void Backend::Say(std::string_view utf8_line) {
  // Each line goes to stdout with a newline and is flushed right away, so it shows even when
  // output goes to a pipe.
  std::fwrite(utf8_line.data(), 1, utf8_line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

std::unique_ptr<Window> Backend::Open(WindowSpec spec) {
  std::unique_ptr<Window> w(new Window(*this, std::move(spec)));
  try {
    w->peer_ = MakePeer(*w);
  } catch (...) {
    w->closed_ = true;  // nothing shown, nothing to close
    throw;
  }
  // Every window that opens has this event as its first.
  w->Post(EventKind::kOpened);
  return w;
}

int Backend::Warn(const Warning& warning) {
  std::unique_ptr<Window> w = Open(Stdf001Window());
  std::vector<std::string_view> places = ShowWarning(*w, warning);
  for (;;) {
    Event e = w->NextEvent();
    if (e.kind == EventKind::kCloseRequested) return 0;
    if (e.kind != EventKind::kAccepted) continue;
    for (std::size_t i = 0; i < places.size(); ++i) {
      // The place at index i belongs to buttons[i], so the answer is that button's value; a close
      // request answers 0.
      if (e.control == places[i]) return warning.buttons[i].value;
    }
  }
}

// ---------------------------------------------------------------- peers

WindowPeer::~WindowPeer() = default;

void SequentialPeer::Wait(Window& window) {
  // With a timer set, it sleeps for that long and then posts a single tick.
  if (timer_ > 0) {
    Sleep(timer_);
    window.Post(EventKind::kTimer);
    return;
  }
  // Paint resets this count. Otherwise, more than kIdleLimit waits in a row make it throw.
  if (++idle_in_a_row_ > kIdleLimit) {
    throw std::runtime_error("window " + window.spec().name +
                             " waits for input that never comes");
  }
  Idle(window);
  // If Idle posted nothing, the window is asked to close.
  if (!window.HasEvent()) window.Post(EventKind::kCloseRequested);
}

void SequentialPeer::SetTimer(Window&, int hundredths) { timer_ = hundredths; }

void SequentialPeer::Paint(Window&, bool, bool) { idle_in_a_row_ = 0; }

bool LabelBelow(const WindowSpec& window, const ControlSpec& c) {
  return window.shows_run && c.kind == ControlKind::kString && c.picture == Picture::kTimeT4 && !c.label.empty();
}

// done is clamped to total, so this gives 100% and no time-left part.
std::string LongestRunProgress() { return FormatRunProgress({99999999, 9999999, {}}, std::chrono::hours(99)); }

RunLinePlace PlaceRunLine(const WindowSpec& window, const DialogUnits& du, int labels_right, int needed) {
  RunLinePlace p;
  p.labels_y = du.Y(window.height) + du.Y(1);
  // The line starts 8 dialog units right of the labels, or at the left margin when there are none.
  p.x = std::max(du.X(1), labels_right > 0 ? labels_right + du.X(8) : 0);
  int lines = 1;
  // When the labels push the line past the window's width, it moves to the left margin, one
  // kRunLine lower, and the window grows by two lines instead of one.
  if (p.x > du.X(1) && p.x + needed > du.X(window.width)) {
    // No room beside the labels: a line of its own.
    p.x = du.X(1);
    lines = 2;
  }
  // The window widens if the line still does not fit.
  p.window_width = std::max(du.X(window.width), p.x + needed);
  p.window_height = du.Y(window.height) + du.Y(lines * kRunLine + 2);
  p.y = p.labels_y + du.Y((lines - 1) * kRunLine);
  p.width = p.window_width - p.x - du.X(1);
  p.height = du.Y(kRunLine);
  return p;
}

const ControlState* FirstPressable(const Window& window) {
  for (const ControlState& c : window.controls()) {
    // The first visible, enabled button in creation order.
    if (c.spec.kind == ControlKind::kButton && c.visible && c.enabled) return &c;
  }
  return nullptr;
}

std::string Displayed(const ControlState& control) {
  if (control.spec.label.empty()) return control.shown;
  return control.spec.label + ": " + control.shown;
}

std::string_view CutChars(std::string_view text, int chars) {
  std::size_t i = 0;
  for (int n = 0; i < text.size(); ++i) {
    // Only lead bytes are counted, so the cut falls before character chars+1. For "añb" with 2 it
    // keeps "añ", 3 bytes.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && n++ == chars) break;
  }
  return text.substr(0, i);
}

std::string WithoutTrailingBlanks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // Blanks are held back and written only before a character that is neither a blank nor a
  // newline, so "ab  \ncd  " becomes "ab\ncd".
  std::size_t blanks = 0;  // blanks met and not yet written
  for (char ch : text) {
    if (ch == ' ') {
      ++blanks;
      continue;
    }
    if (ch != '\n') out.append(blanks, ' ');
    blanks = 0;
    out += ch;
  }
  return out;
}

std::size_t CompleteLines(std::string_view text, std::size_t from,
                          std::vector<std::string_view>* lines) {
  for (;;) {
    std::size_t end = text.find('\n', from);
    // Adds each line that ends in a newline from from onwards and returns where the unended rest
    // begins: "a\nb\nc" from 0 gives "a" and "b" and returns 4.
    if (end == std::string_view::npos) return from;
    lines->push_back(text.substr(from, end - from));
    from = end + 1;
  }
}

}  // namespace vrk::ui
