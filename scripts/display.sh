# Shared by scripts/run and scripts/screens: a private Xvfb display for the
# screenshot prefix, and pictures of it. Source after common.sh.

# Starts Xvfb on a free display number, exports DISPLAY and sets XVFB_PID.
start_private_display() {
    local n
    for n in $(seq 90 199); do
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || break
    done
    [ -e "/tmp/.X$n-lock" ] && die "no free X display number"
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    XVFB_PID=$!
    export DISPLAY=":$n"
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && return 0; sleep 0.1; done
    die "Xvfb did not start on $DISPLAY"
}

# take_picture FILE [GEOMETRY]: the whole screen, or the part WxH+X+Y of it.
take_picture() {
    local file=$1 geometry=${2:-}
    local crop=()
    [ -n "$geometry" ] && crop=(-crop "$geometry" +repage)
    convert-im6.q16 x:root -display "$DISPLAY" "${crop[@]}" "$file" 2>/dev/null \
        || import -display "$DISPLAY" -window root "${crop[@]}" "$file"
}
