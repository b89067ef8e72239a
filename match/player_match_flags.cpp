// The match's flags that steer how the players move and look: the career final's quick
// reactions, the dust they raise, idling between points and the speed lines of strong
// strokes.
#include "match/ctennis.h"

namespace sorv {

}  // namespace sorv
