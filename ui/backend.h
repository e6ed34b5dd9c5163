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
