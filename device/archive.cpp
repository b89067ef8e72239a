/*
 * Reads the big-endian table of contents of the resource archive. openArchive opens the host file
 * through the platform layer and reports its length. load wraps that open and closes the file
 * afterwards. read parses the count and the per-entry records, keeping only entries whose bytes
 * lie inside the file. find searches the kept entries in table order.
 */
#include "device/archive.h"

#include "device/platform/regular_file.h"
#include "runtime/encodings.h"
#include "runtime/log.h"

namespace sorv {
namespace {

bool readExact(std::FILE* file, void* out, size_t size) {
  return std::fread(out, 1, size, file) == size;
}

bool readU16(std::FILE* file, uint16_t& value) {
  uint8_t b[2];
  if (!readExact(file, b, 2)) return false;
  // Big-endian: the bytes 0x01 0x02 give 0x0102.
  value = static_cast<uint16_t>((b[0] << 8) | b[1]);
  return true;
}

bool readS32(std::FILE* file, int32_t& value) {
  uint8_t b[4];
  if (!readExact(file, b, 4)) return false;
  value = static_cast<int32_t>((uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) |
                               (uint32_t{b[2]} << 8) | uint32_t{b[3]});
  return true;
}

// Only A to Z are folded; every other unit, including non-ASCII letters, must match exactly.
char16_t foldAscii(char16_t c) { return (c >= u'A' && c <= u'Z') ? c + (u'a' - u'A') : c; }

bool sameNameIgnoringCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (foldAscii(a[i]) != foldAscii(b[i])) return false;
  }
  return true;
}

}  // namespace

std::FILE* openArchive(const std::string& hostPath, uint64_t& length, std::string* fault) {
  int64_t size = 0;
  std::string why;
  std::FILE* file = platform::openRegularStream(hostPath, size, why);
  if (file == nullptr) {
    Debug::trace("data.bar: cannot open %s (%s), no resources", hostPath.c_str(), why.c_str());
    if (fault != nullptr) *fault = why;
    return nullptr;
  }
  length = static_cast<uint64_t>(size);
  return file;
}

ArchiveTable ArchiveTable::load(const std::string& hostPath) {
  uint64_t length = 0;
  std::FILE* file = openArchive(hostPath, length);
  if (file == nullptr) return ArchiveTable();
  ArchiveTable table = read(file, length, hostPath.c_str());
  std::fclose(file);
  return table;
}

ArchiveTable ArchiveTable::read(std::FILE* file, uint64_t fileLength, const char* what) {
  ArchiveTable table;
  uint16_t rawCount = 0;
  if (!readU16(file, rawCount)) {
    Debug::trace("data.bar: %s has no table", what);
    return table;
  }
  // The two count bytes are the start of the table's length.
  table.tableBytes_ = sizeof rawCount;
  // The count is an s16: a negative one announces nothing that can be read.
  int32_t count = static_cast<int16_t>(rawCount);
  if (count < 0) {
    Debug::trace("data.bar: %s announces %d entries", what, count);
    return table;
  }
  std::vector<uint8_t> nameBytes;
  bool cutShort = false;
  for (int32_t i = 0; i < count; ++i) {
    uint16_t nameLength = 0;
    ArchiveEntry entry;
    nameBytes.resize(0);
    bool whole = readU16(file, nameLength);
    if (whole) {
      nameBytes.resize(nameLength);
      whole = readExact(file, nameBytes.data(), nameLength) &&
              decodeModifiedUtf8(nameBytes.data(), nameLength, entry.name) &&
              readS32(file, entry.offset) && readS32(file, entry.size);
    }
    if (!whole) {
      // Nothing after a broken record can be located: the rest of the table is lost.
      table.dropped_ += count - i;
      cutShort = true;
      break;
    }
    // Example: a name of 7 bytes adds 2 + 7 + 4 + 4 = 15 bytes to the table's length.
    table.tableBytes_ += sizeof nameLength + nameLength + sizeof entry.offset + sizeof entry.size;
    // The sum is taken in uint64_t, so two large s32 values cannot overflow before the comparison
    // with the file length.
    bool inside = entry.offset >= 0 && entry.size >= 0 &&
                  static_cast<uint64_t>(entry.offset) + static_cast<uint64_t>(entry.size) <=
                      fileLength;
    if (!inside) {
      // A record out of bounds was still read whole, so the reader stays aligned on the next
      // record and only this entry is lost.
      table.dropped_++;
      continue;
    }
    table.entries_.push_back(std::move(entry));
  }
  if (table.dropped_ > 0) {
    Debug::trace("data.bar: %s: %d of %d table entries dropped (%s)", what, table.dropped_,
                 count, cutShort ? "table cut short or malformed" : "outside the file");
  }
  // whole_ stays true when entries were dropped for their bounds or when the count was zero;
  // usable() adds the non-empty test.
  table.whole_ = !cutShort;
  return table;
}

const ArchiveEntry* ArchiveTable::find(std::u16string_view name) const {
  // Only one slash is removed, so "//a" is looked up as "/a".
  if (!name.empty() && name[0] == u'/') name.remove_prefix(1);
  for (const ArchiveEntry& e : entries_) {
    if (sameNameIgnoringCase(e.name, name)) return &e;
  }
  return nullptr;
}

const ArchiveEntry* ArchiveTable::find(std::string_view asciiName) const {
  // Each byte becomes one char16_t unit, so only ASCII names compare as intended.
  return find(std::u16string(asciiName.begin(), asciiName.end()));
}

}  // namespace sorv
