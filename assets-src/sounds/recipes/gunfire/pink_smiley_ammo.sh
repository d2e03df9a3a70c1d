# Smiley skin fire: a cute upward squeak.
LEVEL=-4
gen sq 0.06 "sine 900-1700" fade l 0.002 0.06 0.055
gen h 0.06 "sine 1800-3400" fade l 0.001 0.06 0.04
mix out sq:0.8 h:0.2
