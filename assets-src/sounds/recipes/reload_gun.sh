# The gun is loaded again: a two-part mechanical click-clack.
LEVEL=-3
gen c1 0.03 "pinknoise" bandpass 1500 2q fade l 0 0.03 0.03
gen t1 0.03 "sine 900-600" fade l 0 0.03 0.03
mix k1 c1:0.5 t1:0.5
gen c2 0.04 "pinknoise" bandpass 2600 2q fade l 0 0.04 0.04
gen t2 0.04 "sine 1500-1100" fade l 0 0.04 0.04
mix k2 c2:0.5 t2:0.5
at k2d k2 0.07
mix out k1:0.5 k2d:0.5
