// The programs at a terminal: the progress line comes and goes on the same
// screen as the log, and never leaves a piece of itself in front of a line.
// Each program runs under `script`, so that both its output and its error
// stream are a terminal; what it wrote is then played on a small model of a
// terminal screen.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/temp_dir.h"
#include "tests/test_paths.h"

namespace vrk::testing {
namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The lines a terminal shows after `bytes`: CR goes back to the left edge,
// LF to the next line, ESC [ K clears to the line's end; other escapes are
// left out. Lines are not wrapped (the model is as wide as needed); a
// character is one UTF-8 sequence.
std::vector<std::string> Screen(const std::string& bytes) {
  std::vector<std::vector<std::string>> lines(1);
  std::size_t column = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char ch = bytes[i];
    std::vector<std::string>& line = lines.back();
    if (ch == '\r') {
      column = 0;
    } else if (ch == '\n') {
      lines.emplace_back();
      column = 0;
    } else if (ch == '\x1b' && i + 1 < bytes.size() && bytes[i + 1] == '[') {
      std::size_t end = i + 2;
      while (end < bytes.size() && !std::isalpha(static_cast<unsigned char>(bytes[end]))) ++end;
      if (end < bytes.size() && bytes[end] == 'K' && column < line.size()) line.resize(column);
      i = end;
    } else {
      std::size_t len = 1;
      while (i + len < bytes.size() && (static_cast<unsigned char>(bytes[i + len]) & 0xC0) == 0x80) ++len;
      std::string glyph = bytes.substr(i, len);
      i += len - 1;
      if (column < line.size()) {
        line[column] = glyph;
      } else {
        line.resize(column);
        line.push_back(glyph);
      }
      ++column;
    }
  }
  std::vector<std::string> shown;
  for (const std::vector<std::string>& l : lines) {
    std::string text;
    for (const std::string& g : l) text += g;
    while (!text.empty() && text.back() == ' ') text.pop_back();
    shown.push_back(text);
  }
  return shown;
}

TEST(TerminalScreen, ModelPlaysCarriageReturnsAndClears) {
  EXPECT_EQ(Screen("abc\rX\x1b[K\nline\r\n"), (std::vector<std::string>{"X", "line", ""}));
  EXPECT_EQ(Screen("progress 10%\r\x1b[Kнет\n"), (std::vector<std::string>{"нет", ""}));
  EXPECT_EQ(Screen("progress\rab\n"), (std::vector<std::string>{"abogress", ""}));
}

struct ProgramCase {
  const char* program;
  const char* sample;  // vrkdb sample --version
  const char* log_prefix;
};

// Every line of the run's log file shows on the screen on a line of its own,
// from the left edge: no progress line is left in front of it.
TEST(TerminalScreen, EveryLogLineStartsAtTheLeftEdge) {
  const ProgramCase cases[] = {
      {"convert", "f121-old", "convert-"},
      {"vrkcvt191", "1.82", "vrkcvt191-"},
      {"stepcvt172", "1.72", "stepcvt172-"},
  };
  for (const ProgramCase& c : cases) {
    SCOPED_TRACE(c.program);
    TempDir dir;
    const std::string where = "cd '" + dir.path().string() + "' && ";
    ASSERT_EQ(std::system((where + "'" + BinDir() + "/vrkdb' sample . --version " + c.sample +
                           " --scale 5 > /dev/null 2>&1").c_str()),
              0);
    const std::string typescript = dir / "terminal.out";
    const int rc = std::system((where + "script -qec \"env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM COLUMNS=200 '" +
                                BinDir() + "/" + c.program + "' < /dev/null\" /dev/null > '" + typescript + "' 2>&1")
                                   .c_str());
    ASSERT_TRUE(WIFEXITED(rc));
    const std::vector<std::string> screen = Screen(ReadFile(typescript));
    std::string log;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with(c.log_prefix) && name.ends_with(".log")) log = entry.path().string();
    }
    ASSERT_FALSE(log.empty()) << "no log file";
    std::istringstream lines(ReadFile(log));
    std::string line;
    int checked = 0;
    while (std::getline(lines, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      while (!line.empty() && line.back() == ' ') line.pop_back();
      if (line.empty()) continue;
      bool found = false;
      for (const std::string& s : screen) found = found || s == line;
      EXPECT_TRUE(found) << "not on a line of its own: " << line;
      ++checked;
    }
    EXPECT_GT(checked, 2);
    // The progress line is gone before the closing question.
    ASSERT_GE(screen.size(), 1u);
    for (const std::string& s : screen) EXPECT_EQ(s.find("Прогон:"), std::string::npos) << s;
  }
}

}  // namespace
}  // namespace vrk::testing
