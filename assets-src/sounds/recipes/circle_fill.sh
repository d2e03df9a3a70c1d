# The continue countdown: a clock-like tick-tock, two beats a second. It is
# played as a loop, so it keeps its exact length of 2 s (four beats) and each
# beat starts on its grid; a small gap where a player restarts the loop only
# lengthens a pause.
LOOP=1
LEVEL=-3
gen tk 0.035 "sine 2200-1700" fade l 0.0005 0.035 0.034
gen tkn 0.02 "pinknoise" bandpass 3500 2q fade l 0 0.02 0.02
mix tick tk:0.7 tkn:0.3
gen tc 0.04 "sine 1500-1150" fade l 0.0005 0.04 0.039
gen tcn 0.02 "pinknoise" bandpass 2500 2q fade l 0 0.02 0.02
mix tock tc:0.7 tcn:0.3
fx b1 tick pad 0 0.465
fx b2 tock pad 0 0.46
cat_layers half b1 b2
cat_layers out half half
