# Star skin fire: a tiny sparkle, a high glassy "ting".
LEVEL=-5
gen a 0.065 "sine 2637.02" fade l 0.001 0.065 0.064
gen b 0.065 "sine 3951.07" fade l 0.001 0.065 0.05
mix out a:0.6 b:0.4
