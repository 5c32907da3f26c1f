# Shared by the project's scripts: paths, logging, and the one lock that keeps
# parallel runs from setting up the same things at once.
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_ROOT="$ROOT/build"
BUILD_DIR="${ORVANTA_BUILD:-build/win}"
case "$BUILD_DIR" in /*) ;; *) BUILD_DIR="$ROOT/$BUILD_DIR" ;; esac
DEPS_DIR="$BUILD_ROOT/deps"
DEPS_PREFIX="$DEPS_DIR/prefix"
JOBS="${ORVANTA_JOBS:-$(nproc 2>/dev/null || echo 2)}"

say() { printf '== %s\n' "$*" >&2; }
die() { printf 'error: %s\n' "$*" >&2; exit 1; }

as_root() {
    if [ "$(id -u)" = 0 ]; then "$@"
    elif command -v sudo >/dev/null; then sudo "$@"
    else die "need root to run: $*"; fi
}

# Runs "$@" holding an exclusive lock named $1 under build/.
with_lock() {
    local name=$1; shift
    mkdir -p "$BUILD_ROOT"
    (
        flock 9
        "$@"
    ) 9>"$BUILD_ROOT/.$name.lock"
}

wine_binary() {
    if [ -x /usr/lib/wine/wine64 ]; then echo /usr/lib/wine/wine64
    else command -v wine64 || command -v wine; fi
}

# A fixed locale for Wine, so that the ANSI code page is 1252 wherever we run.
# C.UTF-8 is on every Debian machine; a locale that is not installed would
# leave Wine unable to name files beyond ASCII on the Unix side.
# Set only in the environment of Wine itself: the shell need not know it.
wine_run() { env LC_ALL=C.UTF-8 LANG=C.UTF-8 "$(wine_binary)" "$@"; }
