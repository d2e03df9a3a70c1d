# Coins after a rewarded video: a cascade of coin chimes up a major chord.
pluck n1 0.3 1046.5
pluck n2 0.3 1318.51
pluck n3 0.3 1567.98
pluck n4 0.7 2093.0
pluck s1 0.5 2637.02
at n2d n2 0.08
at n3d n3 0.16
at n4d n4 0.24
at s1d s1 0.32
mix dry n1:0.22 n2d:0.22 n3d:0.22 n4d:0.22 s1d:0.12
fx out dry reverb 30 50 50
