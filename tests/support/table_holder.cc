// A second process for the support tests: holds one of vrkcvt191's tables,
// so that a test meets a table that another process has open.
//
//   support_table_holder LABEL NAME MODE   opens the table of declaration
//       LABEL under the name NAME in MODE (hex), prints the OPEN result code
//       and "ready", and keeps the table until its standard input closes.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "layouts/layouts.h"
#include "storage/table.h"

int main(int argc, char** argv) {
  using namespace vrk;
  if (argc != 4) return 2;
  const Declaration* d = layouts::FindDeclaration(layouts::Program::Vrkcvt191, argv[1]);
  if (!d) return 2;
  Table t{*d};
  t.name_variable() = argv[2];
  std::printf("%d\nready\n", t.OPEN(int(std::strtol(argv[3], nullptr, 16))));
  std::fflush(stdout);
  while (std::getchar() != EOF) {
  }
  return 0;
}
