/*
 * Gives the game's files, named by path strings, to the host. File lowercases a path, maps it to a
 * host path through platform::toHostPath, and hands out native input and output streams over stdio
 * handles. The install-folder and data.bar paths are built from the program files folder. Each
 * stream keeps its FILE handle until close, which sets it to null. After that, reads return
 * end-of-stream and writes throw IOException. readStreamFully drains a stream in fixed chunks,
 * guided by its available() count.
 */
#include "device/file.h"

#include <unistd.h>

#include "device/platform/folders.h"
#include "device/platform/paths.h"
#include "device/platform/regular_file.h"
#include "runtime/application.h"
#include "runtime/array.h"
#include "runtime/frames.h"
#include "runtime/lang_exceptions.h"
#include "runtime/string.h"
#include "runtime/throwable.h"

namespace sorv {

SORV_REF_FIELDS(File, SORV_REF_OFFSET(File, path));

namespace {

constexpr const char* kGameFolder = "\\Kestovan\\Sorvantel 2009";
constexpr const char* kDataBarName = "\\data.bar";
// Bytes asked for per read in readStreamFully; a longer stream is taken in several reads.
constexpr int32_t kChunkSize = 512;

// Goes through the C string form, so the result is the head's text with the tail appended; a
// folder plus kDataBarName gives the folder followed by \data.bar.
String* concat(String* head, const char* tail) {
  std::string text = String::toCString(head) + tail;
  return String::fromCString(text.c_str());
}

// ftell reports failure as -1; that case counts as position 0, so available() then reports the
// whole length taken at open.
int64_t currentPosition(std::FILE* f) {
  long at = std::ftell(f);
  return at < 0 ? 0 : at;
}

}  // namespace

namespace GameFolders {

namespace {

std::string programFilesText() {
  std::string folder;
  if (!platform::specialFolderPath(platform::SpecialFolder::ProgramFiles, folder)) {
    // The phone left the buffer empty here; the known folder keeps saved games where the
    // setup library looks for them.
    static bool logged = false;
    if (!logged) Debug::trace("program files folder not found, using %s", platform::kProgramFilesFolder);
    logged = true;
    folder = platform::kProgramFilesFolder;
  }
  return folder;
}

}  // namespace

String* programFilesPath() { return String::fromCString(programFilesText().c_str()); }

// The same text as installFolderPath, as a std::string rather than a String.
std::string installFolderText() { return programFilesText() + kGameFolder; }

String* installFolderPath() { return concat(programFilesPath(), kGameFolder); }

String* dataBarPath() { return concat(installFolderPath(), kDataBarName); }

}  // namespace GameFolders

// Java's array range check: it throws a null pointer or array index error and returns false, so
// callers just return. The sum is taken in 64 bits so off + len cannot overflow. With length 12:
// off 10 and len 5 give 15 > 12 and report index 15; off 13 reports 13; off -1 reports -1.
bool checkByteRange(ByteArray* b, int32_t off, int32_t len) {
  if (isNull(b)) {
    throwNew(kNullPointerException);
    return false;
  }
  if (off < 0 || len < 0 || static_cast<int64_t>(off) + len > b->length) {
    throwArrayIndex(off < 0 || off > b->length ? off : off + len);
    return false;
  }
  return true;
}

// ---- File

File* File::create(String* path) {
  if (isNull(path)) return nullptr;
  // Only ASCII A-Z are lowered, so "Data.BAR" becomes "data.bar" while every other character stays
  // as it is.
  std::u16string lower(path->units(), static_cast<size_t>(path->length()));
  for (char16_t& c : lower) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + (u'a' - u'A'));
  }
  String* lowered = String::fromUnits(lower.data(), static_cast<int32_t>(lower.size()));
  if (isNull(lowered)) return nullptr;
  File* file = newObject<File>();
  if (file != nullptr) file->path = lowered;
  return file;
}

// Every file operation goes through here; a path the platform refuses is traced, and the operation
// fails as if the file were absent.
bool File::hostPath(std::string& out) const {
  std::string cePath = String::toCString(path);
  if (!platform::toHostPath(cePath, out)) {
    Debug::trace("file: refused path %s", cePath.c_str());
    return false;
  }
  return true;
}

// Both only look: a pipe or a device in the file's place is no file and is never waited on.
bool File::exists() {
  std::string host;
  if (!hostPath(host)) return false;
  const platform::RegularFile file = platform::openRegularFile(host);
  if (file.fd < 0) return false;
  ::close(file.fd);
  return true;
}

// A file larger than INT32_MAX bytes reports INT32_MAX; a missing, refused or non-regular one
// reports 0.
int32_t File::length() {
  std::string host;
  if (!hostPath(host)) return 0;
  const platform::RegularFile file = platform::openRegularFile(host);
  if (file.fd < 0) return 0;
  ::close(file.fd);
  return file.length > INT32_MAX ? INT32_MAX : static_cast<int32_t>(file.length);
}

// Opens the file for writing, which leaves it empty or creates it empty, and reports whether
// closing succeeded.
bool File::deleteFile() {
  std::string host;
  if (!hostPath(host)) return false;
  std::FILE* f = std::fopen(host.c_str(), "w");
  if (f == nullptr) return false;
  return std::fclose(f) == 0;
}

InputStream* File::getInputStream() {
  std::string host;
  return hostPath(host) ? NativeFileInputStream::open(host) : nullptr;
}

