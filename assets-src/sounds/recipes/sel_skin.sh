# An owned skin is selected: a friendly upward two-note pluck.
LEVEL=-2
pluck n1 0.12 880
pluck n2 0.22 1318.51
at n2d n2 0.06
mix out n1:0.45 n2d:0.55
