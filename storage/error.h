// Error codes and texts of the storage layer.
//
// Every storage operation leaves its result in the calling thread's error
// state: 0 on success, otherwise one of the codes below with its text. The
// codes are the ones the programs test for and are frozen; for 90 the state
// also holds the underlying file system or database message and code.
#pragma once

#include <string>
#include <string_view>

namespace vrk {

// These numbers are part of the programs' behaviour and must not change.
enum ErrorCodeValue : int {
  kNoError = 0,
  kFileNotFound = 2,
  kPathNotFound = 3,
  kAccessDenied = 5,
  kEntryNotFound = 30,  // an entry of an in-memory list
  kRecordNotFound = 35,
  kFileLocked = 32,
  kRecordNotAvailable = 33,
  kFileNotOpen = 37,
  kDuplicateKey = 40,
  kInvalidFileName = 45,
  kKeyFileMustBeRebuilt = 46,
  kInvalidRecordDeclaration = 47,
  kFileAlreadyOpen = 52,
  kNoCreateAttribute = 54,
  kTransactionActive = 56,
  kExclusiveAccessRequired = 63,
  kInvalidIndexString = 76,  // an order or key that the table does not have
  kUnsupportedFunction = 80,
  kNoLogout = 91,
  kFileSystemError = 90,
};

int ErrorCode();
// The text of the current code, in the installed language (English until
// Russian texts are installed). Windows-1251.
std::string ErrorText();
// For code 90: the underlying message and code; otherwise empty and 0.
std::string FileErrorText();
int FileErrorCode();
// For code 90: the database file the failure concerns, when it is known
// (a file system path); otherwise empty.
std::string FileErrorPath();

// The text of any code in the installed language; codes without one of
// their own get a generic text.
std::string ErrorTextOf(int code);

// Sets the thread's error state; returns the code for convenience.
int SetError(int code);
int SetFileError(std::string_view message, int file_code, std::string_view path = {});
void ClearError();

// The thread's error state taken aside, to be put back after calls that
// would overwrite it.
class SavedError {
 public:
  SavedError()
      : code_(ErrorCode()), file_text_(FileErrorText()), file_code_(FileErrorCode()), file_path_(FileErrorPath()) {}
  void Restore() const {
    if (code_ == kFileSystemError) {
      SetFileError(file_text_, file_code_, file_path_);
    } else {
      SetError(code_);
    }
  }
  int code() const { return code_; }

 private:
  int code_;
  std::string file_text_;
  int file_code_;
  std::string file_path_;
};

// Replaces the texts of the given codes for the whole process
// (texts in Windows-1251).
struct ErrorTextEntry {
  int code;
  std::string_view text;
};
void InstallErrorTexts(const ErrorTextEntry* entries, size_t count);
// Back to the built-in English texts.
void ResetErrorTexts();

}  // namespace vrk
