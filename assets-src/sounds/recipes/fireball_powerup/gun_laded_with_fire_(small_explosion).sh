# The gun is loaded with fire: a small explosion, a low boom with crackle.
gen boom 0.5 "sine 110-40" fade l 0.003 0.5 0.48
gen blast 0.45 "brownnoise" lowpass 1500 fade l 0.002 0.45 0.44
gen crackle 0.3 "whitenoise" highpass 3000 tremolo 45 90 fade l 0 0.3 0.3
mix dry boom:0.45 blast:0.4 crackle:0.15
fx out dry reverb 20 50 40
