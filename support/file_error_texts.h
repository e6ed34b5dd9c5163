// The database engine's own messages, which come with storage code 90
// (vrk::FileErrorText), and the file system's reasons (errno), in words an
// operator reads: the common ones in Russian, kept apart from their codes.
#pragma once

#include <string>
#include <string_view>

namespace vrk::support {

// The Russian text (Windows-1251) of an engine message such as "file is not
// a database"; empty when there is none for it.
std::string RussianFileErrorText(std::string_view message);

// An engine message in words an operator reads (UTF-8): its Russian text,
// or, for a message without one, the message named as the engine's:
// "сообщение SQLite: Page 5 is never used".
std::string ExplainedEngineText(std::string_view message);

// The current file error (code 90) as the operator is shown it: its Russian
// text, or the message itself when there is none, and the engine's code,
// "файл не является базой данных (26)". A full disk names the file it could
// not write: "на диске нет места для LPU_MT.TPS (13)". Windows-1251.
std::string FileErrorDescription();

// The current error after its code, as a log line gives it: the error's
// text, or for code 90 the file error's description. Windows-1251.
std::string OperatorErrorText();

// A file system error (an errno value) in Russian with its name, "на диске
// нет места (ENOSPC)"; the system's own text for one without a Russian text.
// UTF-8.
std::string SystemErrorText(int error);

}  // namespace vrk::support
