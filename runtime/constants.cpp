/*
 * Loads the constant-string table from a stream. The stream comes from whatever opener function
 * was installed through setResourceOpener. readConstantStrings wraps it in a DataInputStream,
 * reads an int32 count and then up to that many UTF strings, and copies the ones it read into an
 * exactly sized ObjectArray. loadConstantStrings opens the stream, reads it, closes it and clears
 * any exception left pending.
 */
#include "runtime/constants.h"

#include "runtime/application.h"
#include "runtime/frames.h"
#include "runtime/io_streams.h"
#include "runtime/lang_system.h"
#include "runtime/string.h"
#include "runtime/util_vector.h"

namespace sorv {

namespace {

// Stays null until setResourceOpener is called, so openResource returns null before then.
ResourceOpener gOpener = nullptr;

void clearPending() {
  if (Application* app = Application::instance()) app->m_pendingException = nullptr;
}

}  // namespace

void setResourceOpener(ResourceOpener opener) { gOpener = opener; }

InputStream* openResource(String* name) { return gOpener != nullptr ? gOpener(name) : nullptr; }

ObjectArray* readConstantStrings(InputStream* in) {
  SORV_FRAME("StaticClass::loadConstants");
  DataInputStream* data = DataInputStream::create(in);
  // If the DataInputStream cannot be made, the count is 0: the loop never runs and an empty table
  // comes back.
  int32_t count = data == nullptr ? 0 : data->readInt();
  bool failed = Application::hasPendingException() || count < 0;
  // The count is not trusted: strings are collected as they are read, so a count beyond
  // the data ends at the data's end instead of allocating for it.
  Vector* read = Vector::create(Vector::kDefaultCapacity, 0);
  for (int32_t i = 0; !failed && i < count; ++i) {
    String* s = data->readUTF();
    if (Application::hasPendingException() || isNull(s)) {
      failed = true;
      break;
    }
    s->collectable = 0;
    read->addElement(s);
  }
  if (failed) {
    // The pending exception from the bad read is dropped here so it does not reach later code, and
    // the strings read before the fault are kept.
    clearPending();
    Debug::trace("%s: %d of %d strings read", kConstantsFile, read->elementCount, count < 0 ? 0 : count);
  }
  // The table is sized to the strings actually read. For example, a count of 10 with a bad fourth
  // string gives 3 elements.
  ObjectArray* table = Array::newObjectArray(0, read->elementCount);
  if (!isNull(table) && table->length > 0) System::arraycopy(read->elementData, 0, table, 0, table->length);
  return table;
}

ObjectArray* loadConstantStrings() {
  String* name = String::fromCString(kConstantsFile);
  InputStream* in = openResource(name);
  if (isNull(in)) {
    reportError(kConstantsFile);
    return nullptr;
  }
  ObjectArray* table = readConstantStrings(in);
  in->close();
  // Clears any exception raised by close, so the caller starts with nothing pending.
  clearPending();
  return table;
}

}  // namespace sorv
