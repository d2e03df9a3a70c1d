# Heart skin fire: a soft heartbeat "bup".
LEVEL=-4
gen beat 0.065 "sine 220-110" fade l 0.002 0.065 0.06
gen top 0.04 "sine 660-440" fade l 0.001 0.04 0.035
mix out beat:0.65 top:0.35
