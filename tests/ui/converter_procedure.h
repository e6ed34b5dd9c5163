// A window procedure shaped like the converter's, written once against the
// window layer and run by the tests on every backend: on opened it presses its
// own button; the first press runs a long job that redraws after every record
// and pumps one timer tick every 1000 records and after each table, then
// re-enables the button; the next press leaves the loop.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/standard_windows.h"
#include "ui/window.h"

namespace vrk::ui::testing {

struct ProcedureRun {
  std::vector<std::string> events;  // "opened", "accepted ?BOK", "timer", "close"
  int runs = 0;
  bool button_enabled_during_run = false;
  std::string log;  // as the procedure kept it, CR LF line ends
};

struct ProcedureHooks {
  std::function<void(Window&)> after_pump;  // inside the run, after each tick
  std::function<void(Window&)> after_run;   // the button is enabled again
};

inline const char* EventName(EventKind kind) {
  switch (kind) {
    case EventKind::kOpened: return "opened";
    case EventKind::kAccepted: return "accepted";
    case EventKind::kTimer: return "timer";
    case EventKind::kCloseRequested: return "close";
  }
  return "?";
}

inline ProcedureRun RunConverterShape(Backend& ui, int records, const ProcedureHooks& hooks = {}) {
  ProcedureRun run;
  std::unique_ptr<Window> w = ui.Open(Vrkcv002Window());
  auto pump = [&] {
    w->PumpOneTick();
    if (w->Control("?BOK").enabled) run.button_enabled_during_run = true;
    if (hooks.after_pump) hooks.after_pump(*w);
  };
  w->RunLoop([&](const Event& e) {
    run.events.push_back(std::string(EventName(e.kind)) +
                         (e.control.empty() ? "" : " " + e.control));
    if (e.kind == EventKind::kCloseRequested) return false;
    if (e.kind == EventKind::kOpened) {
      w->Redraw();
      if (run.log.empty()) w->Post(EventKind::kAccepted, "?BOK");
    } else if (e.Accepted("?BOK")) {
      if (!run.log.empty()) return false;
      w->Disable("?BOK");
      w->Redraw();
      for (int table = 1; table <= 2; ++table) {
        for (int i = 1; i <= records; ++i) {
          w->SetValue("?PR1", i * 100 / records);
          w->SetValue("?T4", i + 1);
          w->Redraw();
          if (i % 1000 == 0) pump();
        }
        run.log += "LPU_MT.TPS!AA" + std::to_string(table) + "  Зп: " + std::to_string(records) +
                   "\r\n";
        w->SetText("?SS", run.log);
        pump();
      }
      run.log += "  Время=00:00:02\r\n";
      w->SetText("?SS", run.log);
      w->SetValue("?T8", 201);
      w->Redraw();
      w->Enable("?BOK");
      ++run.runs;
      if (hooks.after_run) hooks.after_run(*w);
    }
    return true;
  });
  return run;
}

// The question of a damaged key file: "Нет" is the safe answer.
inline Warning KeyFileQuestion() {
  return Warning("Файл неправильной структуры",
                 {"Неправильный ключевой файл LPU_MT.TPS!AA15", "Хотите ли Вы восстановить его?",
                  ""},
                 2, {kYes, kNo}, kNo.value);
}

}  // namespace vrk::ui::testing
