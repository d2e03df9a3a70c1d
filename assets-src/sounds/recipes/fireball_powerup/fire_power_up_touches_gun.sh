# A ball of a fireball volley comes down: a short sizzle on a soft thud. It
# can repeat for every ball, 83 ms apart, so it stays short.
LEVEL=-3
gen th 0.08 "sine 180-70" fade l 0.002 0.08 0.075
gen sz 0.09 "whitenoise" highpass 3500 tremolo 60 70 fade l 0.002 0.09 0.085
mix out th:0.55 sz:0.45
