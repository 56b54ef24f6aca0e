# Shared by scripts/demo, scripts/test, scripts/check-format, scripts/format
# and .ci/run.  Installs the Debian packages the build needs (when run as
# root and any is missing), then configures and builds a tree incrementally;
# runs the formatter the tree is laid out by.

VRK_SRC="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

VRK_PACKAGES=(cmake ninja-build g++ clang libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev
              nlohmann-json3-dev zlib1g-dev libminizip-dev libcurl4-openssl-dev libssl-dev openssl dmidecode pciutils python3 g++-multilib
              libhbaapi-dev libhbaapi2 libhbalinux2 sg3-utils ethtool i2c-tools
              pkg-config libmicrohttpd-dev libpugixml-dev libcrypt-dev sblim-wbemcli libmimalloc-dev
              clang-format)

vrk_install_packages() {
    local missing=()
    for p in "${VRK_PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    if [ ${#missing[@]} -eq 0 ]; then
        vrk_register_hba_vendor_library
        return 0
    fi
    if [ "$(id -u)" != 0 ]; then
        echo "missing Debian packages (run as root to install): ${missing[*]}" >&2
        return 1
    fi
    echo "installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq "${missing[@]}" </dev/null
    vrk_register_hba_vendor_library
}

# Debian's HBA API loader finds its vendor libraries through /etc/hba.conf,
# which the vendor library's package leaves empty; the loader check needs
# libhbalinux listed there.
vrk_register_hba_vendor_library() {
    local conf=/etc/hba.conf lib=/usr/lib/libhbalinux.so.2
    [ -f "$conf" ] && [ -e "$lib" ] && [ "$(id -u)" = 0 ] || return 0
    grep -qE "^[^#]*[[:space:]]$lib([[:space:]]|\$)" "$conf" && return 0
    echo "adding $lib to $conf (the HBA API loader's list of vendor libraries)"
    echo "org.open-fcoe.libhbalinux $lib" >> "$conf"
}

# vrk_configure DIR [cmake options...]: configures DIR unless it is already.
# With VRK_WERROR set (.ci/run sets it to ON), DIR is configured with
# -DVRK_WERROR=$VRK_WERROR, so that a compiler warning fails its build:
# at its first configure, or again when it was configured otherwise.
vrk_configure() {
    local dir="$1"; shift
    if [ -n "${VRK_WERROR:-}" ]; then
        set -- "$@" "-DVRK_WERROR=$VRK_WERROR"
        if [ -f "$dir/build.ninja" ] && ! grep -qsx "VRK_WERROR:BOOL=$VRK_WERROR" "$dir/CMakeCache.txt"; then
            cmake -S "$VRK_SRC" -B "$dir" "$@" >/dev/null
        fi
    fi
    if [ ! -f "$dir/build.ninja" ]; then
        cmake -S "$VRK_SRC" -B "$dir" -G Ninja "$@" >/dev/null
    fi
}

# vrk_build DIR [cmake options...]: configures DIR once and builds everything.
vrk_build() {
    vrk_configure "$@"
    cmake --build "$1" -- -j"$(nproc)"
}

# vrk_build_target DIR TARGET [cmake options...]: configures DIR once and
# builds TARGET and what it needs.
vrk_build_target() {
    local dir="$1" target="$2"; shift 2
    vrk_configure "$dir" "$@"
    cmake --build "$dir" --target "$target" -- -j"$(nproc)"
}

# The layout .clang-format gives differs between clang-format versions; the
# tree is laid out by this major version (Debian bookworm's clang-format).
VRK_CLANG_FORMAT_MAJOR=14
VRK_CLANG_FORMAT="${VRK_CLANG_FORMAT:-clang-format}"

# vrk_clang_format_ready NAME: succeeds when $VRK_CLANG_FORMAT runs, is of
# the major version the tree is laid out by and reads .clang-format; else
# says why, as NAME, and fails.
vrk_clang_format_ready() {
    local name="$1" version major config
    if ! version="$("$VRK_CLANG_FORMAT" --version 2>/dev/null)"; then
        echo "$name: expected clang-format $VRK_CLANG_FORMAT_MAJOR, found none ($VRK_CLANG_FORMAT cannot be run; Debian package clang-format)" >&2
        return 1
    fi
    major="$(sed -nE 's/.*version ([0-9]+)\..*/\1/p' <<<"$version")"
    if [ "$major" != "$VRK_CLANG_FORMAT_MAJOR" ]; then
        echo "$name: expected clang-format $VRK_CLANG_FORMAT_MAJOR, found ${major:-an unknown version} ($VRK_CLANG_FORMAT: \"$version\"); the tree is laid out by version $VRK_CLANG_FORMAT_MAJOR, and other versions lay it out otherwise" >&2
        return 1
    fi
    if ! config="$(cd "$VRK_SRC" && "$VRK_CLANG_FORMAT" --style=file --dump-config 2>&1 >/dev/null)"; then
        echo "$name: $VRK_CLANG_FORMAT cannot read .clang-format:" >&2
        printf '%s\n' "$config" >&2
        return 1
    fi
}

# vrk_format_sources: the tracked C and C++ sources, relative to $VRK_SRC and
# NUL-separated.
vrk_format_sources() {
    git -C "$VRK_SRC" ls-files -z -- '*.c' '*.cc' '*.cpp' '*.h' '*.hpp'
}
