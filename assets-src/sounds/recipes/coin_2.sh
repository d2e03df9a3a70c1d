# A coin: a bright two-note chime, B then E a fourth above.
pluck n1 0.12 1975.53
pluck n2 0.4 2637.02
at n2d n2 0.07
mix dry n1:0.45 n2d:0.55
fx out dry reverb 20 50 40
