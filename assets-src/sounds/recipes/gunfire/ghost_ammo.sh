# Ghost skin fire: an airy "whoo", a breathy falling tone. Under 70 ms: it
# plays once per ball, 75 ms apart.
LEVEL=-4
gen tone 0.065 "sine 820-560" tremolo 40 30 fade q 0.008 0.065 0.05
gen air 0.065 "pinknoise" bandpass 1200 1q fade q 0.01 0.065 0.05
mix out tone:0.65 air:0.35
