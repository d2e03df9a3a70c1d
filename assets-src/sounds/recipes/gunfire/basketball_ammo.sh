# Basketball skin fire: a rubbery bounce on a court.
LEVEL=-3
gen body 0.065 "sine 240-120" fade l 0.001 0.065 0.064
gen slap 0.02 "pinknoise" bandpass 1400 1.5q fade l 0 0.02 0.02
mix out body:0.7 slap:0.3
