// A second process for the storage tests: opens a table in another process
// than the test's own, so that open modes and interrupted transactions can
// be tried between processes.
//
//   storage_probe open NAME MODE           prints the OPEN result code
//   storage_probe hold NAME MODE           opens, prints "ready", waits for stdin to close
//   storage_probe interrupted NAME N M     commits N records, adds M more in an
//                                          open transaction, prints "ready", waits
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <string>

#include "tests/storage/test_tables.h"

int main(int argc, char** argv) {
  using namespace vrk;
  if (argc < 4) return 2;
  std::string command = argv[1];
  Table t{vrk::testing::kPeopleDecl};
  t.name_variable() = argv[2];
  if (command == "open" || command == "hold") {
    int code = t.OPEN(int(std::strtol(argv[3], nullptr, 16)));
    std::printf("%d\n", code);
    if (command == "hold") {
      std::printf("ready\n");
      std::fflush(stdout);
      while (std::getchar() != EOF) {
      }
    }
    return 0;
  }
  if (command == "interrupted" && argc == 5) {
    if (t.OPEN(kReadWriteShared)) return 1;
    int committed = std::atoi(argv[3]), pending = std::atoi(argv[4]);
    LOGOUT(1, {&t});
    for (int i = 0; i < committed; ++i) vrk::testing::AddPerson(t, 1000 + i, "committed");
    if (COMMIT()) return 1;
    LOGOUT(1, {&t});
    for (int i = 0; i < pending; ++i) vrk::testing::AddPerson(t, 5000 + i, "pending");
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) pause();
  }
  return 2;
}
