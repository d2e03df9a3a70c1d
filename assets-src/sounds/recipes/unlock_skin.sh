# A skin is bought: a bright fanfare arpeggio that ends in a sparkle.
pluck n1 0.2 783.99
pluck n2 0.2 1046.5
pluck n3 0.2 1318.51
pluck n4 0.8 1567.98
gen sp 0.6 "sine 3135.96" tremolo 18 80 fade l 0.005 0.6 0.55
at n2d n2 0.09
at n3d n3 0.18
at n4d n4 0.27
at spd sp 0.3
mix dry n1:0.22 n2d:0.22 n3d:0.22 n4d:0.24 spd:0.1
fx out dry reverb 30 50 50
