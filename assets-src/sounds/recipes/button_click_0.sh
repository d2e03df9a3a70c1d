# A soft, short click: a falling sine blip with a touch of filtered noise.
LEVEL=-4
gen body 0.045 "sine 1400-700" fade l 0.001 0.045 0.044
gen snap 0.012 "whitenoise" highpass 2500 lowpass 6000 fade l 0 0.012 0.012
mix out body:0.8 snap:0.2
