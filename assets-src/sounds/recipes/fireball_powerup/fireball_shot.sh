# A fireball is shot: a quick, hot whoosh.
gen w 0.35 "pinknoise" sinc 500-3500 fade q 0.04 0.35 0.28
gen p 0.2 "sine 300-900" fade l 0.005 0.2 0.18
mix out w:0.7 p:0.3
