/*
 * Exercises SystemCommand, which takes a command word, a name and optional parameters, acts on the
 * file system or reports facts about the system, and returns its answer as a Windows-1251 string.
 * Each test works in its own TempDir. Name gives the Windows-1251 string handed to the command,
 * and Path gives the filesystem path used to check the effect. A failure returns a code followed
 * by its Russian text, sets that text as the library message and leaves the storage error code at
 * 0. The last test plugs in a TableCommandHandler to show which commands reach the table layer
 * instead.
 */
#include <gtest/gtest.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "storage/error.h"
#include "support/library_message.h"
#include "support/memory_tables.h"
#include "support/run_time_texts.h"
#include "support/system_command.h"
#include "tests/storage/test_tables.h"
#include "tests/support/cp1251.h"

namespace vrk::support {
namespace {

namespace fs = std::filesystem;
using vrk::testing::TempDir;
using vrk::testing::U;
using vrk::testing::W;

// Written in binary, so the bytes ReadFile returns are exactly the ones written here.
void WriteFile(const fs::path& path, const std::string& content) { std::ofstream(path, std::ios::binary) << content; }

// A missing file leaves the stream failed, so nothing is copied and the result is an empty string.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The full paths in "M_", one a line, as UTF-8.
std::string ListedM() {
  std::string out;
  // Column 0 of each entry holds the full path; the listing commands fill the entries in name
  // order, as the tests below show.
  for (size_t i = 0; i < MemoryListM().Count(); ++i) out += U(MemoryListM().At(i)[0]) + "\n";
  return out;
}

class SystemCommandTest : public ::testing::Test {
 protected:
  // Installed once for the suite, because every failure text the tests expect is the Russian one.
  static void SetUpTestSuite() { InstallRussianTexts(); }
  // M_ is shared state that LISTMASK and LISTDIR append to, so it is emptied before every test;
  // the message is cleared so a test can tell whether a command set it.
  void SetUp() override {
    MemoryListM().Empty();
    ClearError();
    SetLibraryMessage("");
  }
  // The Windows-1251 name of a file in the scratch folder.
  std::string Name(const char* utf8) const { return W(dir_ / utf8); }
  fs::path Path(const char* utf8) const { return fs::path(dir_ / utf8); }

