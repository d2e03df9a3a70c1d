#!/usr/bin/env bash
# Builds the libraries of the browser build from their Debian source
# packages with Debian's emscripten, into a prefix the web build links:
#   scripts/web-deps.sh [DEPS_DIR]     (default: build/web/deps)
#
# Sources come from the machine's own Debian archive: an apt configuration
# of our own (DEPS_DIR/apt) copies the machine's deb822 sources with a
# "deb-src" type beside "deb", so `apt-get source` works without touching
# the machine's apt setup. A version that the archive lists but cannot serve
# (a mirror that carries only binaries of a security update) falls back to
# the next older version of the same package.
#
# Everything is cached: a library is rebuilt only when its source version or
# this script changes (DEPS_DIR/stamps). Nothing is downloaded from anywhere
# else: emscripten's own ports are never asked for.
#
# Exit status 3 means the archive could not give a source package (no
# network, a mirror without sources): the sources are unavailable, which the
# callers tell apart from a library that does not build (status 1).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
deps="${1:-$root/build/web/deps}"
mkdir -p "$deps"
deps="$(cd "$deps" && pwd)"
prefix="$deps/prefix"
jobs="${WEB_JOBS:-$(nproc)}"

# Debian's em++ runs its optimiser's helpers with the machine's node, which
# must find Debian's node modules (acorn and friends).
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
command -v emcmake >/dev/null || {
    echo "web-deps: emcmake not found; install Debian's emscripten (scripts/setup.sh web)" >&2
    exit 1
}

# --- the source packages, in build order -----------------------------------
packages=(zlib libpng1.6 libjpeg-turbo freetype libsdl2 libsdl2-image libsdl2-ttf
          libsdl2-mixer box2d tinyxml2)

