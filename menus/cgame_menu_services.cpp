// Statics of the menu screens and the career that the game shell and the menu engine share.
#include "device/graphics.h"
#include "game/cgame.h"
#include "runtime/frames.h"

namespace sorv {

}  // namespace sorv
