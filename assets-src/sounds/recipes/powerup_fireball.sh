# Fireball: a flame whooshes up, with a low rumble under it.
gen fl 0.7 "pinknoise" sinc 400-3000 fade q 0.15 0.7 0.35
gen rum 0.7 "brownnoise" lowpass 300 fade q 0.05 0.7 0.4
gen rise 0.5 "sine 200-700" fade q 0.1 0.5 0.3
mix out fl:0.55 rum:0.25 rise:0.2
