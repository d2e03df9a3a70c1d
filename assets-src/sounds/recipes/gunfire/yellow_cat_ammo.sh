# Cat skin fire: a tiny "mew", up and down with a little vibrato.
LEVEL=-4
gen up 0.03 "sine 700-1050" 
gen down 0.04 "sine 1050-650"
cat_layers mew up down
fx out mew tremolo 30 20 fade q 0.004 0.07 0.03
