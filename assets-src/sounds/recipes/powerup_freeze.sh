# Freeze: an icy shimmer, high glassy tones that fall and sparkle.
gen i1 0.8 "sine 3520-2637" tremolo 22 60 fade l 0.005 0.8 0.7
gen i2 0.8 "sine 2637-1975" tremolo 17 50 fade l 0.01 0.8 0.75
gen hiss 0.5 "whitenoise" highpass 6000 fade q 0.05 0.5 0.4
mix dry i1:0.45 i2:0.4 hiss:0.15
fx out dry reverb 50 50 80
