/*
 * Implements the input stream natives. InputStream gives the defaults of an empty stream without
 * marks and builds its bulk read and skip on the single-byte read(). DataInputStream forwards
 * every call to the stream in `in` and builds big-endian bytes, shorts, ints and modified UTF-8
 * strings from repeated read() calls. ByteArrayInputStream serves the bytes of a managed array
 * between pos and count. A failure sets a pending exception through throwNew and returns a neutral
 * value, so each caller checks Application::hasPendingException after every read.
 */
#include <cstring>

#include "runtime/application.h"
#include "runtime/encodings.h"
#include "runtime/frames.h"
#include "runtime/io_streams.h"
#include "runtime/string.h"
#include "runtime/string_internal.h"
#include "runtime/throwable.h"

namespace sorv {

SORV_REF_FIELDS(DataInputStream, SORV_REF_OFFSET(DataInputStream, in));
SORV_REF_FIELDS(ByteArrayInputStream, SORV_REF_OFFSET(ByteArrayInputStream, buf));

// ---- InputStream: the library's defaults, an empty stream without marks; a stream with
// bytes to give overrides them

int32_t InputStream::read() { return -1; }

// The null check must come first, because b->length is read to size the call.
int32_t InputStream::read(ByteArray* b) {
  SORV_FRAME("InputStream.read([B)I");
  if (isNull(b)) {
    throwNew(kNullPointerException);
    return 0;
  }
  return read(b, 0, b->length);
}

// When the first byte fails, the result tells the cases apart: 0 with an exception pending, or -1
// at end of data. A later end or exception only stops the loop, and the bytes read so far are
// returned with any exception still pending. For example, a stream with 3 bytes left and len 5
// returns 3, and the next call returns -1.
int32_t InputStream::read(ByteArray* b, int32_t off, int32_t len) {
  SORV_FRAME("InputStream.read([BII)I");
  if (!streamRangeOk(b, off, len)) return 0;
  if (len == 0) return 0;
  int32_t c = read();
  if (Application::hasPendingException()) return 0;
  if (c < 0) return -1;
  b->elements()[off] = static_cast<int8_t>(c);
  int32_t n = 1;
  while (n < len) {
    c = read();
    if (Application::hasPendingException() || c < 0) break;
    b->elements()[off + n] = static_cast<int8_t>(c);
    ++n;
  }
  return n;
}

// A negative or zero n skips nothing, and the loop stops early at end of data.
int64_t InputStream::skip(int64_t n) {
  int64_t skipped = 0;
  while (skipped < n) {
    if (read() < 0 || Application::hasPendingException()) break;
    ++skipped;
  }
  return skipped;
}

int32_t InputStream::available() { return 0; }
void InputStream::close() {}
void InputStream::setMark(int32_t) {}
// Without mark support, reset always fails.
void InputStream::reset() { throwNew(kIOException); }
bool InputStream::markSupported() { return false; }

// ---- DataInputStream

DataInputStream* DataInputStream::create(InputStream* in) {
  DataInputStream* s = newObject<DataInputStream>();
  if (s != nullptr) s->in = in;
  return s;
}

namespace {

// A null `in` throws NullPointerException and yields null, and each forwarding method then returns
// its neutral value.
InputStream* source(DataInputStream* s) {
  if (isNull(s->in)) {
    throwNew(kNullPointerException);
    return nullptr;
  }
  return s->in;
}

}  // namespace

int32_t DataInputStream::read(ByteArray* b, int32_t off, int32_t len) {
  InputStream* s = source(this);
  return s != nullptr ? s->read(b, off, len) : 0;
}
int32_t DataInputStream::read(ByteArray* b) {
  InputStream* s = source(this);
  return s != nullptr ? s->read(b) : 0;
}
int32_t DataInputStream::read() {
  InputStream* s = source(this);
  return s != nullptr ? s->read() : -1;
}
int64_t DataInputStream::skip(int64_t n) {
  InputStream* s = source(this);
  if (s == nullptr) return 0;
  int64_t k = s->skip(n);
  // The count is dropped when the wrapped skip left an exception, even if some bytes were skipped.
  return Application::hasPendingException() ? 0 : k;
}
int32_t DataInputStream::available() {
  InputStream* s = source(this);
  return s != nullptr ? s->available() : 0;
}
void DataInputStream::close() {
  if (InputStream* s = source(this)) s->close();
}
void DataInputStream::setMark(int32_t readLimit) {
  if (InputStream* s = source(this)) s->setMark(readLimit);
}
void DataInputStream::reset() {
  if (InputStream* s = source(this)) s->reset();
}
bool DataInputStream::markSupported() {
  InputStream* s = source(this);
  return s != nullptr && s->markSupported();
}

int32_t DataInputStream::readByte() {
  SORV_FRAME("DataInputStream.readByte()B");
  int32_t c = read();
  if (Application::hasPendingException()) return 0;
  if (c < 0) {
    throwNew(kEOFException);
    return 0;
  }
  return static_cast<int8_t>(c);
}

int32_t DataInputStream::readUnsignedShort() {
  SORV_FRAME("DataInputStream.readUnsignedShort()I");
  int32_t a = read();
  if (Application::hasPendingException()) return 0;
  int32_t b = read();
  if (Application::hasPendingException()) return 0;
  // Both bytes are read before the end check, and (a | b) is negative when either is -1. For bytes
  // 0x12 and 0x34 the result is 0x1234, which is 4660.
  if ((a | b) < 0) {
    throwNew(kEOFException);
    return 0;
  }
  return (a << 8) + b;
}

int32_t DataInputStream::readShort() {
  SORV_FRAME("DataInputStream.readShort()S");
  // The cast sign-extends, so bytes 0xFF 0xFE give -2.
  return static_cast<int16_t>(readUnsignedShort());
}

int32_t DataInputStream::readInt() {
  SORV_FRAME("DataInputStream.readInt()I");
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) {
    int32_t c = read();
    if (Application::hasPendingException()) return 0;
    if (c < 0) {
      throwNew(kEOFException);
      return 0;
    }
    // The bytes are assembled big-endian: 00 00 01 02 gives 258.
    v = v << 8 | static_cast<uint32_t>(c & 0xFF);
  }
  return static_cast<int32_t>(v);
}

