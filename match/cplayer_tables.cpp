#include "match/cplayer.h"

namespace sorv {

}  // namespace sorv
