# The studio logo: a soft major chord that swells in and fades away.
gen c 1.4 "sine 523.25" fade q 0.25 1.4 0.9
gen e 1.4 "sine 659.26" fade q 0.3 1.4 0.9
gen g 1.4 "sine 783.99" fade q 0.35 1.4 0.9
gen c2 1.4 "triangle 1046.5" fade q 0.4 1.4 0.9
mix dry c:0.3 e:0.25 g:0.25 c2:0.2
fx out dry tremolo 5 20 reverb 40 50 70
