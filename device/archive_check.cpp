/*
 * Decides whether an open archive can carry the game, returning the first fault found as the
 * verdict's text. checkArchiveFile screens the length, reads the table with ArchiveTable::read and
 * refuses any dropped record, an empty table or an entry that starts inside the table. checkNeeds
 * then reads constants.bin whole, confirms app.jad is listed, and checks the header of each pack
 * named by a constant string. Every read seeks to its entry's offset, so the checks do not depend
 * on where the previous read left the file; checkArchive adds the open and close around all of it.
 */
#include "device/archive_check.h"

#include <sys/types.h>

#include <vector>

#include "device/app_properties.h"
#include "device/archive.h"
#include "runtime/constants.h"
#include "runtime/encodings.h"
#include "tools/data/resource_ids.h"

namespace sorv {
namespace {

using Verdict = ArchiveCheck::Verdict;

ArchiveCheck damaged(std::string fault) { return {Verdict::damaged, std::move(fault)}; }

std::string narrow(const std::u16string& text) {
  std::string out;
  // Units above ASCII become '?', because the text only goes into log lines.
  for (char16_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

// The first `bytes` bytes of an entry (which the table reader keeps inside the file); false
// when the entry is shorter.
bool readStart(std::FILE* file, const ArchiveEntry& entry, uint64_t bytes, std::vector<uint8_t>& out) {
  // Because the table reader keeps offset + size inside the file, a prefix no longer than size
  // never reads past the file's end.
  if (bytes > static_cast<uint64_t>(entry.size)) return false;
  out.resize(static_cast<size_t>(bytes));
  return fseeko(file, static_cast<off_t>(entry.offset), SEEK_SET) == 0 &&
         std::fread(out.data(), 1, out.size(), file) == out.size();
}

uint32_t bigEndian(const uint8_t* p, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; i++) v = v << 8 | p[i];
  return v;
}

uint32_t littleEndian(const uint8_t* p, int bytes) {
  uint32_t v = 0;
  // Little-endian, unlike the archive table: the bytes 0x34 0x12 give 0x1234.
  for (int i = bytes - 1; i >= 0; i--) v = v << 8 | p[i];
  return v;
}

// The constant strings as the runtime reads them (s32 count, then UTF strings); an empty
// fault when all of them are whole and they are as many as the game numbers.
std::string readConstants(const std::vector<uint8_t>& bytes, std::vector<std::u16string>& strings) {
  if (bytes.size() < 4) return "constants.bin has no count";
  const int32_t count = static_cast<int32_t>(bigEndian(bytes.data(), 4));
  // Only a lower bound is checked; a larger count is accepted and every announced string is still
  // read and decoded.
  if (count < kConstantCount) return "constants.bin holds " + std::to_string(count) + " strings, too few";
  size_t at = 4;
  for (int32_t i = 0; i < count; i++) {
    const std::string cut = "constants.bin is cut or malformed at string " + std::to_string(i);
    // Each string is consumed only after its length is known to fit, so at never passes
    // bytes.size() and the subtraction cannot wrap.
    if (bytes.size() - at < 2) return cut;
    const size_t length = bigEndian(&bytes[at], 2);
    std::u16string text;
    // The length is compared with the bytes left before decoding, so the decoder never reads past
    // the buffer.
    if (length > bytes.size() - at - 2 || !decodeModifiedUtf8(&bytes[at + 2], length, text)) return cut;
    strings.push_back(std::move(text));
    at += 2 + length;
  }
  return "";
}

// A pack's header: a u16 count of offsets, the offsets, and every entry between two of them
// inside the pack's data; at least the entries the game reads.
std::string checkPackHeader(std::FILE* file, const ArchiveEntry& entry, int32_t entries) {
  const std::string name = narrow(entry.name);
  std::vector<uint8_t> header;
  if (!readStart(file, entry, 2, header)) return "pack " + name + " has no header";
  const uint32_t count = littleEndian(header.data(), 2);
  // Example: a count of 3 gives a header of 2 + 4 × 3 = 14 bytes; uint64_t keeps the product exact
  // for any u16 count.
  const uint64_t headerBytes = 2 + uint64_t{4} * count;
  // Entry i spans offsets i and i + 1, so 5 entries need at least 6 offsets; the second readStart
  // fails when the header would run past the entry's size.
  if (count < static_cast<uint32_t>(entries) + 1 || !readStart(file, entry, headerBytes, header)) {
    return "pack " + name + " lists " + std::to_string(count) + " offsets in " + std::to_string(entry.size) +
           " bytes, the game reads " + std::to_string(entries) + " entries";
  }
  // Never negative: the header was read in full from inside the entry, so headerBytes is at most
  // entry.size.
  const int64_t dataBytes = entry.size - static_cast<int64_t>(headerBytes);
  auto offset = [&](uint32_t i) { return int64_t{static_cast<int32_t>(littleEndian(&header[2 + 4 * i], 4))}; };
  for (uint32_t i = 0; i + 1 < count; i++) {
    // Offsets count from the first one. Example: offsets 100, 140, 200 give entries 0..40 and
    // 40..100, and each end must be within the data after the header.
    const int64_t start = offset(i) - offset(0), end = offset(i + 1) - offset(0);
    if (start < 0 || end < start || end > dataBytes) {
      return "pack " + name + ": entry " + std::to_string(i) + " lies outside the pack";
    }
  }
  return "";
}

std::string checkNeeds(std::FILE* file, const ArchiveTable& table) {
  const ArchiveEntry* constantsEntry = table.find(std::string_view(kConstantsFile));
  if (constantsEntry == nullptr) return "constants.bin is missing";
  std::vector<uint8_t> bytes;
  if (!readStart(file, *constantsEntry, static_cast<uint64_t>(constantsEntry->size), bytes)) {
    return "constants.bin cannot be read";
  }
  std::vector<std::u16string> constants;
  std::string fault = readConstants(bytes, constants);
  if (!fault.empty()) return fault;
  if (table.find(std::string_view(kJadName)) == nullptr) return std::string(kJadName) + " is missing";
  for (const GamePack& pack : kGamePacks) {
    // The pack is looked up by the name stored in constants.bin, so a wrong name there shows up as
    // a missing pack.
    const std::u16string& name = constants[static_cast<size_t>(pack.constant)];
    const ArchiveEntry* entry = table.find(name);
    if (entry == nullptr) return "pack " + narrow(name) + " is missing";
    fault = checkPackHeader(file, *entry, pack.entries);
    if (!fault.empty()) return fault;
  }
  return "";
}

}  // namespace

ArchiveCheck checkArchiveFile(std::FILE* file, uint64_t length, const char* what) {
  // An empty file counts as unreadable rather than damaged.
  if (length == 0) return {Verdict::unreadable, "the file is empty"};
  if (length > kMaxArchiveBytes) {
    return damaged("it is " + std::to_string(length) + " bytes, more than the " +
                   std::to_string(kMaxArchiveBytes >> 20) + " MiB any archive of the game can be");
  }
  const ArchiveTable table = ArchiveTable::read(file, length, what);
  if (!table.whole()) return damaged("its table is cut short or malformed");
  if (table.droppedCount() > 0) {
    return damaged(std::to_string(table.droppedCount()) + " of " +
                   std::to_string(table.droppedCount() + table.entries().size()) + " table entries lie outside the file");
  }
  if (table.empty()) return damaged("its table lists no entries");
  for (const ArchiveEntry& entry : table.entries()) {
    // An entry of size zero may point anywhere, including into the table, because it has no bytes
    // to overlap.
    if (static_cast<uint64_t>(entry.offset) < table.tableBytes() && entry.size > 0) {
      return damaged("entry " + narrow(entry.name) + " begins inside the table");
    }
  }
  std::string fault = checkNeeds(file, table);
  if (!fault.empty()) return damaged(std::move(fault));
  return {Verdict::usable, ""};
}

ArchiveCheck checkArchive(const std::string& hostPath) {
  uint64_t length = 0;
  std::string fault;
  std::FILE* file = openArchive(hostPath, length, &fault);
  // An open failure is unreadable, with openArchive's reason as the fault.
  if (file == nullptr) return {Verdict::unreadable, fault};
  ArchiveCheck result = checkArchiveFile(file, length, hostPath.c_str());
  std::fclose(file);
  return result;
}

}  // namespace sorv
