#include "support/library_message.h"

#include "storage/error.h"
#include "storage/text1251.h"
#include "support/expression.h"
#include "support/file_error_texts.h"
#include "support/text_routines.h"

namespace vrk::support {

namespace {
constexpr size_t kMessageWidth = 1000;
thread_local std::string message;
}  // namespace

const std::string& LibraryMessage() { return message; }

void SetLibraryMessage(std::string_view text) { message = Cut(text, kMessageWidth); }

std::string FailWith(std::string_view text) {
  SetLibraryMessage(text);
  return message;
}

std::string TakeErrorText(std::string_view flag) {
  std::string text;
  if (int code = ErrorCode(); code != 0) text = std::to_string(code) + " " + ErrorText();
  // The engine's message in Russian, where the operator would otherwise read
  // only that the driver failed.
  if (ErrorCode() == kFileSystemError && !RussianFileErrorText(FileErrorText()).empty())
    text = std::to_string(kFileSystemError) + " " + FileErrorDescription();
  Evaluate("''");  // an empty text literal: its evaluation clears the error state
  if (!IsBlank(flag)) message.clear();
  return text;
}

}  // namespace vrk::support
