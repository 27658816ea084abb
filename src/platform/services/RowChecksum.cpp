// Row checksums: FNV-1a 64 with a final mix over tag + length + bytes.
#include "platform/services/RowChecksum.h"

#include <sqlite3.h>

#include <cstring>

namespace sniper {

namespace {

// Running FNV-1a state. Since result() mixes a copy and leaves h_ alone, a hasher returned by
// start() can take more input.
class Hasher {
 public:
  void byte(std::uint8_t b) {
    h_ ^= b;
    h_ *= 0x100000001b3ull;
  }
  void u64(std::uint64_t v) {
    // Lowest byte first, by shifts rather than memory layout: 0x0102 feeds 02, 01 and then six
    // zero bytes on any machine.
    for (int i = 0; i < 8; ++i) byte(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void bytes(std::string_view s) {
    // The length goes in first so neighbouring fields can't run together: key "ab" with type "c"
    // hashes differently from "a" with "bc".
    u64(s.size());
    for (char c : s) byte(static_cast<std::uint8_t>(c));
  }
  std::int64_t result() const {
    // Spreads the last bytes' effect over every bit of the result.
    std::uint64_t z = h_;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    std::int64_t out;
    // Copies the bit pattern into the signed type, as SQLite integers are signed 64-bit; about
    // half of all sums come out negative.
    std::memcpy(&out, &z, sizeof out);
    return out;
  }

 private:
  std::uint64_t h_ = 0xcbf29ce484222325ull;
};

// Prefix shared by every kind of row. The storage class keeps integer 1 apart from text "1";
// changing the order here invalidates every stored checksum.
Hasher start(std::string_view key, std::string_view type, std::uint8_t storageClass) {
  Hasher h;
  h.bytes(key);
  h.bytes(type);
  h.byte(storageClass);
  return h;
}

}  // namespace

std::int64_t RowChecksum::ofInteger(std::string_view key, std::string_view type, std::int64_t value) {
  Hasher h = start(key, type, SQLITE_INTEGER);
  h.u64(static_cast<std::uint64_t>(value));
  return h.result();
}

std::int64_t RowChecksum::ofReal(std::string_view key, std::string_view type, double value) {
  Hasher h = start(key, type, SQLITE_FLOAT);
  std::uint64_t bits;
  // Hashes the exact bits, so 0.0 and -0.0 give different sums although they compare equal.
  std::memcpy(&bits, &value, sizeof bits);
  h.u64(bits);
  return h.result();
}

std::int64_t RowChecksum::ofText(std::string_view key, std::string_view type, std::string_view value) {
  Hasher h = start(key, type, SQLITE_TEXT);
  h.bytes(value);
  return h.result();
}

std::int64_t RowChecksum::ofNull(std::string_view key, std::string_view type) {
  return start(key, type, SQLITE_NULL).result();
}

// Leaves `out` untouched when it returns false.
bool RowChecksum::ofColumns(sqlite3_stmt* s, int first, std::int64_t& out) {
  if (sqlite3_column_type(s, first) != SQLITE_TEXT || sqlite3_column_type(s, first + 1) != SQLITE_TEXT)
    return false;
  // Reads the raw bytes without a text conversion. SQLite gives a null pointer for a zero-length
  // value, which becomes an empty view. The views point into the statement's memory, so they must
  // be used before it is stepped.
  auto text = [s](int col) {
    const auto* p = static_cast<const char*>(sqlite3_column_blob(s, col));
    return std::string_view(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(s, col)));
  };
  const std::string_view key = text(first);
  const std::string_view type = text(first + 1);
  const int col = first + 2;
  // Picks by the class SQLite stored, not by the type name, and must feed the same bytes as the
  // typed functions above.
  switch (sqlite3_column_type(s, col)) {
    case SQLITE_INTEGER: out = ofInteger(key, type, sqlite3_column_int64(s, col)); return true;
    case SQLITE_FLOAT: out = ofReal(key, type, sqlite3_column_double(s, col)); return true;
    case SQLITE_TEXT: out = ofText(key, type, text(col)); return true;
    case SQLITE_NULL: out = ofNull(key, type); return true;
    default: {
      // A blob is never written by the game; hash it as bytes under its own tag.
      Hasher h = start(key, type, SQLITE_BLOB);
      h.bytes(text(col));
      out = h.result();
      return true;
    }
  }
}

}  // namespace sniper
