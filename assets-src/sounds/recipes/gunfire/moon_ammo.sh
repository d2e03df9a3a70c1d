# Moon skin fire: a dreamy high drop.
LEVEL=-4
gen t 0.065 "sine 1760-1320" fade l 0.002 0.065 0.06
gen o 0.065 "triangle 880-660" fade l 0.002 0.065 0.055
mix out t:0.6 o:0.4
