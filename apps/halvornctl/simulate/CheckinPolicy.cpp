#include "apps/halvornctl/simulate/CheckinPolicy.h"

#include <cmath>

namespace Simulate {

double CheckinPolicy::SecondsAway(const GameView& view) {
    // The tutorial is played through in the first visit, however long it takes: the game pays
    // nothing for time away before it is done.
    if (!view.tutorialCompleted) return 0.0;
    const double visitStart = std::floor(view.time / _everySeconds) * _everySeconds;
    if (view.time - visitStart < _staySeconds) return 0.0;
    return visitStart + _everySeconds - view.time;
}

}  // namespace Simulate
