#include "storage/run_token.h"

#include <sqlite3.h>

#include <cstring>
#include <fstream>
#include <vector>

#include "storage/sqlite_database.h"

namespace vrk {

namespace {

uint32_t BigEndian(const unsigned char* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

PageOneMarks MarksOf(const unsigned char* page) { return {BigEndian(page + 24), BigEndian(page + 60)}; }

constexpr unsigned char kJournalMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};

bool PowerOfTwoIn(uint32_t v, uint32_t low, uint32_t high) { return v >= low && v <= high && (v & (v - 1)) == 0; }

// SQLite's checksum of a journal record: the segment's nonce plus every
// 200th byte of the page, from its end.
uint32_t Checksum(uint32_t nonce, const std::vector<unsigned char>& page) {
  for (int i = int(page.size()) - 200; i > 0; i -= 200) nonce += page[size_t(i)];
  return nonce;
}

}  // namespace

bool IsRunToken(uint32_t user_version) { return user_version != 0 && user_version != uint32_t(kFormatVersion); }

uint32_t UserVersionAfterRun(uint32_t found) { return IsRunToken(found) ? uint32_t(kFormatVersion) : found; }

std::optional<PageOneMarks> FileMarks(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char header[100];
  if (!in.read(reinterpret_cast<char*>(header), sizeof header) || std::memcmp(header, "SQLite format 3", 16) != 0)
    return std::nullopt;
  return MarksOf(header);
}

// The journal: segments, each a header padded to the sector size (magic,
// record count, checksum nonce, initial page count, sector size, page size)
// and its records (page number, page image, checksum). Playback stops at the
// first header or record that is not valid, and so does this search.
std::optional<PageOneMarks> JournalMarks(const std::string& path) {
  std::ifstream in(path + "-journal", std::ios::binary);
  in.seekg(0, std::ios::end);
  const uint64_t size = uint64_t(in.tellg());
  unsigned char head[28];
  auto read_at = [&](uint64_t at, void* to, size_t n) {
    in.seekg(std::streamoff(at));
    return at + n <= size && bool(in.read(static_cast<char*>(to), std::streamsize(n)));
  };
  if (!read_at(0, head, sizeof head)) return std::nullopt;
  const uint32_t sector = BigEndian(head + 20), page_size = BigEndian(head + 24);
  if (!PowerOfTwoIn(sector, 32, 65536) || !PowerOfTwoIn(page_size, 512, 65536)) return std::nullopt;
  const uint64_t record_size = 8 + uint64_t(page_size);
  std::vector<unsigned char> page(page_size);
  for (uint64_t at = 0; at + sector <= size && read_at(at, head, sizeof head) && std::memcmp(head, kJournalMagic, 8) == 0;) {
    const uint32_t nonce = BigEndian(head + 12);
    uint64_t records = BigEndian(head + 8);
    at += sector;
    if (records == 0xffffffffu) records = size > at ? (size - at) / record_size : 0;
    for (uint64_t i = 0; i < records; ++i, at += record_size) {
      unsigned char number[4], sum[4];
      if (!read_at(at, number, 4) || !read_at(at + 4, page.data(), page_size) ||
          !read_at(at + 4 + page_size, sum, 4) || BigEndian(number) == 0 || Checksum(nonce, page) != BigEndian(sum))
        return std::nullopt;
      if (BigEndian(number) == 1) return MarksOf(page.data());
    }
    at = (at + sector - 1) / sector * sector;
  }
  return std::nullopt;
}

int WriteUserVersion(const std::string& path, uint32_t user_version) {
  sqlite3* db = nullptr;
  int rc = OpenConnection(path, &db, SQLITE_OPEN_READWRITE);
  if (rc == SQLITE_OK) {
    sqlite3_busy_timeout(db, 1000);
    const std::string sql = "PRAGMA journal_mode=OFF; PRAGMA synchronous=FULL; PRAGMA user_version=" +
                            std::to_string(int32_t(user_version));
    rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  }
  sqlite3_close(db);
  return rc;
}

}  // namespace vrk
