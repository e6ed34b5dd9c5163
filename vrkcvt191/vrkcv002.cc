#include "vrkcvt191/vrkcv002.h"

#include <filesystem>
#include <memory>

#include "storage/text1251.h"
#include "support/memory_vars.h"
#include "support/system_command.h"
#include "ui/standard_windows.h"
#include "ui/window.h"
#include "vrkcvt191/convert_all.h"
#include "vrkcvt191/run_state.h"
#include "vrkcvt191/source_checks.h"

namespace vrk::converter {

namespace {

const char* const kBackups[] = {"LPU_MT.OLD", "REG_MT.OLD", "INV_MT.OLD"};

// The end of a run: the total time, the collected repair messages, and the
// backups — removed only when nothing went wrong, for otherwise they hold
// what did not arrive in the new files.
void Finish(RunState& run, bool converted, const std::string& extension) {
  std::string repairs = support::MemoryVar("", FromUtf8("ERR_REM"));
  if (!IsBlank(repairs) && repairs != run.expected_repairs) ++run.failures;
  run.Append(FromUtf8("  Время=") + FormatT4(run.T8) + "\r\n" + " " + repairs);
  if (converted && run.failures == 0) {
    for (const char* name : kBackups) support::SystemCommand("REMOVE", name, "", "", "");
    return;
  }
  std::string kept;
  for (const char* base : {"LPU_MT.", "REG_MT.", "INV_MT."}) {
    std::string name = base + extension;
    std::error_code ec;
    if (std::filesystem::exists(name, ec)) kept += (kept.empty() ? "" : ", ") + name;
  }
  run.Append(FromUtf8("\r\nИсходные файлы сохранены: " + kept) +
             (converted ? "" : FromUtf8(" (таблицы не переносились)")) + "\r\n");
  if (!converted) ++run.failures;
}

}  // namespace

Outcome Vrkcv002(ui::Backend& backend) {
  std::unique_ptr<ui::Window> window = backend.Open(ui::Vrkcv002Window());
  RunState run;
  run.window = window.get();
  SourceCheck check = CheckSources();
  run.SS = check.message;
  run.Show();
  bool refused = !check.message.empty();

  window->RunLoop([&](const ui::Event& e) {
    switch (e.kind) {
      case ui::EventKind::kOpened:
        window->Redraw();
        if (run.SS.empty()) window->Post(ui::EventKind::kAccepted, "?BOK");
        return true;
      case ui::EventKind::kAccepted:
        if (!e.Accepted("?BOK")) return true;
        if (!run.SS.empty()) return false;
        window->Disable("?BOK");
        window->Redraw();
        Finish(run, ConvertAll(run, check.extension, check.lpu_version), check.extension);
        window->Enable("?BOK");
        window->Redraw();
        return true;
      case ui::EventKind::kCloseRequested:
        return false;
      case ui::EventKind::kTimer:
        return true;
    }
    return true;
  });
  window->Close();
  if (refused) return Outcome::kRefused;
  return run.failures == 0 ? Outcome::kDone : Outcome::kFailures;
}

}  // namespace vrk::converter
