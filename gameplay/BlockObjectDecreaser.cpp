/*
 * Pays out one pending hit: 3 gradual units take three ticks, at once one.
 */
#include "gameplay/BlockObjectDecreaser.h"

namespace plinkzar {

int BlockObjectDecreaser::takeTick() {
    if (getIsPowerupBallHit()) {
        int taken = getDecrease();
        setDecrease(0);
        return taken;
    }
    setDecrease(getDecrease() - 1);
    return 1;
}

} // namespace plinkzar