  TempDir dir_;
};

TEST_F(SystemCommandTest, RemoveOfAMissingFileReportsItsCode) {
  struct Case {
    const char* name;
    const char* expected;
  } cases[] = {
      {"missing.txt", "2 Файл не найден"},
      {"no-such-folder/missing.txt", "3 Путь не найден"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A missing file gives code 2 and a missing folder code 3; the text also becomes the library
    // message, yet ErrorCode stays 0, because file commands report through their result, not the
    // storage error.
    EXPECT_EQ(U(SystemCommand("REMOVE", Name(c.name))), c.expected);
    EXPECT_EQ(U(LibraryMessage()), c.expected);
    EXPECT_EQ(ErrorCode(), 0);
  }
}

TEST_F(SystemCommandTest, RemoveDeletesFilesButNotFolders) {
  WriteFile(Path("old.txt"), "x");
  SetLibraryMessage("earlier");
  // The command word is matched without regard to case and trailing spaces of the name are
  // dropped; success returns empty and leaves the earlier message as it was.
  EXPECT_EQ(SystemCommand("remove", Name("old.txt") + "   "), "");
  EXPECT_FALSE(fs::exists(Path("old.txt")));
  EXPECT_EQ(LibraryMessage(), "earlier");

  fs::create_directory(Path("folder"));
  // REMOVE deletes only files: a folder gives code 5 and stays in place.
  EXPECT_EQ(U(SystemCommand("REMOVE", Name("folder"))), "5 Нет доступа");
  EXPECT_TRUE(fs::is_directory(Path("folder")));
}

TEST_F(SystemCommandTest, CommandsWithoutANameOrTarget) {
  // The message repeats the command and the name as the caller wrote them.
  const char* kNoName = "Er=";
  // Both prefixes are passed through W because one holds Cyrillic; the expected text appends the
  // command exactly as written, so "copy " keeps its trailing space.
  const char* kNoTarget = "Er нет параметра=";
  const std::string file = Name("a.txt");
  struct Case {
    const char* command;
    std::string name;
    const char* p3;
    const char* message;
  } cases[] = {
      {"Remove", "   ", "", kNoName},
      {"REMOVE", "", "", kNoName},
      {"copy", W("<файл>"), "x", kNoName},
      {"Frobnicate", "", "", kNoName},
      {"Rename", file, "", kNoTarget},
      {"COPY", file, "   ", kNoTarget},
      {"copy ", file, "<куда>", kNoTarget},
  };
  // The file exists, so the no-target cases fail for the missing third parameter, not for a
  // missing source.
  WriteFile(Path("a.txt"), "content");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " " + U(c.name));
    SetLibraryMessage("");
    // A blank name, an unknown word, or a name in angle brackets gives the no-name text. A blank
    // or bracketed third parameter gives the no-target one. Either way the text is the prefix, the
    // command as written, a space, then the name.
    std::string expected = W(c.message) + c.command + " " + c.name;
    EXPECT_EQ(U(SystemCommand(c.command, c.name, W(c.p3))), U(expected));
    EXPECT_EQ(U(LibraryMessage()), U(expected));
  }
  // a.txt is unchanged and is still the only entry in the folder, so no case copied or renamed
  // anything.
  EXPECT_EQ(ReadFile(Path("a.txt")), "content");
  EXPECT_EQ(fs::directory_iterator(dir_.path())->path().filename(), "a.txt");
}

TEST_F(SystemCommandTest, RenameAndCopy) {
  WriteFile(Path("a.txt"), "first");
  // On success RENAME and COPY both return the target name.
  EXPECT_EQ(SystemCommand("RENAME", Name("a.txt"), Name("b.txt")), Name("b.txt"));
  EXPECT_FALSE(fs::exists(Path("a.txt")));
  EXPECT_EQ(ReadFile(Path("b.txt")), "first");

  EXPECT_EQ(SystemCommand("COPY", Name("b.txt"), Name("c.txt")), Name("c.txt"));
  EXPECT_EQ(ReadFile(Path("b.txt")), "first");
  EXPECT_EQ(ReadFile(Path("c.txt")), "first");

  // A copy replaces its target.
  WriteFile(Path("d.txt"), "second");
  EXPECT_EQ(SystemCommand("COPY", Name("d.txt"), Name("c.txt")), Name("c.txt"));
  EXPECT_EQ(ReadFile(Path("c.txt")), "second");

  // The result holds at most 60 characters.
  std::string long_name = Name("a-name-long-enough-to-pass-sixty-characters-in-all.txt");
  ASSERT_GT(long_name.size(), 60u);
  // Only the returned name is cut to 60 characters; the copy itself uses the full name, which is
  // why the file is read back under long_name.
  EXPECT_EQ(SystemCommand("COPY", Name("d.txt"), long_name), long_name.substr(0, 60));
  EXPECT_EQ(ReadFile(long_name), "second");
}

TEST_F(SystemCommandTest, FailedRenameAndCopyLoseNothing) {
  WriteFile(Path("a.txt"), "source");
  WriteFile(Path("b.txt"), "target");
  fs::create_directory(Path("sub"));
  struct Case {
    const char* command;
    const char* from;
    const char* to;
    const char* expected;
  } cases[] = {
      // A rename never replaces an existing file.
      {"RENAME", "a.txt", "b.txt", "5 Нет доступа"},
      {"RENAME", "missing.txt", "c.txt", "2 Файл не найден"},
      {"RENAME", "a.txt", "no-such-folder/c.txt", "3 Путь не найден"},
      // A copy onto its own source, under any spelling, would empty it.
      {"COPY", "a.txt", "a.txt", "5 Нет доступа"},
      {"COPY", "a.txt", "sub/../a.txt", "5 Нет доступа"},
      {"COPY", "missing.txt", "c.txt", "2 Файл не найден"},
      {"COPY", "a.txt", "no-such-folder/c.txt", "3 Путь не найден"},
      {"COPY", "sub", "c.txt", "5 Нет доступа"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " " + c.from + " " + c.to);
    // After every failure both files keep their contents and c.txt was never made, so no failed
    // step overwrote or half-wrote a target.
    EXPECT_EQ(U(SystemCommand(c.command, Name(c.from), Name(c.to))), c.expected);
    EXPECT_EQ(U(LibraryMessage()), c.expected);
    EXPECT_EQ(ReadFile(Path("a.txt")), "source");
    EXPECT_EQ(ReadFile(Path("b.txt")), "target");
    EXPECT_FALSE(fs::exists(Path("c.txt")));
  }
}

TEST_F(SystemCommandTest, Exist) {
  // A Cyrillic name checks that the Windows-1251 string from Name reaches the file created under
  // its UTF-8 path.
  WriteFile(Path("Отчёт.txt"), "x");
  struct Case {
    const char* command;
    std::string name;
    const char* expected;
  } cases[] = {
      {"EXIST", Name("Отчёт.txt"), "1"},
      {"exist", Name("Отчёт.txt") + "  ", "1"},
      {"Exist", W(dir_.path().string()), "1"},
      {"EXIST", Name("missing.txt"), ""},
      {"EXIST", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U(c.name));
    // EXIST gives "1" for an existing file or folder and empty otherwise, including for an empty
    // name; trailing spaces are dropped first.
    EXPECT_EQ(SystemCommand(c.command, c.name), c.expected);
  }
}

TEST_F(SystemCommandTest, ListMaskAppendsPlainFilesToM) {
  // The files cover mixed case, another extension, a dot file and a Cyrillic name; the folders
  // include one named like a matching file.
  for (const char* file : {"b.TXT", "a.txt", "c.dat", ".hidden.txt", "Отчёт.txt"}) WriteFile(Path(file), "x");
  fs::create_directory(Path("folder.txt"));
  fs::create_directory(Path("other"));
  fs::create_directory(Path(".git"));

  std::string mask = Name("*.txt");
  // The result is the number of entries in M_ after the call. Here that is three: the match
  // ignores case (b.TXT), leaves out the dot file and skips the folder named folder.txt.
  EXPECT_EQ(SystemCommand("LISTMASK", mask), "3");
  std::string d = dir_.path().string() + "/";
  EXPECT_EQ(ListedM(), d + "a.txt\n" + d + "b.TXT\n" + d + "Отчёт.txt\n");
  // "M_" is not emptied first.
  EXPECT_EQ(SystemCommand("LISTMASK", mask), "6");
  // The second listing appends the same three paths again, so entry 3 repeats entry 0 and the
  // count is 6.
  EXPECT_EQ(MemoryListM().At(3)[0], MemoryListM().At(0)[0]);

  MemoryListM().Empty();
  // The case-insensitive match covers Cyrillic too: ОТЧЁТ.* finds Отчёт.txt.
  EXPECT_EQ(SystemCommand("ListMask", Name("ОТЧЁТ.*") + "  "), "1");
  // A missing folder or a mask with no match adds nothing and is no failure; the result is still
  // the one entry already in M_.
  EXPECT_EQ(SystemCommand("LISTMASK", Name("no-such-folder/*.*")), "1");
  EXPECT_EQ(SystemCommand("LISTMASK", Name("*.none")), "1");
}

TEST_F(SystemCommandTest, ListDirAppendsFolders) {
  WriteFile(Path("file.txt"), "x");
  for (const char* folder : {"zeta", "alpha", ".git"}) fs::create_directory(Path(folder));
  // LISTDIR lists only folders, in name order, leaving out the dot folder; *.* matches folder
  // names without a dot as well.
  EXPECT_EQ(SystemCommand("LISTDIR", Name("*.*")), "2");
  std::string d = dir_.path().string() + "/";
  EXPECT_EQ(ListedM(), d + "alpha\n" + d + "zeta\n");
}

TEST_F(SystemCommandTest, DelMaskDeletesMatchingFilesOnly) {
  for (const char* file : {"x1.tmp", "X2.TMP", ".x3.tmp", "keep.txt"}) WriteFile(Path(file), "x");
  fs::create_directory(Path("folder.tmp"));
  // DELMASK returns empty. Unlike the listing, it removes the dot file too; it leaves folders and
  // the file that does not match, and it does not touch M_.
  EXPECT_EQ(SystemCommand("DELMASK", Name("*.tmp")), "");
  for (const char* gone : {"x1.tmp", "X2.TMP", ".x3.tmp"}) EXPECT_FALSE(fs::exists(Path(gone))) << gone;
  EXPECT_TRUE(fs::exists(Path("keep.txt")));
  EXPECT_TRUE(fs::is_directory(Path("folder.tmp")));
  EXPECT_EQ(MemoryListM().Count(), 0u);
}

TEST_F(SystemCommandTest, AddDirAndDelDir) {
  struct Step {
    const char* command;
    const char* name;
    bool succeeds;
    bool exists_after;
  } steps[] = {
      {"ADDDIR", "new", true, true},
      {"ADDDIR", "new", false, true},
      {"ADDDIR", "missing/new", false, false},
      {"ADDDIR", "Новая папка", true, true},
      {"DELDIR", "Новая папка", true, false},
      {"DELDIR", "Новая папка", false, false},
      {"ADDDIR", "new/inner", true, true},
      {"DELDIR", "new", false, true},  // not empty
      {"DELDIR", "new/inner", true, false},
      {"deldir", "new", true, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.command) + " " + s.name);
    std::string name = Name(s.name);
    // Each name carries two trailing spaces that the commands drop. Success returns the name
    // without them. ADDDIR fails on an existing folder or a missing parent, and DELDIR fails on a
    // missing or non-empty folder.
    EXPECT_EQ(SystemCommand(s.command, name + "  "), s.succeeds ? name : "");
    EXPECT_EQ(fs::is_directory(Path(s.name)), s.exists_after);
  }
}

