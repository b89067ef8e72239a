#include "match/ctennis.h"

namespace sorv {

}  // namespace sorv
