// The scripted backend: the window layer of tests.
//
// It shows nothing. It records what a program showed (windows with their
// captions and control texts as they were when they closed, message boxes,
// warnings, file dialogs, presses) and answers from a script set up before the
// run. Where the script has no answer left it answers as the console does
// without a terminal: a warning gets its safe answer, a file dialog takes
// its unattended file or is cancelled, a window waiting for the operator gets its first enabled button
// pressed (or is closed when it has none). Timers tick at once.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "ui/window.h"

namespace vrk::ui {

class ScriptedBackend final : public Backend {
 public:
  // ---- the script, each list taken in order
  void AnswerWarning(int value) { warning_answers_.push_back(value); }
  void AnswerFile(std::optional<std::string> path) { file_answers_.push_back(std::move(path)); }
  // What the operator does when a window waits for input: press a button (a
  // press on a hidden or disabled button is refused, recorded, and the next
  // action taken), or close the window by its frame.
  void Press(std::string button) { actions_.push_back(std::move(button)); }
  void CloseByFrame() { actions_.push_back(std::nullopt); }

  // ---- the record
  struct ShownWindow {
    std::string name;
    std::string caption;
    std::vector<ControlState> controls;
    Verdict verdict;
    const std::string& Shown(std::string_view control) const;  // "" when unknown
  };
  // One line per thing that happened, in order: "open NAME: caption",
  // "press ?BOK", "refused ?BOK", "close NAME by frame", "closed NAME",
  // "message CAPTION: TEXT", "warning CODE TITLE -> VALUE",
  // "file TITLE -> PATH" or "-> cancel", "busy on", "busy off",
  // "verdict: TEXT" or "verdict failed: TEXT".
  const std::vector<std::string>& transcript() const { return transcript_; }
  const std::vector<ShownWindow>& closed_windows() const { return closed_; }
  const std::vector<std::string>& messages() const { return messages_; }
  const std::vector<Warning>& warnings() const { return warnings_; }
  bool busy() const { return busy_; }

  // ---- Backend
  void Message(std::string_view text, std::string_view caption = {},
               MessageKind kind = MessageKind::kInformation) override;
  int Warn(const Warning& warning) override;
  std::optional<std::string> OpenFile(const FileRequest& request) override;
  void SetBusy(bool on) override;
  std::string_view name() const override { return "scripted"; }

 protected:
  std::unique_ptr<WindowPeer> MakePeer(Window& window) override;

 private:
  friend class ScriptedPeer;

  std::deque<int> warning_answers_;
  std::deque<std::optional<std::string>> file_answers_;
  std::deque<std::optional<std::string>> actions_;
  std::vector<std::string> transcript_;
  std::vector<ShownWindow> closed_;
  std::vector<std::string> messages_;
  std::vector<Warning> warnings_;
  bool busy_ = false;
};

}  // namespace vrk::ui
