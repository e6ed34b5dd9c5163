// The plain-file drivers: ASCII, a file of text lines (one record a line,
// written without its padding blanks and ended by CR LF), and DOS, a file of
// fixed-size binary records. Both read and append in file order; they have no
// keys and no changes in place.
#include <cstdio>
#include <filesystem>
#include <memory>

#include "platform/path_text.h"
#include "storage/error.h"
#include "storage/table_driver.h"
#include "storage/text1251.h"

namespace vrk {

namespace {

namespace fs = std::filesystem;

// One driver for both plain formats; lines_ picks the text-line form, otherwise records are
// fixed-size binary blocks.
class PlainFileTable : public TableDriver {
 public:
  PlainFileTable(Table& table, bool lines) : TableDriver(table), lines_(lines) {}

  int Open(int mode) override {
    std::string path;
    if (int code = Path(&path, false)) return code;
    // Any bit of the low four bits of the mode opens the file for update ("r+b"); with none of
    // them set the file is only read.
    writable_ = (mode & 0x0F) != 0;
    file_.reset(std::fopen(path.c_str(), writable_ ? "r+b" : "rb"));
    // Only EACCES and EROFS count as access denied; every other fopen failure is reported as a
    // missing file.
    if (!file_) return SetError(errno == EACCES || errno == EROFS ? kAccessDenied : kFileNotFound);
    return SetError(0);
  }
  int Create() override {
    if (!(table_.declaration().attrs & kCreate)) return SetError(kNoCreateAttribute);
    std::string path;
    if (int code = Path(&path, true)) return code;
    // Opening with "wb" makes or truncates the file; the handle is closed at once, so Open must
    // still follow.
    std::unique_ptr<FILE, Closer> f(std::fopen(path.c_str(), "wb"));
    return SetError(f ? 0 : kAccessDenied);
  }
  int Close() override {
    file_.reset();
    return SetError(0);
  }
  int Rename(std::string_view new_name) override {
    // The target is the file part of the new physical name as it stands; it is not placed in the
    // old file's directory.
    std::string from, to = std::string(SplitPhysicalName(new_name).file);
    if (int code = Path(&from, false)) return code;
    std::error_code ec;
    fs::rename(platform::PathOf(from), platform::PathOf(to), ec);
    return SetError(ec ? kAccessDenied : 0);
  }
  int Remove() override {
    std::string path;
    if (int code = Path(&path, false)) return code;
    std::error_code ec;
    return SetError(fs::remove(platform::PathOf(path), ec) ? 0 : kAccessDenied);
  }
  // Only file order (a negative key) exists, and choosing it rewinds the file.
  int SetOrder(int key, bool) override {
    if (key >= 0) return SetError(kUnsupportedFunction);
    std::fseek(file_.get(), 0, SEEK_SET);
    return SetError(0);
  }
  int Next(bool forward) override {
    if (!forward) return SetError(kUnsupportedFunction);
    // Remembers the byte offset where this record starts, for Position.
    position_ = std::ftell(file_.get());
    uint8_t* rec = record();
    size_t size = table_.record_size();
    if (!lines_) {
      size_t n = std::fread(rec, 1, size, file_.get());
      return SetError(n == size ? 0 : kRecordNotAvailable);
    }
    size_t n = 0;
    int c = std::fgetc(file_.get());
    if (c == EOF) return SetError(kRecordNotAvailable);
    // Bytes past the record size are read and dropped, so an overlong line loses its tail rather
    // than spilling into the next record.
    for (; c != EOF && c != '\n'; c = std::fgetc(file_.get()))
      if (n < size) rec[n++] = uint8_t(c);
    // Strips the CR of a CR LF ending; a short line is then padded with blanks, so "ab\r\n" in a
    // five-byte record reads as "ab   ".
    if (n > 0 && rec[n - 1] == '\r' && c == '\n') --n;
    std::fill(rec + n, rec + size, uint8_t(' '));
    return SetError(0);
  }
  int Get(int) override { return SetError(kUnsupportedFunction); }
  int Add() override {
    if (!writable_) return SetError(kAccessDenied);
    // Seeks to the end on each call, since reads may have moved the position.
    std::fseek(file_.get(), 0, SEEK_END);
    std::string_view data(reinterpret_cast<const char*>(record()), table_.record_size());
    // Line records are written without their trailing blanks, matching how Next pads them back.
    if (lines_) data = TrimRight(data);
    bool ok = std::fwrite(data.data(), 1, data.size(), file_.get()) == data.size() &&
              (!lines_ || std::fputs("\r\n", file_.get()) >= 0) && std::fflush(file_.get()) == 0;
    return ok ? SetError(0) : SetFileError("write failed", errno);
  }
  int Put() override { return SetError(kUnsupportedFunction); }
  int Delete() override { return SetError(kUnsupportedFunction); }
  // Counts without disturbing the read position: it saves the offset, scans, then seeks back.
  // Binary records are the file size divided by the record size, so a partial tail is not counted.
  int64_t Records() override {
    long here = std::ftell(file_.get());
    std::fseek(file_.get(), 0, SEEK_END);
    long size = std::ftell(file_.get());
    int64_t n = 0;
    if (!lines_) {
      n = size / long(table_.record_size());
    } else {
      std::fseek(file_.get(), 0, SEEK_SET);
      int c, last = '\n';
      while ((c = std::fgetc(file_.get())) != EOF) {
        if (c == '\n') ++n;
        last = c;
      }
      // An unterminated last line still counts: "a\r\nb" gives one newline plus one, that is 2. An
      // empty file keeps last at '\n' and gives 0.
      if (last != '\n') ++n;
    }
    std::fseek(file_.get(), here, SEEK_SET);
    SetError(0);
    return n;
  }
  int Empty() override {
    std::string path;
    Path(&path, false);
    file_.reset(std::fopen(path.c_str(), "w+b"));
    return SetError(file_ ? 0 : kAccessDenied);
  }
  int Pack() override { return SetError(0); }
  int Build() override { return SetError(0); }
  std::string Send(std::string_view) override {
    SetError(0);
    return {};
  }
  // The record number carries the byte offset plus one, so 0 is left free; Reset subtracts the one
  // again.
  ReadPosition Position() const override { return ReadPosition{-1, position_ + 1, {}}; }
  int Reset(const ReadPosition& p) override {
    // A position of 0 or less rewinds to the start of the file.
    std::fseek(file_.get(), long(p.record > 0 ? p.record - 1 : 0), SEEK_SET);
    return SetError(0);
  }
  bool is_open() const override { return file_ != nullptr; }

 private:
  struct Closer {
    void operator()(FILE* f) const { std::fclose(f); }
  };

  // Checks the parent directory (or "." when there is none) and, unless creating, that the file
  // exists. The error is set and returned, and it is 0 otherwise.
  int Path(std::string* path, bool creating) {
    *path = SplitPhysicalName(name()).file;
    const fs::path p = platform::PathOf(*path);
    std::error_code ec;
    fs::path dir = p.has_parent_path() ? p.parent_path() : fs::path(".");
    if (path->empty()) return SetError(kInvalidFileName);
    if (!fs::is_directory(dir, ec)) return SetError(kPathNotFound);
    if (!creating && !fs::exists(p, ec)) return SetError(kFileNotFound);
    return 0;
  }

  bool lines_;
  bool writable_ = false;
  long position_ = 0;
  std::unique_ptr<FILE, Closer> file_;
};

}  // namespace

std::unique_ptr<TableDriver> MakePlainFileDriver(Table& table) {
  // Only the Ascii driver reads lines; every other declaration handled here gets fixed binary
  // records.
  return std::make_unique<PlainFileTable>(table, table.declaration().driver == Driver::Ascii);
}

}  // namespace vrk
