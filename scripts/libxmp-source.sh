# Debian's source of libxmp, for the builds that compile it themselves
# (setup-windows.sh for mingw, setup-web.sh for Emscripten). Sourced; needs
# $sudo set ("" as root, "sudo" otherwise).

# Adds a deb-src entry for the mirror apt already uses, unless apt-get source
# already finds libxmp.
libxmp_source_entry() {
    local sources=/etc/apt/sources.list.d/demo-deb-src.sources uri suite
    if apt-cache showsrc libxmp 2>/dev/null | grep -q '^Version:'; then return; fi
    uri=$(apt-get indextargets --format '$(REPO_URI)' 'Created-By: Packages' 2>/dev/null |
        grep -m1 -v security || true)
    suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
    [ -n "$uri" ] || uri=http://deb.debian.org/debian/
    printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\nSigned-By: %s\n' \
        "$uri" "$suite" /usr/share/keyrings/debian-archive-keyring.gpg | $sudo tee "$sources" >/dev/null
    $sudo apt-get update -qq
}

# The newest version of the source package.
libxmp_version() {
    apt-cache showsrc libxmp | sed -n 's/^Version: //p' | sort -V | tail -1
}

# Unpacks libxmp's source of version $1 in directory $2; prints the source tree's path.
libxmp_unpack() {
    (cd "$2" && apt-get source -qq "libxmp=$1" >/dev/null 2>&1)
    find "$2" -maxdepth 1 -type d -name 'libxmp-*' | head -1
}

# Builds libxmp of version $1 into prefix $2, static, unless done before
# (prefix/.complete): $3 runs make ("" or a wrapper such as emmake), the rest
# is the configure command, given --prefix, -q and the static switches.
libxmp_build() {
    local version=$1 prefix=$2 wrapper=$3 work src
    shift 3
    [ -f "$prefix/.complete" ] && return
    work=$(mktemp -d)
    src=$(libxmp_unpack "$version" "$work")
    rm -rf "$prefix"
    (cd "$src" &&
        "$@" -q --prefix="$prefix" --enable-static --disable-shared >/dev/null &&
        $wrapper make -s -j "$(nproc)" >/dev/null 2>&1 && $wrapper make -s install >/dev/null)
    rm -rf "$work"
    touch "$prefix/.complete"
}
