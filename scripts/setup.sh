# Shared by scripts/play and scripts/test: installs what is missing and builds.
# Sourced, not run.

VANTEL_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Debian packages that building and running the game need: all a player installs.
VANTEL_GAME_PACKAGES=(
    g++ cmake make pkg-config
    libsdl2-dev libstb-dev libx11-dev
)

# Everything the tests, tools, benchmarks and checks need besides.
VANTEL_PACKAGES=(
    "${VANTEL_GAME_PACKAGES[@]}"
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth xdotool x11-utils imagemagick
    python3 x11-xkb-utils evilwm dpkg-dev file lintian
    clang libclang-rt-14-dev clang-tidy cppcheck
)

# Installs the packages that are not installed yet; does nothing when all are there.
vantel_install_packages() {
    local missing=() pkg installed
    # One query for all of them: a later start of the game should cost next to nothing.
    # dpkg-query fails when it knows some of them not at all: those are simply missing.
    installed=" $({ dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' "$@" 2>/dev/null || true; } |
        awk '$1 == "ii" { printf "%s ", $2 }') "
    for pkg in "$@"; do
        [[ "$installed" == *" $pkg "* ]] || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null; then
            echo "error: need root or sudo to install: ${missing[*]}" >&2
            return 1
        fi
        sudo=(sudo)
    fi
    # Asked here, so that the password prompt is not lost in the log below.
    [ ${#sudo[@]} -eq 0 ] || sudo -v
    # apt's hundreds of lines go to a log, shown only when something fails.
    local log
    log="$(mktemp -t vantel-apt.XXXXXX)"
    if ! { "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q &&
        "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q \
            --no-install-recommends "${missing[@]}"; } >"$log" 2>&1; then
        tail -n 30 "$log" >&2
        echo "error: installing the packages failed; apt's whole output is in $log" >&2
        return 1
    fi
    rm -f "$log"
}

# Configures a build tree once: vantel_configure DIR [cmake options...]
vantel_configure() {
    local dir="$1"
    shift
    if [ ! -f "$dir/CMakeCache.txt" ]; then
        cmake -S "$VANTEL_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
    fi
}

# Configures (once) and builds one build tree: vantel_build DIR [cmake options...]
vantel_build() {
    vantel_configure "$@"
    cmake --build "$1" -j"$(nproc)"
}

# The sanitizer build, shared by the sanitizer run and the soak (build-asan, or
# $VANTEL_ASAN_BUILD); sets VANTEL_ASAN_DIR to it.
vantel_build_asan() {
    VANTEL_ASAN_DIR="${VANTEL_ASAN_BUILD:-$VANTEL_ROOT/build-asan}"
    vantel_build "$VANTEL_ASAN_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTEL_SANITIZE=ON \
        -DVANTEL_BUILD_BENCH=OFF
}

# How the sanitizer builds report: the first finding of AddressSanitizer or
# UndefinedBehaviorSanitizer stops the program with an error, and LeakSanitizer checks for
# leaks at exit.
vantel_sanitizer_env() {
    export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1${VANTEL_ASAN_EXTRA:+:$VANTEL_ASAN_EXTRA}"
    export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
    export LSAN_OPTIONS="suppressions=$VANTEL_ROOT/scripts/lsan.supp:print_suppressions=0"
}

# True when a log holds a sanitizer report.
vantel_has_sanitizer_report() {
    grep -Eq 'ERROR: (Address|Leak|Memory|Thread)Sanitizer|runtime error:|SUMMARY: [A-Za-z]+Sanitizer' "$1"
}
