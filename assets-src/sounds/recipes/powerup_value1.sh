# A generic powerup: a smooth upward sweep with a bright tail.
gen sw 0.3 "square 400-1600" lowpass 2500 fade q 0.01 0.3 0.15
gen tl 0.3 "sine 1600" fade l 0.002 0.3 0.28
at tld tl 0.2
mix dry sw:0.5 tld:0.5
fx out dry reverb 20 50 40
