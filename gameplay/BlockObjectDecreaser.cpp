#include "gameplay/BlockObjectDecreaser.h"

int BlockObjectDecreaser::takeTick() {
    if (getIsPowerupBallHit()) {
        int taken = getDecrease();
        setDecrease(0);
        return taken;
    }
    setDecrease(getDecrease() - 1);
    return 1;
}
