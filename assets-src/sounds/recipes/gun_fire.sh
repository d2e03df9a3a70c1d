# A hit on a tile: a light wooden tick. It repeats every tick of the hit
# counter (15 per second), so it is very short and dry.
LEVEL=-5
gen knock 0.03 "sine 1900-1200" fade l 0.0005 0.03 0.03
gen wood 0.02 "pinknoise" bandpass 2600 2q fade l 0 0.02 0.02
mix out knock:0.7 wood:0.3
