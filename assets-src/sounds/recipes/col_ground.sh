# A ball on the ground: a soft low thud.
LEVEL=-4
gen thud 0.12 "sine 160-55" fade l 0.002 0.12 0.11
gen dust 0.05 "brownnoise" lowpass 900 fade l 0 0.05 0.05
mix out thud:0.75 dust:0.25
