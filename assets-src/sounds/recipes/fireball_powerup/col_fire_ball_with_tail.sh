# A fireball leaves or is picked up: a whoosh, noise through a band that
# sweeps up and falls away.
gen a 0.45 "pinknoise" sinc 300-1200 fade q 0.12 0.45 0.3
gen b 0.45 "pinknoise" sinc 1200-4000 fade q 0.2 0.45 0.22
at ad a 0
mix out ad:0.55 b:0.45
