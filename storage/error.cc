/*
 * Keeps two kinds of state: a process-wide map from code to text, filled from the built-in English
 * table and guarded by a mutex, and a per-thread record of the last error. SetError and
 * SetFileError write that record and the getters read it back. ErrorText looks the current code up
 * in the shared map, which InstallErrorTexts and ResetErrorTexts change for every thread.
 */
#include "storage/error.h"

#include <map>
#include <mutex>

namespace vrk {

namespace {

// The built-in texts of the storage layer.
constexpr ErrorTextEntry kEnglishTexts[] = {
    {2, "File Not Found"},
    {3, "Path Not Found"},
    {4, "Too Many Open Files"},
    {5, "Access Denied"},
    {7, "Memory Corrupted"},
    {8, "Insufficient Memory"},
    {15, "Invalid Drive"},
    {30, "Entry Not Found"},
    {32, "File Is Already Locked"},
    {33, "Record Not Available"},
    {35, "Record Not Found"},
    {36, "Invalid Data File"},
    {37, "File Not Open"},
    {38, "Invalid Key File"},
    {40, "Creates Duplicate Key"},
    {43, "Record Is Already Held"},
    {45, "Invalid Filename"},
    {46, "Key File Must Be Rebuilt"},
    {47, "Invalid Record Declaration"},
    {48, "Unable To Log Transaction"},
    {52, "File Already Open"},
    {54, "No Create Attribute"},
    {55, "File Must Be Shared"},
    {56, "Transaction Already Active"},
    {57, "Invalid Memo File"},
    {63, "Exclusive Access Required"},
    {64, "Sharing Violation"},
    {65, "Unable To ROLLBACK Transaction"},
    {73, "Memo File Missing"},
    {75, "Invalid Field Type Descriptor"},
    {76, "Invalid Index String"},
    {77, "Unable To Access Index"},
    {78, "Invalid Number Of Parameters"},
    {79, "Unsupported Data Type In File"},
    {80, "Unsupported File Driver Function"},
    {81, "Unknown Error Posted"},
    {88, "Invalid Key Length"},
    {89, "Record Changed By Another Station"},
    {90, "File System Error"},
    {91, "No Logout Active"},
    {92, "BUILD in Progress"},
    {93, "BUILD Cancelled"},
    {97, "Stream Error"},
    {100, "Trigger Error"},
};

struct Texts {
  std::mutex mutex;
  std::map<int, std::string> by_code;
  Texts() { Reset(); }
  // Reset clears before refilling, so texts installed for codes absent from the English table are
  // dropped too.
  void Reset() {
    by_code.clear();
    for (const ErrorTextEntry& e : kEnglishTexts) by_code[e.code] = std::string(e.text);
  }
};

Texts& TheTexts() {
  // Built on first use; C++ constructs a function-local static once even when threads race to it.
  static Texts texts;
  return texts;
}

struct State {
  int code = 0;
  std::string file_text;
  int file_code = 0;
  std::string file_path;
};
// Each thread sees only its own record, so one thread's failure never changes another's ErrorCode.
thread_local State state;

}  // namespace

int ErrorCode() { return state.code; }
// Code 0 yields an empty text rather than a lookup.
std::string ErrorText() { return state.code == 0 ? std::string() : ErrorTextOf(state.code); }
std::string FileErrorText() { return state.file_text; }
int FileErrorCode() { return state.file_code; }
std::string FileErrorPath() { return state.file_path; }

std::string ErrorTextOf(int code) {
  Texts& t = TheTexts();
  std::lock_guard lock(t.mutex);
  auto it = t.by_code.find(code);
  if (it != t.by_code.end()) return it->second;
  // A code with no entry, say 99, gets "Error 99".
  return "Error " + std::to_string(code);
}

// Clears the file fields so a later FileErrorPath does not report the path of an earlier code-90
// failure.
int SetError(int code) {
  state.code = code;
  state.file_text.clear();
  state.file_code = 0;
  state.file_path.clear();
  return code;
}

int SetFileError(std::string_view message, int file_code, std::string_view path) {
  state.code = kFileSystemError;
  state.file_text = std::string(message);
  state.file_code = file_code;
  state.file_path = std::string(path);
  return kFileSystemError;
}

void ClearError() { SetError(0); }

void InstallErrorTexts(const ErrorTextEntry* entries, size_t count) {
  Texts& t = TheTexts();
  std::lock_guard lock(t.mutex);
  // Adds or overwrites one code at a time; codes not listed keep their current text, and a later
  // entry for the same code wins.
  for (size_t i = 0; i < count; ++i) t.by_code[entries[i].code] = std::string(entries[i].text);
}

void ResetErrorTexts() {
  Texts& t = TheTexts();
  std::lock_guard lock(t.mutex);
  t.Reset();
}

}  // namespace vrk