void DataInputStream::readFully(ByteArray* b, int32_t off, int32_t len) {
  SORV_FRAME("DataInputStream.readFully([BII)V");
  if (!streamRangeOk(b, off, len)) return;
  int32_t n = 0;
  while (n < len) {
    int32_t k = read(b, off + n, len - n);
    if (Application::hasPendingException()) return;
    // A stream that gives 0 while bytes are still wanted has nothing more: without this
    // the loop would never end.
    if (k <= 0) {
      throwNew(kEOFException);
      return;
    }
    // The step is capped at the bytes still wanted, so a read that reports more than asked cannot
    // push n past len.
    n += k < len - n ? k : len - n;
  }
}

String* DataInputStream::readUTF() {
  SORV_FRAME("DataInputStream.readUTF()Ljava/lang/String;");
  int32_t utflen = readUnsignedShort();
  if (Application::hasPendingException()) return nullptr;
  // The length prefix is unsigned, 0 to 65535. A failed allocation shows up as null or as a wrong
  // length.
  ByteArray* bytes = Array::newByteArray(utflen);
  if (isNull(bytes) || bytes->length != utflen) return nullptr;
  readFully(bytes, 0, utflen);
  if (Application::hasPendingException()) return nullptr;
  String* s = newObject<String>();
  if (s == nullptr) return nullptr;
  // Bytes that are not valid modified UTF-8 become UTFDataFormatException.
  if (!decodeIntoString(s, bytes, 0, utflen, TextEncoding::kModifiedUtf8, true)) {
    throwNew(kUTFDataFormatException);
    return nullptr;
  }
  return s;
}

// ---- ByteArrayInputStream

ByteArrayInputStream* ByteArrayInputStream::create(ByteArray* buf, int32_t offset, int32_t length) {
  ByteArrayInputStream* s = newObject<ByteArrayInputStream>();
  if (s == nullptr) return nullptr;
  s->buf = buf;
  int64_t size = isNull(buf) ? 0 : buf->length;
  // Positions outside the array would make read() index outside it: keep both inside.
  int64_t pos = offset < 0 ? 0 : (offset > size ? size : offset);
  // The sum is done in 64 bits so that a large offset plus length cannot overflow. With buf length
  // 10, offset 8 and length 5, pos is 8 and count is 10. With offset -3 and length 5, pos is 0 and
  // count is 2.
  int64_t end = static_cast<int64_t>(offset) + length;
  if (end > size) end = size;
  if (end < pos) end = pos;
  s->pos = static_cast<int32_t>(pos);
  s->markPos = s->pos;
  s->count = static_cast<int32_t>(end);
  return s;
}

ByteArrayInputStream* ByteArrayInputStream::create(ByteArray* buf) {
  return create(buf, 0, isNull(buf) ? 0 : buf->length);
}

int32_t ByteArrayInputStream::read() {
  if (pos >= count || isNull(buf)) return -1;
  // The byte is returned as 0..255, so 0xFF stays apart from the -1 end marker.
  return static_cast<uint8_t>(buf->elements()[pos++]);
}

int32_t ByteArrayInputStream::read(ByteArray* b, int32_t off, int32_t len) {
  if (!streamRangeOk(b, off, len)) return 0;
  // At end of data this returns -1 before len is looked at. A len of 0 with bytes left returns 0.
  if (pos >= count || isNull(buf)) return -1;
  if (len > count - pos) len = count - pos;
  if (len >= 1) {
    std::memmove(b->elements() + off, buf->elements() + pos, static_cast<size_t>(len));
    pos += len;
  }
  return len;
}

int64_t ByteArrayInputStream::skip(int64_t n) {
  int64_t k = count - pos;
  // k is clamped to the range [0, count - pos].
  if (n < k) k = n < 0 ? 0 : n;
  pos += static_cast<int32_t>(k);
  return k;
}

int32_t ByteArrayInputStream::available() { return count - pos; }
void ByteArrayInputStream::setMark(int32_t) { markPos = pos; }
// markPos starts at the position set by create, so a reset before any setMark returns there.
void ByteArrayInputStream::reset() { pos = markPos; }

}  // namespace sorv
