/*
 * Builds a Command natively: init stores the label, then validates the type and stores type and
 * priority. Each step raises a Java exception instead of returning an error.
 */
#include "device/command.h"

#include "runtime/application.h"
#include "runtime/frames.h"
#include "runtime/string.h"
#include "runtime/throwable.h"

namespace sorv {

SORV_REF_FIELDS(Command, SORV_REF_OFFSET(Command, label), SORV_REF_OFFSET(Command, longLabel));

void Command::init(String* text, int32_t type, int32_t prio) {
  SORV_FRAME("javax_microedition_lcdui_Command.<init>(Ljava/lang/String;II)V");
  setLabel(text, nullptr);
  // If setLabel threw for a null label, init stops here, so the type and priority are never set.
  if (Application::hasPendingException()) return;
  initialize(type, prio);
}

void Command::setLabel(String* text, String* longText) {
  SORV_FRAME("javax_microedition_lcdui_Command.setLabel(Ljava/lang/String;Ljava/lang/String;)V");
  if (isNull(text)) {
    throwNew(kNullPointerException);
    return;
  }
  label = text;
  longLabel = longText;
}

void Command::initialize(int32_t type, int32_t prio) {
  SORV_FRAME("javax_microedition_lcdui_Command.initialize(II)V");
  // Only the type's range is checked; any priority, negative ones included, is stored as given.
  if (type < kFirstType || type > kLastType) {
    throwNew(kIllegalArgumentException);
    return;
  }
  commandType = type;
  priority = prio;
}

}  // namespace sorv
