// Runs the converter-shaped procedure and the key-file question on the backend
// the factory chooses; exits with the warning's answer.
//
// With --runtime-folder it only makes the backend, and asks Qt for the
// session's runtime folder as the platform integrations do, and exits 0.
#include <QStandardPaths>
#include <iostream>
#include <string_view>

#include "tests/ui/converter_procedure.h"

int main(int argc, char** argv) {
  std::unique_ptr<vrk::ui::Backend> ui = vrk::ui::MakeBackend();
  std::cerr << "backend: " << ui->name() << '\n';
  if (argc > 1 && std::string_view(argv[1]) == "--runtime-folder") {
    QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return 0;
  }
  vrk::ui::testing::RunConverterShape(*ui, 1500);
  return ui->Warn(vrk::ui::testing::KeyFileQuestion());
}
