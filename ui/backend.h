// The backend's side of a window: what a backend implements to show a Window.
// Programs do not include this header; backends and their tests do.
#pragma once

#include "ui/window.h"

namespace vrk::ui {

class WindowPeer {
 public:
  virtual ~WindowPeer();

  // Shows what changed since the last painting: the caption when
  // `caption_changed`, and every control whose `changed` is set. For a kText
  // control the backend appends shown.substr(painted), or shows the whole
  // text when `replaced` is set. `now`: the event loop will not run soon
  // (a redraw in the middle of a run), so show it at once.
  virtual void Paint(Window& window, bool caption_changed, bool now) = 0;

  // Runs the event loop until the window has an event (Window::HasEvent).
  virtual void Wait(Window& window) = 0;

  // Lets the event loop take what is pending (painting, the operator's
  // input) without waiting for anything. Nothing to do where no display is.
  virtual void Pump(Window&) {}

  // Starts (hundredths > 0) or stops the window's repeating timer.
  virtual void SetTimer(Window& window, int hundredths) = 0;

  // The window goes away; its last state has been painted.
  virtual void Close(Window& window) = 0;
};

// A window whose events come one after the other from a single source, with
// no live display: the console and the scripted backend. A running timer
// ticks at once (after Sleep); otherwise the operator (a terminal or a
// script) is asked through Idle.
class SequentialPeer : public WindowPeer {
 public:
  void Wait(Window& window) final;
  void SetTimer(Window& window, int hundredths) override;
  void Paint(Window& window, bool caption_changed, bool now) override;

 protected:
  // Waits out a timer period; the scripted backend does not wait at all.
  virtual void Sleep(int hundredths) = 0;
  // Nothing else will happen: posts what the operator does (press a button,
  // close the window).
  virtual void Idle(Window& window) = 0;

 private:
  int timer_ = 0;
  int idle_in_a_row_ = 0;
};

// Dialog units in pixels, reckoned from the dialog font as Windows reckons
// them: x in quarters of the average width of the 52 Latin letters (rounded
// to whole pixels), y in eighths of the font's height.
inline constexpr char kAverageWidthLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
class DialogUnits {
 public:
  DialogUnits(int letters_width, int font_height)
      : char_width_((letters_width / 26 + 1) / 2), char_height_(font_height) {}
  int X(int units) const { return (units * char_width_ + 2) / 4; }
  int Y(int units) const { return (units * char_height_ + 4) / 8; }

 private:
  int char_width_ = 0;
  int char_height_ = 0;
};

// A program's main window (WindowSpec::shows_run) has a line under its
// controls: the labels of its time fields, each under its field, then the
// whole run's progress.
inline constexpr int kRunLine = 10;  // its height, in dialog units

// A time field of a main window has no room for its label in front of the
// time: the label goes under it, on the run line.
bool LabelBelow(const WindowSpec& window, const ControlSpec& c);

// The widest text of the run's progress, for the room it needs.
std::string LongestRunProgress();

// Where the run's progress goes, in pixels. `labels_right`: the right edge of
// the labels on the line (0 without any); `needed`: the width of
// LongestRunProgress() with some room. The window keeps its own size unless
// the line needs more.
struct RunLinePlace {
  int x = 0, y = 0, width = 0, height = 0;  // the run's progress
  int labels_y = 0;                          // the labels' top
  int window_width = 0, window_height = 0;   // the client area with the line
};
RunLinePlace PlaceRunLine(const WindowSpec& window, const DialogUnits& du, int labels_right, int needed);

// The first visible, enabled button: the one an operator who is not asked
// presses. Null when there is none.
const ControlState* FirstPressable(const Window& window);

// What a string control shows, its label in front: "Номер ошибки: 30".
std::string Displayed(const ControlState& control);

// At most `chars` UTF-8 characters of text.
std::string_view CutChars(std::string_view text, int chars);

// Text as a log shows it: the blanks that pad a line out to its columns
// dropped from its end (the last line's too).
std::string WithoutTrailingBlanks(std::string_view text);

// Splits text into complete lines (without their LF) from `from` on; returns
// the offset after the last complete line.
std::size_t CompleteLines(std::string_view text, std::size_t from,
                          std::vector<std::string_view>* lines);

}  // namespace vrk::ui
