// vrkcvt191: converts the database set of the working folder from version
// 1.81 or 1.82 to 1.91. It takes no arguments.
#include "support/guarded_open.h"
#include "support/run_time_texts.h"
#include "support/stop_request.h"
#include "support/window_backend.h"
#include "ui/window.h"
#include "vrkcvt191/vrkcv002.h"

int main() {
  vrk::support::InstallStopHandlers();
  vrk::support::InstallRussianTexts();
  std::unique_ptr<vrk::ui::Backend> backend = vrk::ui::MakeBackend();
  vrk::support::SetBackend(backend.get());
  try {
    return int(vrk::converter::Vrkcv002(*backend));
  } catch (const vrk::support::ProgramHalt& halt) {
    // A table could not be opened or repaired: the warning has been shown,
    // and its halt text ends the program. The run record stays, so that the
    // next start puts the originals back.
    return vrk::support::EndProgram(*backend, halt);
  }
}
