# Fireballs land: a crackling thud.
gen th 0.3 "sine 140-50" fade l 0.002 0.3 0.28
gen cr 0.35 "whitenoise" highpass 2500 tremolo 35 95 fade l 0 0.35 0.34
gen bd 0.3 "brownnoise" lowpass 800 fade l 0.002 0.3 0.29
mix out th:0.45 cr:0.25 bd:0.3
