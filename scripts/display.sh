# Shared by scripts/run and scripts/screens: a private Xvfb display for the
# screenshot prefix, and pictures of it. Source after common.sh.

# Starts Xvfb on a free display number, exports DISPLAY and sets XVFB_PID.
# Xvfb picks the number itself and writes it down once it takes connections.
# Its screen is ORVANTA_XVFB_SIZE (WxH), 1280x1024 unless set.
start_private_display() {
    local fifo n=
    fifo=$(mktemp -u "${TMPDIR:-/tmp}/orvanta-xvfb.XXXXXX")
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 "${ORVANTA_XVFB_SIZE:-1280x1024}x24" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    XVFB_PID=$!
    read -r -t 30 n <"$fifo" || true
    rm -f "$fifo"
    [ -n "$n" ] || die "Xvfb did not start within 30 seconds"
    export DISPLAY=":$n"
}

# take_picture FILE [GEOMETRY]: the whole screen, or the part WxH+X+Y of it.
take_picture() {
    local file=$1 geometry=${2:-}
    local crop=()
    [ -n "$geometry" ] && crop=(-crop "$geometry" +repage)
    convert-im6.q16 x:root -display "$DISPLAY" "${crop[@]}" "$file" 2>/dev/null \
        || import -display "$DISPLAY" -window root "${crop[@]}" "$file"
}
