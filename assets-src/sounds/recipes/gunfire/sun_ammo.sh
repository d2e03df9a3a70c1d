# Sun skin fire: a warm, bright pluck of a fifth.
LEVEL=-4
gen a 0.065 "triangle 659.26" fade l 0.001 0.065 0.064
gen b 0.065 "sine 987.77" fade l 0.001 0.065 0.06
mix out a:0.55 b:0.45
