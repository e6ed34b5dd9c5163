// The library's message text and the storage error as text.
//
// Library routines that fail leave their error text in the calling thread's
// message text and, as a rule, also return it. Per thread; lives until the
// thread ends.
#pragma once

#include <string>
#include <string_view>

namespace vrk::support {

// The calling thread's last library error text (Windows-1251), at most
// 1000 characters; empty when none is pending.
const std::string& LibraryMessage();
// Replaces it; a longer text is cut to 1000 characters.
void SetLibraryMessage(std::string_view text);
// The way a routine fails: SetLibraryMessage(text), then the message as
// stored, for the routine to return.
std::string FailWith(std::string_view text);

// The current storage error (storage/error.h) as "code text", e.g.
// "46 Необходимо перестроить ключ" with the Russian texts installed, or empty
// text when the code is 0. An engine message (code 90) that has a Russian
// text is told in it, with its code: "90 файл базы данных повреждён (11)". The error state is cleared; a non-blank `flag`
// empties LibraryMessage() as well.
std::string TakeErrorText(std::string_view flag);

}  // namespace vrk::support