TEST_F(SystemCommandTest, PathCommandsAndCommandWords) {
  // From this name DIR gives C:\DATA\, FILE everything after it including the table part, FILE1
  // the part before the first dot and EXT the part after it. Leading spaces, a trailing CR LF and
  // the case of the word do not matter.
  const std::string table = "C:\\DATA\\LPU_MT.TPS\\!AA1";
  struct Case {
    const char* command;
    const char* expected;
  } cases[] = {
      {"DIR", "C:\\DATA\\"},
      {"file", "LPU_MT.TPS\\!AA1"},
      {"  File1", "LPU_MT"},
      {"EXT\r\n", "TPS\\!AA1"},
      // A word is compared in full; an unknown one on a plain file goes to the
      // table functions, which know no table of that name.
      {"EXTENSION", "C:\\DATA\\LPU_MT.TPS\\!AA1 - такой таблицы нет в приложении!"},
      {"FIL", "C:\\DATA\\LPU_MT.TPS\\!AA1 - такой таблицы нет в приложении!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    EXPECT_EQ(U(SystemCommand(c.command, table)), c.expected);
  }
}

TEST_F(SystemCommandTest, ProgramAndSystem) {
  // The expected program name and folder come from /proc/self/exe, so this test relies on that
  // link being there.
  fs::path exe = fs::read_symlink("/proc/self/exe");
  EXPECT_EQ(SystemCommand("APP", ""), exe.stem().string());
  EXPECT_EQ(SystemCommand("AppPath", ""), exe.parent_path().string() + "/");

  std::string params;
  const std::vector<std::string> argv = ::testing::internal::GetArgvs();
  // The arguments are rebuilt the way APPPARAM is expected to join them: one space apart, any
  // argument holding a space put in double quotes, trailing spaces trimmed, then upper-cased in
  // Windows-1251.
  for (size_t i = 1; i < argv.size(); ++i) {
    const std::string& arg = argv[i];
    params += (params.empty() ? "" : " ") + (arg.find(' ') == std::string::npos ? arg : '"' + arg + '"');
  }
  EXPECT_EQ(U(SystemCommand("APPPARAM", "")), U(Upper1251(W(std::string(TrimRight(params))))));

  utsname u;
  ASSERT_EQ(uname(&u), 0);
  // OSVER is the kernel name and release reported by uname, joined by one space.
  EXPECT_EQ(SystemCommand("OSVER", ""), std::string(u.sysname) + " " + u.release);

  passwd* pw = getpwuid(geteuid());
  ASSERT_NE(pw, nullptr);
  EXPECT_EQ(SystemCommand("USER", ""), pw->pw_name);
}

TEST_F(SystemCommandTest, TempFollowsTmpdir) {
  // TMPDIR is saved and put back so later tests see the environment they started with; TEMP ends
  // in a slash and falls back to /tmp/ when the variable is unset.
  const char* saved = getenv("TMPDIR");
  std::string restore = saved ? saved : "";
  setenv("TMPDIR", dir_.path().c_str(), 1);
  EXPECT_EQ(SystemCommand("TEMP", ""), dir_.path().string() + "/");
  unsetenv("TMPDIR");
  EXPECT_EQ(SystemCommand("TEMP", ""), "/tmp/");
  if (saved) setenv("TMPDIR", restore.c_str(), 1);
}

TEST_F(SystemCommandTest, TypeDisk) {
  // A path in a missing folder gives 1; the scratch folder may sit on different kinds of disk, so
  // any of the accepted values passes.
  EXPECT_EQ(SystemCommand("TYPEDISK", Name("no-such-folder/x")), "1");
  std::string here = SystemCommand("TYPEDISK", W(dir_.path().string()));
  EXPECT_TRUE(here == "2" || here == "3" || here == "4" || here == "6") << here;
  // /dev/shm is a memory file system wherever it exists.
  if (fs::is_directory("/dev/shm")) {
    EXPECT_EQ(SystemCommand("TYPEDISK", "/dev/shm"), "6");
  }
}

// A registry that knows one table, as the table layer will plug itself in.
class OneTableRegistry : public TableCommandHandler {
 public:
  static constexpr const char* kTable = "LPU_MT.TPS\\!AA1";
  // Only this one table name, compared without regard to case in Windows-1251, has a label; any
  // other name gets empty.
  std::string Label(std::string_view name) override { return IsTable(name) ? "AA1" : ""; }
  // nullopt hands the command back to SystemCommand's own handling; a value becomes the command's
  // result, here showing the word already upper-cased and the third parameter.
  std::optional<std::string> TableCommand(const CommandCall& call) override {
    if (!IsTable(call.name)) return std::nullopt;
    return "table " + call.word + " " + std::string(call.p3);
  }
  // Reached for a word SystemCommand does not handle itself on a name this registry does not own,
  // as PACK on a plain file shows.
  std::string TableFunction(const CommandCall& call) override { return "function " + call.word; }

 private:
  static bool IsTable(std::string_view name) { return EqualsIgnoreCase1251(name, kTable); }
};

TEST_F(SystemCommandTest, TheRegistryIsAskedWhenPluggedIn) {
  WriteFile(Path("plain.txt"), "x");
  struct Case {
    const char* command;
    std::string name;
    const char* without;
    const char* with;
  } cases[] = {
      {"LABEL", OneTableRegistry::kTable, "", "AA1"},
      {"LABEL", Name("plain.txt"), "", ""},
      {"REMOVE", OneTableRegistry::kTable, "2 Файл не найден", "table REMOVE p"},
      {"pack", OneTableRegistry::kTable, "", "table PACK p"},
      {"PACK", Name("plain.txt"), "", "function PACK"},
      {"EXIST", Name("plain.txt"), "1", "1"},
  };
  // SetTableCommandHandler returns the handler it replaces, which the check at the end of each
  // pass uses to confirm what had been plugged in.
  for (bool plugged : {false, true}) {
    OneTableRegistry registry;
    SetTableCommandHandler(plugged ? &registry : nullptr);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(plugged ? "with " : "without ") + c.command + " " + c.name);
      // Without the handler, LABEL and PACK give empty and REMOVE on the table name falls through
      // to file removal. With it, the table's answer wins. EXIST on a plain file is answered by
      // SystemCommand either way.
      EXPECT_EQ(U(SystemCommand(c.command, c.name, "p")), plugged ? c.with : c.without);
    }
    EXPECT_EQ(SetTableCommandHandler(nullptr), plugged ? &registry : nullptr);
  }
  // REMOVE was only ever given the table name, so the plain file survives both passes.
  EXPECT_TRUE(fs::exists(Path("plain.txt")));
}

}  // namespace
}  // namespace vrk::support
