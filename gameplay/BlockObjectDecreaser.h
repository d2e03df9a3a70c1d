// One pending hit on a field object: the amount still to take off its value
// and how to take it. A gradual hit (the lead ball standing for a whole
// volley) takes one unit per hit tick, so a strong volley visibly counts
// down; an at-once hit (a powerup ball, a fireball) takes the whole amount at
// the next tick. The object that received the hit owns the record and frees
// it when it is used up.
#pragma once

namespace plinkzar {

class BlockObjectDecreaser {
public:
    BlockObjectDecreaser() = default;
    BlockObjectDecreaser(int decrease, bool isPowerupBallHit)
        : decrease(decrease), isPowerupBallHit(isPowerupBallHit) {}
    virtual ~BlockObjectDecreaser() = default;

    /// Units still to take off.
    virtual int getDecrease() const { return decrease; }
    virtual void setDecrease(int amount) { decrease = amount; }
    /// True: the whole amount goes at the next tick.
    virtual bool getIsPowerupBallHit() const { return isPowerupBallHit; }
    virtual void setIsPowerupBallHit(bool atOnce) { isPowerupBallHit = atOnce; }

    /// Takes this record's share of one tick: the whole amount for an
    /// at-once hit, one unit otherwise. Returns the units taken.
    int takeTick();
    /// Nothing left to take: the owner drops the record.
    bool isUsedUp() const { return getDecrease() < 1; }

protected:
    int decrease = 0;
    bool isPowerupBallHit = false;
};

} // namespace plinkzar
