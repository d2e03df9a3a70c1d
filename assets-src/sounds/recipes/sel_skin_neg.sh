# A skin the coins cannot pay for: a muted, falling double "bonk".
LEVEL=-2
gen b1 0.1 "square 311.13" lowpass 1200 fade l 0.002 0.1 0.09
gen b2 0.16 "square 233.08" lowpass 1000 fade l 0.002 0.16 0.14
at b2d b2 0.12
mix out b1:0.5 b2d:0.5