# --- apt, with deb-src, in a folder of our own ----------------------------
apt_dir="$deps/apt"
mkdir -p "$apt_dir/parts" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
rm -f "$apt_dir/parts/"*
for f in /etc/apt/sources.list.d/*.sources; do
    [[ -f "$f" ]] || continue
    sed -E 's/^Types:[[:space:]]*deb[[:space:]]*$/Types: deb deb-src/' "$f" >"$apt_dir/parts/$(basename "$f")"
done
if [[ -f /etc/apt/sources.list ]]; then
    grep -E '^[[:space:]]*deb[[:space:]]' /etc/apt/sources.list |
        sed -E 's/^[[:space:]]*deb[[:space:]]/deb-src /' >"$apt_dir/parts/main.list" || true
    grep -E '^[[:space:]]*deb[[:space:]]' /etc/apt/sources.list >>"$apt_dir/parts/main.list" || true
fi
apt_opts=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt_dir/parts"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
          -o APT::Sandbox::User="$(id -un)" -qq)

script_sum="$(sha256sum "${BASH_SOURCE[0]}" | cut -c1-16)"
mkdir -p "$deps/src" "$deps/obj" "$deps/stamps" "$deps/logs"

# The source index is read again when it is more than a day old.
apt_update() {
    local marker="$apt_dir/updated"
    if [[ -z "$(find "$marker" -mmin -1440 2>/dev/null)" ]]; then
        echo "web-deps: reading the source index" >&2
        apt-get "${apt_opts[@]}" update >&2 || {
            echo "web-deps: the source index could not be read" >&2
            exit 3
        }
        touch "$marker"
    fi
}

# Unpacks the newest version of a source package that the archive serves;
# prints the folder.
fetch_source() {
    local pkg="$1" versions ver dir
    apt_update
    versions=$(apt-cache "${apt_opts[@]}" showsrc "$pkg" 2>/dev/null |
        awk -v p="$pkg" '$1=="Package:"{ok=($2==p)} ok&&$1=="Version:"{print $2}' |
        sort -u | sort -r -V)
    for ver in $versions; do
        dir="$deps/src/$pkg-$ver"
        if [[ -f "$dir/.unpacked" ]]; then
            echo "$dir"
            return 0
        fi
        rm -rf "$dir.tmp" && mkdir -p "$dir.tmp"
        if (cd "$dir.tmp" && apt-get "${apt_opts[@]}" source "$pkg=$ver" >"$deps/logs/$pkg.fetch.log" 2>&1); then
            local unpacked
            unpacked=$(find "$dir.tmp" -mindepth 1 -maxdepth 1 -type d | head -1)
            rm -rf "$dir" && mv "$unpacked" "$dir" && rm -rf "$dir.tmp"
            touch "$dir/.unpacked"
            echo "$dir"
            return 0
        fi
        echo "web-deps: $pkg $ver is listed but not served; trying an older version" >&2
        rm -rf "$dir.tmp"
    done
    echo "web-deps: no version of the source package $pkg could be fetched" >&2
    return 1
}

# Configures, builds and installs one CMake project into the prefix.
cmake_install() {
    local name="$1" src="$2"
    shift 2
    local build="$deps/obj/$name"
    rm -rf "$build"
    PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig:$prefix/share/pkgconfig" PKG_CONFIG_PATH="" \
        emcmake cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
        -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
        -DCMAKE_POSITION_INDEPENDENT_CODE=OFF "$@" >"$deps/logs/$name.configure.log" 2>&1 ||
        { echo "web-deps: $name does not configure; see $deps/logs/$name.configure.log" >&2; return 1; }
    cmake --build "$build" --parallel "$jobs" >"$deps/logs/$name.build.log" 2>&1 &&
        cmake --install "$build" >>"$deps/logs/$name.build.log" 2>&1 ||
        { echo "web-deps: $name does not build; see $deps/logs/$name.build.log" >&2; return 1; }
}

build_one() {
    local pkg="$1" src="$2"
    case "$pkg" in
    zlib)
        # zlib's own configure script: its CMake file wants the Windows
        # resource file that Debian's source leaves out.
        local build="$deps/obj/zlib"
        rm -rf "$build" && cp -a "$src" "$build"
        (cd "$build" && emconfigure ./configure --static --prefix="$prefix" &&
            emmake make -j"$jobs" install) >"$deps/logs/zlib.build.log" 2>&1 ||
            { echo "web-deps: zlib does not build; see $deps/logs/zlib.build.log" >&2; return 1; } ;;
    libpng1.6)
        cmake_install libpng "$src" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
            -DPNG_EXECUTABLES=OFF -DZLIB_ROOT="$prefix" -DZLIB_LIBRARY="$prefix/lib/libz.a" \
            -DZLIB_INCLUDE_DIR="$prefix/include" ;;
    libjpeg-turbo)
        # CMake's type-size probe misreads a wasm object: the wasm32 sizes are given.
        cmake_install libjpeg "$src" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF \
            -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF -DCMAKE_INSTALL_LIBDIR="$prefix/lib" \
            -DHAVE_SIZE_T=TRUE -DSIZE_T=4 -DHAVE_UNSIGNED_LONG=TRUE -DUNSIGNED_LONG=4 ;;
    freetype)
        cmake_install freetype "$src" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON \
            -DFT_DISABLE_PNG=ON -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON \
            -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" ;;
    libsdl2)
        cmake_install SDL2 "$src" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
            -DSDL_THREADS=OFF ;;
    libsdl2-image)
        cmake_install SDL2_image "$src" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
            -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON \
            -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
            -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
            -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
            -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_QOI=OFF \
            -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" \
            -DPNG_LIBRARY="$prefix/lib/libpng16.a" -DPNG_PNG_INCLUDE_DIR="$prefix/include" \
            -DJPEG_LIBRARY="$prefix/lib/libjpeg.a" -DJPEG_INCLUDE_DIR="$prefix/include" ;;
    libsdl2-ttf)
        cmake_install SDL2_ttf "$src" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
            -DSDL2TTF_SAMPLES=OFF -DZLIB_LIBRARY="$prefix/lib/libz.a" \
            -DZLIB_INCLUDE_DIR="$prefix/include" ;;
    libsdl2-mixer)
        # The game's sounds are MP3 (dr_mp3, part of SDL2_mixer's source) and WAV.
        cmake_install SDL2_mixer "$src" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
            -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF \
            -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
            -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON \
            -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_WAVE=ON ;;
    box2d)
        cmake_install box2d "$src" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
            -DBOX2D_BUILD_DOCS=OFF ;;
    tinyxml2)
        cmake_install tinyxml2 "$src" -Dtinyxml2_BUILD_TESTING=OFF -DBUILD_TESTING=OFF ;;
    *)
        echo "web-deps: no recipe for $pkg" >&2
        return 1 ;;
    esac
}

# A library is rebuilt when it or anything built before it changed.
chain=""
for pkg in "${packages[@]}"; do
    stamp_file="$deps/stamps/$pkg"
    if [[ -f "$stamp_file" ]] && [[ "$(sed -n 2p "$stamp_file")" == "$script_sum$chain" ]]; then
        chain="$chain:$(sed -n 1p "$stamp_file")"
        continue
    fi
    src=$(fetch_source "$pkg") || exit 3
    ver="${src##*/}"
    echo "web-deps: building $ver"
    build_one "$pkg" "$src"
    printf '%s\n%s\n' "$ver" "$script_sum$chain" >"$stamp_file"
    chain="$chain:$ver"
done

# RapidJSON is headers only: the Debian package's headers serve every target,
# copied so that the host's /usr/include never joins the browser build.
# (Copied again only when they changed, keeping their times, so that a
# rebuild compiles nothing again.)
if ! diff -rq /usr/include/rapidjson "$prefix/include/rapidjson" >/dev/null 2>&1; then
    rm -rf "$prefix/include/rapidjson"
    cp -rp /usr/include/rapidjson "$prefix/include/rapidjson"
fi
echo "web-deps: libraries ready in $prefix"
