// The easing curves: functions that bend a progress t in [0, 1] while keeping
// 0 at 0 and 1 at 1 exactly (so an eased action still ends on its exact end
// value). The ease actions (EaseActions.h) apply them to an inner action.
//
// Rates and periods that make no sense (zero, negative, not finite) fall
// back to a linear rate 1 and a period 0.3.
#pragma once

namespace engine::easing {

/// Starts slow: t^rate.
float in(float t, float rate);
/// Ends slow: t^(1/rate).
float out(float t, float rate);
/// Slow at both ends, symmetric about (0.5, 0.5): each half is `in` scaled
/// into its half.
float inOut(float t, float rate);
/// inOut's answer, the same bits, from the last answers worked out where
/// it can: a repeating pulse asks for the same fractions round after round
/// (each frame's step is the same, and each round starts from what the last
/// one left over, which soon comes round again), and pulses made alike ask
/// for the same ones. One thread, as the actions.
float inOutRemembered(float t, float rate);
/// Overshoots and settles with a decaying oscillation of the given period
/// (in units of t): 2^(-10 t) sin((t - period / 4) 2 pi / period) + 1.
float elasticOut(float t, float period);
/// Falls to 1 and bounces three times with decreasing height.
float bounceOut(float t);

} // namespace engine::easing
