# Timing helpers of the benchmark scripts, sourced with $DATA set to their scratch folder.

# run LABEL COMMAND...: appends "wall user system kilobytes" of one run to $DATA/LABEL.times.
# The wall time is taken in nanoseconds: a comparison that stops early takes milliseconds.
run() {
    label=$1
    shift
    start=$(date +%s%N)
    /usr/bin/time -o "$DATA/time.out" -f "%U %S %M" "$@" >/dev/null 2>&1 || true
    end=$(date +%s%N)
    echo "$(((end - start) / 1000)) $(tail -n 1 "$DATA/time.out")" |
        awk '{ printf "%.6f %s %s %s\n", $1 / 1e6, $2, $3, $4 }' >>"$DATA/$label.times"
}

# text_pair: the generated pair of 1,000,000-line files with 1% of their lines changed, as $LEFT
# and $RIGHT, made once under $DATA and read once so that every run starts with a warm cache.
text_pair() {
    [ -f "$DATA/1pct.right" ] || python3 bench/textdiff_gen.py "$DATA"
    LEFT=$DATA/1pct.left
    RIGHT=$DATA/1pct.right
    cat "$LEFT" "$RIGHT" >/dev/null
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# alternate RUNS "COMMAND A" "COMMAND B": runs each RUNS times, alternating which goes first, into
# $DATA/vl.times and $DATA/peer.times. The commands are split at blanks.
alternate() {
    runs=$1
    rm -f "$DATA/vl.times" "$DATA/peer.times"
    i=0
    while [ $i -lt "$runs" ]; do
        if [ $((i % 2)) -eq 0 ]; then
            run vl $2
            run peer $3
        else
            run peer $3
            run vl $2
        fi
        i=$((i + 1))
    done
}

# ratios NAME: one row of the medians of $DATA/vl.times against $DATA/peer.times: wall time,
# processor time (user + system, steadier on a busy machine) and peak memory, with the ratios.
ratios() {
    vt=$(awk '{ print $1 }' "$DATA/vl.times" | median)
    pt=$(awk '{ print $1 }' "$DATA/peer.times" | median)
    vc=$(awk '{ print $2 + $3 }' "$DATA/vl.times" | median)
    pc=$(awk '{ print $2 + $3 }' "$DATA/peer.times" | median)
    vm=$(awk '{ print $4 }' "$DATA/vl.times" | median)
    pm=$(awk '{ print $4 }' "$DATA/peer.times" | median)
    awk -v n="$1" -v vt="$vt" -v pt="$pt" -v vc="$vc" -v pc="$pc" -v vm="$vm" -v pm="$pm" '
        function ratio(a, b) { return b > 0 ? a / b : 0 }
        BEGIN { printf "%-10s %7.3f %7.3f %5.2fx %7.2f %7.2f %5.2fx %9d %9d %5.2fx\n",
                n, vt, pt, ratio(vt, pt), vc, pc, ratio(vc, pc), vm, pm, ratio(vm, pm) }'
}

# header PEER: the column titles of ratios.
header() {
    printf '%-10s %7s %7s %6s %7s %7s %6s %9s %9s %6s\n' "" "vl s" "$1 s" ratio "vl cpu" \
        "$1 cpu" ratio "vl KB" "$1 KB" ratio
}

# key_medians FILE...: for the lines "key: number" of the files, "key: median" per key, in the
# order the keys first appear (each round of a program prints its figures this way).
key_medians() {
    cat "$@" | awk '
        /^[a-z_]+: [0-9.]+$/ {
            key = $1; sub(":", "", key)
            if (!(key in count)) order[++keys] = key
            values[key, ++count[key]] = $2
        }
        END {
            for (k = 1; k <= keys; k++) {
                key = order[k]; n = count[key]
                for (i = 1; i <= n; i++) v[i] = values[key, i] + 0
                for (i = 2; i <= n; i++) for (j = i; j > 1 && v[j - 1] > v[j]; j--) {
                    t = v[j]; v[j] = v[j - 1]; v[j - 1] = t
                }
                print key ": " v[int((n + 1) / 2)]
            }
        }'
}
