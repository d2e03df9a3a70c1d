# A tile breaks: a round "pop", a quick upward pitch bend with a bubbly
# second partial and a puff of noise.
gen pop 0.11 "sine 380-1250" fade l 0.002 0.11 0.1
gen pop2 0.08 "sine 760-2100" fade l 0.001 0.08 0.07
gen puff 0.04 "pinknoise" bandpass 1800 1.2q fade l 0 0.04 0.04
mix out pop:0.6 pop2:0.2 puff:0.2