OutputStream* File::getOutputStream() {
  std::string host;
  return hostPath(host) ? NativeFileOutputStream::open(host) : nullptr;
}

// ---- NativeFileInputStream

NativeFileInputStream* NativeFileInputStream::open(const std::string& hostPath) {
  // A folder opens for reading on Linux but reads nothing, and a pipe would hold the open:
  // neither is a file.
  int64_t length = 0;
  std::string fault;
  std::FILE* f = platform::openRegularStream(hostPath, length, fault);
  if (f == nullptr) return nullptr;
  NativeFileInputStream* s = newObject<NativeFileInputStream>();
  if (s == nullptr) {
    std::fclose(f);
    return nullptr;
  }
  s->handle = f;
  s->fileLength = length;
  return s;
}

// Returns -1 both at end of file and on a read error, since fread gives 0 for either. A len of 0
// returns 0 after the range check, so an empty read never looks like the end.
int32_t NativeFileInputStream::read(ByteArray* b, int32_t off, int32_t len) {
  SORV_FRAME("FileInputStream.read([BII)I");
  if (!checkByteRange(b, off, len)) return 0;
  if (len < 1) return 0;
  if (handle == nullptr) return -1;
  size_t n = std::fread(b->elements() + off, 1, static_cast<size_t>(len), handle);
  return n == 0 ? -1 : static_cast<int32_t>(n);
}

// fgetc gives the byte as 0..255, so -1 comes only from end of file or an error.
int32_t NativeFileInputStream::read() {
  if (handle == nullptr) return -1;
  int c = std::fgetc(handle);
  return c == EOF ? -1 : c;
}

int64_t NativeFileInputStream::skip(int64_t n) {
  if (handle == nullptr || n <= 0) return 0;
  if (std::fseek(handle, static_cast<long>(n), SEEK_CUR) != 0) return 0;
  return n;
}

// The length taken at open minus the current position: length 1000 at position 600 gives 400, and
// a position past the end gives 0.
int32_t NativeFileInputStream::available() {
  if (handle == nullptr) return 0;
  int64_t left = fileLength - currentPosition(handle);
  if (left < 0) return 0;
  return left > INT32_MAX ? INT32_MAX : static_cast<int32_t>(left);
}

void NativeFileInputStream::close() {
  if (handle == nullptr) return;
  std::fclose(handle);
  handle = nullptr;
}

void NativeFileInputStream::setMark(int32_t) {
  if (handle != nullptr) markPosition = currentPosition(handle);
}

void NativeFileInputStream::reset() {
  if (handle != nullptr) std::fseek(handle, static_cast<long>(markPosition), SEEK_SET);
}

// ---- NativeFileOutputStream

NativeFileOutputStream* NativeFileOutputStream::open(const std::string& hostPath) {
  // "wb+" creates the file, or cuts an existing one to zero length before any write.
  std::FILE* f = std::fopen(hostPath.c_str(), "wb+");
  if (f == nullptr) return nullptr;
  NativeFileOutputStream* s = newObject<NativeFileOutputStream>();
  if (s == nullptr) {
    std::fclose(f);
    return nullptr;
  }
  s->handle = f;
  return s;
}

// Closes without reporting a failure, unlike close.
void NativeFileOutputStream::finalize() {
  if (handle != nullptr) std::fclose(handle);
  handle = nullptr;
}

void NativeFileOutputStream::close() {
  if (handle == nullptr) return;
  // Buffered bytes reach the file only here: a failure is a lost write, not a detail.
  bool ok = std::fclose(handle) == 0;
  handle = nullptr;
  if (!ok) throwNew(kIOException);
}

void NativeFileOutputStream::write(int32_t b) {
  // Only the low eight bits are written: 0x1FF writes 0xFF.
  if (handle == nullptr || std::fputc(b & 0xFF, handle) == EOF) throwNew(kIOException);
}

void NativeFileOutputStream::write(ByteArray* b, int32_t off, int32_t len) {
  SORV_FRAME("FileOutputStream.write([BII)V");
  // A len of 0 writes nothing and throws nothing, even on a closed stream.
  if (!checkByteRange(b, off, len) || len == 0) return;
  if (handle == nullptr ||
      std::fwrite(b->elements() + off, 1, static_cast<size_t>(len), handle) !=
          static_cast<size_t>(len)) {
    throwNew(kIOException);
  }
}

void NativeFileOutputStream::write(ByteArray* b) {
  if (isNull(b)) {
    throwNew(kNullPointerException);
    return;
  }
  write(b, 0, b->length);
}

// ---- readStreamFully

ByteArray* readStreamFully(InputStream* in) {
  SORV_FRAME("File.readStreamFully(Ljava/io/InputStream;)[B");
  if (isNull(in)) {
    throwNew(kNullPointerException);
    return nullptr;
  }
  // Collects until available() reports 0, a read returns nothing, or an exception is pending;
  // whatever was gathered so far is returned. For a native file stream, a 1300-byte file is read
  // as 512, 512 and 276 bytes.
  ByteArrayOutputStream* out = ByteArrayOutputStream::create();
  ByteArray* chunk = Array::newByteArray(kChunkSize);
  if (isNull(out) || isNull(chunk)) return nullptr;
  while (in->available() > 0) {
    int32_t n = in->read(chunk, 0, kChunkSize);
    if (Application::hasPendingException() || n <= 0) break;
    out->write(chunk, 0, n);
    if (Application::hasPendingException()) break;
  }
  return out->toByteArray();
}

}  // namespace sorv
