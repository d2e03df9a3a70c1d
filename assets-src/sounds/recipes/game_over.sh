# The round ends: three soft falling notes (G, E flat, C) and a low close.
LEVEL=-1
pluck n1 0.45 783.99
pluck n2 0.45 622.25
pluck n3 0.9 523.25
gen low 0.9 "triangle 130.81" fade q 0.01 0.9 0.8
at n2d n2 0.22
at n3d n3 0.44
at lowd low 0.44
mix dry n1:0.3 n2d:0.3 n3d:0.3 lowd:0.15
fx out dry reverb 30 50 60
