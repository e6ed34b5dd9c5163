/*
 * Lists the entries of a directory whose names fit a Windows-style mask. FindMatches splits the
 * mask into its folder and its last part and walks the folder with std::filesystem. It converts
 * each entry name from UTF-8 to Windows-1251 and tests it with MaskMatches, which tries the
 * matcher on the mask as given and then without a final ".*". Each match carries an attribute word
 * taken from the entry's type.
 */
#include "support/directory_listing.h"

#include <algorithm>
#include <filesystem>

#include "platform/path_text.h"
#include "storage/text1251.h"
#include "support/path_part.h"

namespace vrk::support {

namespace fs = std::filesystem;

namespace {

bool Matches(std::string_view mask, std::string_view name) {
  // Greedy with one point of return: the last "*" seen takes one more
  // character whenever the rest fails to match.
  size_t m = 0, n = 0, star = std::string_view::npos, star_n = 0;
  while (n < name.size()) {
    if (m < mask.size() && mask[m] == '*') {
      star = m++;
      star_n = n;
    } else if (m < mask.size() && (mask[m] == '?' || Upper1251(uint8_t(mask[m])) == Upper1251(uint8_t(name[n])))) {
      ++m;
      ++n;
    } else if (star != std::string_view::npos) {
      // On a mismatch after a star, the star absorbs one more name character and matching resumes
      // just after it; for mask "a*c" and name "abxc", the star grows to "b", then to "bx", before
      // "c" matches.
      m = star + 1;
      n = ++star_n;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  return m == mask.size();
}

int Attributes(const fs::directory_entry& entry) {
  std::error_code ec;
  // With an error code, a status that cannot be read makes both tests false, so such an entry gets
  // 0.
  if (entry.is_directory(ec)) return kDirectoryAttribute;
  if (entry.is_regular_file(ec)) return kPlainFileAttribute;
  return 0;
}

}  // namespace

bool MaskMatches(std::string_view mask, std::string_view name) {
  if (Matches(mask, name)) return true;
  // For mask "*.*" and name "README" the first try fails for lack of a dot; the retry with "*"
  // matches.
  return mask.ends_with(".*") && Matches(mask.substr(0, mask.size() - 2), name);
}

std::vector<DirectoryMatch> FindMatches(std::string_view mask) {
  std::string dir = PathPart(mask, "DIR");
  std::string pattern = PathPart(mask, "FILE");
  std::vector<DirectoryMatch> out;
  std::error_code ec;
  // A folder that cannot be opened gives an empty list; an error while stepping ends the walk with
  // the matches found so far.
  for (fs::directory_iterator it(dir.empty() ? fs::path(".") : platform::PathOf(ToUtf8(dir)), ec), end; !ec && it != end;
       it.increment(ec)) {
    std::string name = FromUtf8(platform::TextOf(it->path().filename()));
    if (MaskMatches(pattern, name)) out.push_back({name, Attributes(*it)});
  }
  // Names are ordered by std::string comparison, not by case-folded text.
  std::sort(out.begin(), out.end(), [](const DirectoryMatch& a, const DirectoryMatch& b) { return a.name < b.name; });
  return out;
}

}  // namespace vrk::support
