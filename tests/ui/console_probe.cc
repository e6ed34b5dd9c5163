// Runs the converter-shaped procedure and the key-file question on the backend
// the factory chooses; exits with the warning's answer.
#include <iostream>

#include "tests/ui/converter_procedure.h"

int main() {
  std::unique_ptr<vrk::ui::Backend> ui = vrk::ui::MakeBackend();
  std::cerr << "backend: " << ui->name() << '\n';
  vrk::ui::testing::RunConverterShape(*ui, 1500);
  return ui->Warn(vrk::ui::testing::KeyFileQuestion());
}
