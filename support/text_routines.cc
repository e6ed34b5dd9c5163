/*
 * Splits, searches and trims Windows-1251 text. Token walks the text once, building the current
 * token and counting finished ones until it reaches the n-th. Replace finds matches in an
 * upper-cased copy and copies from the original text at those offsets.
 */
#include "support/text_routines.h"

#include <charconv>

#include "storage/text1251.h"

namespace vrk::support {

namespace {

// 0 for a text that is not a number, which then selects no token.
long long NumberOf(std::string_view text) { return WholeNumber(text).value_or(0); }

bool IsDelimiter(unsigned char c, std::string_view delimiters) {
  if (c == '%') return false;
  unsigned char upper = Upper1251(c);
  for (char d : delimiters)
    if (Upper1251(uint8_t(d)) == upper) return true;
  return false;
}

}  // namespace

std::optional<long long> WholeNumber(std::string_view text) {
  text = Trim(text);
  long long n = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  // from_chars takes no leading '+' and fails on overflow, so " +5 " and a 20-digit text both give
  // nothing.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return n;
}

std::string_view TrimLeft(std::string_view text) {
  size_t start = text.find_first_not_of(' ');
  return start == std::string_view::npos ? std::string_view{} : text.substr(start);
}

std::string_view Trim(std::string_view text) { return TrimRight(TrimLeft(text)); }

std::string Cut(std::string_view text, size_t width) { return std::string(text.substr(0, width)); }

std::string Token(std::string_view delimiters, std::string_view text, std::string_view which) {
  std::string_view w = TrimLeft(which);
  char mode = 0;
  long long n;
  if (!w.empty() && (w[0] == '+' || w[0] == '-')) {
    mode = w[0];
    // Only 20 characters after the sign count; an n of 0 or below never matches, since the count
    // of ended tokens starts at 1.
    n = NumberOf(w.substr(1, 20));
  } else {
    n = NumberOf(w);
  }

  text = TrimRight(text);
  const size_t length = text.size();
  // dl: 0 while blanks split the text, -1 inside a run of such blanks,
  // otherwise the number of delimiter characters.
  long dl = long(TrimRight(delimiters).size());
  constexpr int kEndOfText = 999;
  std::string word;
  long long ended = 0;
  for (size_t k = 1; k <= length; ++k) {
    unsigned char c = uint8_t(text[k - 1]);
    int m = IsDelimiter(c, delimiters) ? 1 : 0;
    // With blank delimiters the first blank after a token ends it, and dl = -1 skips the rest of
    // the run until a non-blank resets it. With other delimiters, a blank delimiter is skipped
    // while no token has begun.
    if (c == ' ') {
      if (dl == 0) {
        if (word.empty()) continue;
        m = 1;
        dl = -1;
      } else if (dl == -1) {
        continue;
      } else if (m == 1 && word.empty()) {
        continue;
      }
    } else if (dl == -1) {
      dl = 0;
    }
    // The last character always closes the token, and it is added to the token first when it is
    // not a delimiter.
    if (k == length) {
      if (m == 0) word += char(c);
      m = kEndOfText;
    }
    if (m == 0) {
      word += char(c);
      continue;
    }
    if (++ended != n) {
      word.clear();
      continue;
    }
    if (mode == '-') return std::string(TrimLeft(text.substr(k)));
    // For "+2" on "ABC_DEF_123" the second token ends at k = 8, so the first 7 characters come
    // back: "ABC_DEF".
    if (mode == '+') return std::string(text.substr(0, m == kEndOfText ? length : k - 1));
    return word;
  }
  return mode == '+' ? std::string(text) : std::string();
}

std::string Replace(std::string_view text, std::string_view find, std::string_view with, bool all) {
  const std::string needle = Upper1251(find.substr(0, 200));
  const std::string haystack = Upper1251(text);
  std::string out;
  size_t at = 0;
  // An empty needle would be found at every position without moving on.
  while (!needle.empty()) {
    size_t p = haystack.find(needle, at);
    if (p == std::string::npos) break;
    out.append(text.substr(at, p - at));
    out.append(with);
    at = p + needle.size();
    if (!all) break;
  }
  std::string_view rest = TrimRight(text);
  // Only the tail inside the trimmed text is added: "a-b-c " with "-" to "+", all, gives "a+b+c".
  if (at < rest.size()) out.append(rest.substr(at));
  return out;
}

std::string StripLineBreaks(std::string_view text) {
  return std::string(TrimRight(Replace(text, "\r\n", " ")));
}

std::string NormalizeParam(std::string_view text) {
  if (IsBlank(StripLineBreaks(text))) return {};
  std::string_view rest = TrimLeft(text);
  if (rest[0] == '<' && text.find("</") == std::string_view::npos) return {};
  return std::string(rest);
}

}  // namespace vrk::support
