# A ball pickup: two quick rising bubbles, the second a fifth higher.
gen b1 0.07 "sine 620-1240" fade l 0.002 0.07 0.065
gen b2 0.1 "sine 930-1860" fade l 0.002 0.1 0.09
at b2d b2 0.06
mix out b1:0.5 b2d:0.5
