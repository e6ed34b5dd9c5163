// Text routines of the support library.
//
// All take and return Windows-1251 text (storage/text1251.h); numbers travel
// as decimal text. None keeps state; all are safe to call from any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vrk::support {

// One piece of `text` cut at the characters of `delimiters` (letters match
// without regard to case; '%' never counts as a delimiter).
// `which` is a number n, optionally after "+" or "-":
//   "n"  the n-th token (1 = first); empty text when there is none;
//   "+n" the text before the n-th token's delimiter (the whole text, without
//        trailing blanks, when the text has fewer tokens);
//   "-n" the text after the n-th token's delimiter, leading blanks removed.
// Two adjacent delimiters enclose an empty token. Blank or empty `delimiters`
// split at runs of blanks, and leading blanks are skipped.
// Token("_", "ABC_DEF_123", "2") == "DEF", "+2" gives "ABC_DEF", "-2" "123".
std::string Token(std::string_view delimiters, std::string_view text, std::string_view which);

// `text` with the first (or, with `all`, every) occurrence of `find` replaced
// by `with`. The search ignores letter case, and `find` counts with its
// trailing blanks (at most 200 characters); the trailing blanks of `text` are
// dropped. An empty `find` replaces nothing.
std::string Replace(std::string_view text, std::string_view find, std::string_view with, bool all = false);

// `text` with its first CR LF pair turned into one blank and without trailing
// blanks. Only the first pair: callers pass single-line parameters that may
// carry one line end picked up from an edit field.
std::string StripLineBreaks(std::string_view text);

// An optional parameter as the library reads it: empty text when `text` is
// blank (after StripLineBreaks) or is a placeholder such as "<имя>" (first
// non-blank character "<" and no "</" anywhere); otherwise `text` with its
// leading blanks removed and its line breaks kept.
std::string NormalizeParam(std::string_view text);

// The whole number `text` holds ("2", " -12 "), blanks around it allowed;
// nothing for any other text.
std::optional<long long> WholeNumber(std::string_view text);

// `text` without leading blanks.
std::string_view TrimLeft(std::string_view text);
// `text` without leading and trailing blanks.
std::string_view Trim(std::string_view text);

// `text` cut to at most `width` characters.
std::string Cut(std::string_view text, size_t width);

}  // namespace vrk::support
