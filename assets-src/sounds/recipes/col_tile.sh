# A ball leaves the gun (the default skin): a short, soft "pew". It plays
# once per ball of a volley, 75 ms apart, so it stays under 60 ms.
LEVEL=-4
gen pew 0.055 "sine 1300-450" fade l 0.001 0.055 0.05
gen air 0.03 "pinknoise" highpass 3000 fade l 0 0.03 0.03
mix out pew:0.8 air:0.2
