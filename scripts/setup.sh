# Shared by run.sh and test.sh: install what is missing, then configure and build into build/.
# Sourced, not run; needs nothing but bash on a fresh Debian 12.

KESTROM_PACKAGES="build-essential cmake qt6-base-dev libqt6sql6-sqlite libsqlite3-dev qt6-serialport-dev libzint-dev zlib1g-dev
fonts-thai-tlwg fonts-lao fonts-urw-base35 fonts-noto-cjk xvfb xauth openbox poppler-utils socat sqlite3 zbar-tools clang-format"

kestrom_install_packages() {
    local missing=()
    local p
    for p in $KESTROM_PACKAGES; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$p")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            sudo="sudo"
        else
            echo "These Debian packages are missing and this user cannot install them: ${missing[*]}" >&2
            echo "Run this script as root, or install sudo." >&2
            return 1
        fi
    fi
    $sudo apt-get update -q &&
        $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# With arguments, builds only those targets (run.sh builds the program alone); without, builds everything.
kestrom_build() {
    local jobs targets=()
    jobs=$(nproc 2>/dev/null || echo 2)
    [ $# -gt 0 ] && targets=(--target "$@")
    cmake -S "$KESTROM_ROOT" -B "$KESTROM_ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo &&
        cmake --build "$KESTROM_ROOT/build" -j"$jobs" "${targets[@]}"
}

# Builds one set of tests into its own folder under sanitizers and runs it: kestrom_sanitized_tests <folder>
# <sanitizers> <set>, where the set is a test label and <set>_tests the target that builds it. The tests' own
# environment (tests/CMakeLists.txt) makes a sanitizer's report fail the test.
kestrom_sanitized_tests() {
    local dir="$KESTROM_ROOT/$1" jobs
    jobs=$(nproc 2>/dev/null || echo 2)
    # -O1 -g1: a quarter less compiling than the release flags; reports still name file and line.
    cmake -S "$KESTROM_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" -DKESTROM_SANITIZE="$2" &&
        cmake --build "$dir" -j"$jobs" --target "$3_tests" &&
        (cd "$dir" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$jobs" -L "^$3\$")
}
