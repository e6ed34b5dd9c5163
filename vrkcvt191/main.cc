// vrkcvt191: converts the database set of the working folder from version
// 1.81 or 1.82 to 1.91. It takes no arguments.
#include "support/run_time_texts.h"
#include "ui/window.h"
#include "vrkcvt191/vrkcv002.h"

int main() {
  vrk::support::InstallRussianTexts();
  std::unique_ptr<vrk::ui::Backend> backend = vrk::ui::MakeBackend();
  return int(vrk::converter::Vrkcv002(*backend));
}
