// The vrkdb binary run as an operator runs it, in a scratch folder.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <fstream>
#include <string>

#include "storage/collation.h"
#include "tests/temp_dir.h"
#include "tests/test_paths.h"

namespace vrk::testing {

struct Result {
  int status;
  std::string out, err;
};

class VrkdbTest : public ::testing::Test {
 protected:
  Result Vrkdb(const std::string& args, const std::string& input = "") {
    std::string in = dir / "stdin", out = dir / "stdout", err = dir / "stderr";
    std::ofstream(in) << input;
    std::string cmd = "cd '" + dir.path().string() + "' && '" + BinDir() +
                      "/vrkdb' " + args + " < '" + in + "' > '" + out + "' 2> '" + err + "'";
    int rc = std::system(cmd.c_str());
    auto slurp = [](const std::string& path) {
      std::ifstream f(path);
      return std::string(std::istreambuf_iterator<char>(f), {});
    };
    return {WEXITSTATUS(rc), slurp(out), slurp(err)};
  }
  // SQL on a file of the folder, as another SQLite client with the key
  // collations loaded would run it.
  void Sql(const std::string& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / file).c_str(), &db), SQLITE_OK);
    RegisterCollations(db);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << sql << ": " << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
  }
  TempDir dir;
};

}  // namespace vrk::testing
