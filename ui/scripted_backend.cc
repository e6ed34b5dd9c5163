/*
 * Records everything a program shows, as lines in a transcript and as typed lists, and answers
 * each request from queues filled before the run. When a queue is empty, the fallback answer is
 * used instead: `SafeAnswer` for a warning, `UnattendedFile` for a file dialog. `MakePeer` gives
 * each window a `ScriptedPeer` that logs its opening, each verdict change and its closing. In
 * `Idle`, the peer plays the queued operator actions and turns them into posted window events.
 */
#include "ui/scripted_backend.h"

#include "ui/backend.h"

namespace vrk::ui {

// Searches the recorded controls by spec name, first match winning. An unknown name gets a
// reference to a function-local static empty string, which stays valid for any caller.
const std::string& ScriptedBackend::ShownWindow::Shown(std::string_view control) const {
  static const std::string kNone;
  for (const ControlState& c : controls) {
    if (c.spec.name == control) return c.shown;
  }
  return kNone;
}

void ScriptedBackend::Message(std::string_view text, std::string_view caption, MessageKind) {
  messages_.emplace_back(text);
  transcript_.push_back("message " + std::string(caption) + ": " + std::string(text));
}

// The safe answer is worked out first and replaced only when a scripted answer is queued. Each
// call takes at most one answer off the queue.
int ScriptedBackend::Warn(const Warning& warning) {
  warnings_.push_back(warning);
  int value = SafeAnswer(warning);
  if (!warning_answers_.empty()) {
    value = warning_answers_.front();
    warning_answers_.pop_front();
  }
  transcript_.push_back("warning " + std::to_string(warning.code) + " " + warning.title +
                        " -> " + std::to_string(value));
  return value;
}

// A queued `std::nullopt` cancels the dialog even when the request has an unattended file. The
// transcript shows such a cancel as "-> cancel".
std::optional<std::string> ScriptedBackend::OpenFile(const FileRequest& request) {
  std::optional<std::string> path = UnattendedFile(request);
  if (!file_answers_.empty()) {
    path = std::move(file_answers_.front());
    file_answers_.pop_front();
  }
  transcript_.push_back("file " + request.title + " -> " + path.value_or("cancel"));
  return path;
}

void ScriptedBackend::SetBusy(bool on) {
  busy_ = on;
  transcript_.push_back(on ? "busy on" : "busy off");
}

class ScriptedPeer final : public SequentialPeer {
 public:
  ScriptedPeer(ScriptedBackend& backend, Window& window) : backend_(backend) {
    backend_.transcript_.push_back("open " + window.spec().name + ": " + window.caption());
  }

  // The base painting runs first. A verdict line is added only when the verdict changed since the
  // last painting, so repeated paints do not repeat it.
  void Paint(Window& w, bool caption_changed, bool now) override {
    SequentialPeer::Paint(w, caption_changed, now);
    if (w.verdict_changed())
      backend_.transcript_.push_back(std::string(w.verdict().failed ? "verdict failed: " : "verdict: ") +
                                     w.verdict().text);
  }

  void Close(Window& w) override {
    // The controls are copied as they stand at closing, so `closed_windows()` keeps each control's
    // last text after the window is gone.
    backend_.closed_.push_back({w.spec().name, w.caption(), w.controls(), w.verdict()});
    backend_.transcript_.push_back("closed " + w.spec().name);
  }

 protected:
  // No waiting: a timer that is asked to sleep ticks at once.
  void Sleep(int) override {}

  // Actions are taken in script order until one is carried out. A refused press is recorded and
  // dropped, and the next action is tried in the same call. A `std::nullopt` entry posts a close
  // request as if the frame was closed. Once the queue is empty, the first pressable button is
  // pressed instead.
  void Idle(Window& w) override {
    auto& actions = backend_.actions_;
    while (!actions.empty()) {
      std::optional<std::string> action = std::move(actions.front());
      actions.pop_front();
      if (!action) {
        backend_.transcript_.push_back("close " + w.spec().name + " by frame");
        w.Post(EventKind::kCloseRequested);
        return;
      }
      const ControlState& c = w.Control(*action);
      if (c.spec.kind == ControlKind::kButton && c.visible && c.enabled) {
        Press(w, c);
        return;
      }
      backend_.transcript_.push_back("refused " + *action);
    }
    if (const ControlState* c = FirstPressable(w)) {
      Press(w, *c);
    } else {
      backend_.transcript_.push_back("close " + w.spec().name + " by frame");
    }
  }

 private:
  // The press is recorded before the `kAccepted` event carrying the button's name is posted.
  void Press(Window& w, const ControlState& c) {
    backend_.transcript_.push_back("press " + c.spec.name);
    w.Post(EventKind::kAccepted, c.spec.name);
  }

  ScriptedBackend& backend_;
};

std::unique_ptr<WindowPeer> ScriptedBackend::MakePeer(Window& window) {
  return std::make_unique<ScriptedPeer>(*this, window);
}

}  // namespace vrk::ui
