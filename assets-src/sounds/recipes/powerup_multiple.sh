# Multiple balls: a quick burst of rising blips, one for each new ball.
i=0
parts=()
for f in 660 784 880 1047 1175 1319; do
    gen "p$i" 0.07 "sine $f-$(awk "BEGIN{print $f*1.5}")" fade l 0.001 0.07 0.065
    at "p${i}d" "p$i" "$(awk "BEGIN{print $i*0.045}")"
    parts+=("p${i}d:0.17")
    i=$((i + 1))
done
mix dry "${parts[@]}"
fx out dry reverb 20 50 40
