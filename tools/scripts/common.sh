# Shared set-up for run.sh and test.sh (sourced, not run). Everything here is idempotent
# and cheap when already done: packages, libjpeg-turbo for MinGW, the build, a Wine prefix
# and an X server.

SKYVANE_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
SKYVANE_CACHE=${SKYVANE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/skyvane}
SKYVANE_BUILD=${SKYVANE_BUILD:-$SKYVANE_ROOT/build/mingw}
SKYVANE_TOOLCHAIN=$SKYVANE_ROOT/cmake/mingw-w64-x86_64.cmake
# Wine's .NET and HTML installers would ask questions at every fresh prefix.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-"mscoree,mshtml="}
export WINEDEBUG=${WINEDEBUG:--all}

say() { printf '[skyvane] %s\n' "$*" >&2; }
die() { say "error: $*"; exit 1; }

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

SKYVANE_PACKAGES=(g++-mingw-w64-x86-64-posix wine wine64 xvfb xauth x11-apps x11-utils imagemagick
                  cmake ninja-build nasm googletest fonts-wine fonts-liberation fonts-vlgothic dpkg-dev ccache
                  clang-14 libclang-rt-14-dev)
SKYVANE_HOST_BUILD=${SKYVANE_HOST_BUILD:-$SKYVANE_ROOT/build/host}

# Installs the Debian packages that are missing; asks apt for fresh lists only then.
ensure_packages() {
  local missing=() pkg
  for pkg in "${SKYVANE_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'ok installed' || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  say "installing Debian packages: ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# apt-get source needs a deb-src line; derive one from the machine's own binary sources.
ensure_deb_src() {
  if grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    return 0
  fi
  local src
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      as_root tee /etc/apt/sources.list.d/skyvane-deb-src.sources >/dev/null
  elif [ -f /etc/apt/sources.list ]; then
    grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
      as_root tee /etc/apt/sources.list.d/skyvane-deb-src.list >/dev/null
  else
    die "no apt source file to derive a deb-src entry from"
  fi
  as_root apt-get update -qq
}

# The version of Debian's libjpeg-turbo, which both builds of it follow.
libjpeg_version() {
  local version
  version=$(dpkg-query -W -f='${Version}' libjpeg62-turbo 2>/dev/null || true)
  [ -n "$version" ] || version=$(apt-cache show --no-all-versions libjpeg62-turbo 2>/dev/null |
                                 sed -n 's/^Version: //p' | head -n1)
  [ -n "$version" ] || die "cannot tell which libjpeg-turbo version Debian has"
  printf '%s' "$version"
}

# Unpacks Debian's libjpeg-turbo source of that version into a folder; prints the source tree.
fetch_libjpeg_source() {
  local version=$1 work=$2
  ensure_deb_src
  ( cd "$work" &&
    { apt-get source -qq "libjpeg-turbo=$version" >/dev/null 2>&1 ||
      { as_root apt-get update -qq && apt-get source -qq "libjpeg-turbo=$version" >/dev/null 2>&1; } ||
      apt-get source -qq libjpeg-turbo >/dev/null 2>&1; } ) || die "apt-get source libjpeg-turbo failed"
  local src
  src=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'libjpeg-turbo*' | head -n1)
  [ -n "$src" ] || die "libjpeg-turbo source not unpacked"
  printf '%s' "$src"
}

# Configures and installs a libjpeg-turbo source tree: build_libjpeg <src> <work> <prefix> <cmake args...>
build_libjpeg() {
  local src=$1 work=$2 prefix=$3
  shift 3
  rm -rf "$prefix"
  cmake -S "$src" -B "$work/build" -G Ninja -DCMAKE_INSTALL_PREFIX="$prefix" -DENABLE_SHARED=OFF \
        -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_JPEG8=OFF "$@" >"$work/configure.log" 2>&1 ||
    { tail -n 30 "$work/configure.log" >&2; die "libjpeg-turbo configure failed"; }
  cmake --build "$work/build" --target install >"$work/build.log" 2>&1 ||
    { tail -n 30 "$work/build.log" >&2; die "libjpeg-turbo build failed"; }
  touch "$prefix/.complete"
}

# libjpeg-turbo, cross-built static with SIMD from Debian's source, cached per version.
ensure_libjpeg() {
  local version
  version=$(libjpeg_version)
  SKYVANE_JPEG_PREFIX=$SKYVANE_CACHE/libjpeg-turbo-${version//[:~]/_}-mingw64
  [ -f "$SKYVANE_JPEG_PREFIX/.complete" ] && return 0

  say "building libjpeg-turbo $version for MinGW (once)"
  local work src
  work=$(mktemp -d)
  src=$(fetch_libjpeg_source "$version" "$work")
  build_libjpeg "$src" "$work" "$SKYVANE_JPEG_PREFIX" -DCMAKE_TOOLCHAIN_FILE="$SKYVANE_TOOLCHAIN" \
                -DCMAKE_BUILD_TYPE=Release -DWITH_SIMD=ON -DCMAKE_CROSSCOMPILING_EMULATOR=
  rm -rf "$work"
}

# The same libjpeg-turbo for the host build: clang, AddressSanitizer and the fuzzer's coverage
# instrumentation, so that the fuzzer is guided through the decoder and a read or write out
# of bounds inside it is caught. Plain C code (no SIMD, which the sanitizer cannot see into),
# and no UBSan: the library's own shifts of negative numbers are not this project's findings.
ensure_host_libjpeg() {
  local version
  version=$(libjpeg_version)
  SKYVANE_HOST_JPEG_PREFIX=$SKYVANE_CACHE/libjpeg-turbo-${version//[:~]/_}-host-asan
  [ -f "$SKYVANE_HOST_JPEG_PREFIX/.complete" ] && return 0

  say "building libjpeg-turbo $version for the host build (once)"
  local work src
  work=$(mktemp -d)
  src=$(fetch_libjpeg_source "$version" "$work")
  build_libjpeg "$src" "$work" "$SKYVANE_HOST_JPEG_PREFIX" -DCMAKE_C_COMPILER=clang-14 -DCMAKE_BUILD_TYPE=None \
                -DCMAKE_C_FLAGS="-fsanitize=address,fuzzer-no-link -fno-omit-frame-pointer -g -O1" \
                -DWITH_SIMD=OFF
  rm -rf "$work"
}

# ccache, when the machine has it, shares compiled objects between checkouts of the tree:
# sets SKYVANE_LAUNCHER to the launcher to give CMake (empty without ccache).
SKYVANE_LAUNCHER=
use_compiler_cache() {
  command -v ccache >/dev/null || return 0
  SKYVANE_LAUNCHER=ccache
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$SKYVANE_ROOT")}
  # Objects with debug information would otherwise be cached per build folder.
  export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-true}
}

# Configures (first time) and builds the project; extra arguments go to the build.
build_project() {
  ensure_packages
  ensure_libjpeg
  local jpeg_dir
  jpeg_dir=$(dirname "$(find "$SKYVANE_JPEG_PREFIX" -name 'libjpeg-turboConfig.cmake' | head -n1)")
  use_compiler_cache
  local launcher=$SKYVANE_LAUNCHER
  if [ ! -f "$SKYVANE_BUILD/build.ninja" ] ||
     ! grep -q "libjpeg-turbo_DIR:PATH=$jpeg_dir\$" "$SKYVANE_BUILD/CMakeCache.txt" 2>/dev/null ||
     ! grep -q "CMAKE_CXX_COMPILER_LAUNCHER:[A-Z]*=$launcher\$" "$SKYVANE_BUILD/CMakeCache.txt" 2>/dev/null; then
    cmake --preset mingw -B "$SKYVANE_BUILD" -S "$SKYVANE_ROOT" \
          -Dlibjpeg-turbo_DIR="$jpeg_dir" -DSKYVANE_GTEST_SOURCE_DIR=/usr/src/googletest \
          -DCMAKE_CXX_COMPILER_LAUNCHER="$launcher" -DCMAKE_C_COMPILER_LAUNCHER="$launcher" >/dev/null ||
      die "configure failed"
  fi
  cmake --build "$SKYVANE_BUILD" "$@" || die "build failed"
}

# Configures (first time) and builds the host build: the readers of outside input, their
# unit tests and the fuzz targets, for Linux with clang under ASan and UBSan.
build_host() {
  ensure_packages
  ensure_host_libjpeg
  use_compiler_cache
  local launcher=$SKYVANE_LAUNCHER
  if [ ! -f "$SKYVANE_HOST_BUILD/build.ninja" ] ||
     ! grep -q "SKYVANE_HOST_JPEG_PREFIX:PATH=$SKYVANE_HOST_JPEG_PREFIX\$" "$SKYVANE_HOST_BUILD/CMakeCache.txt" 2>/dev/null; then
    CC=clang-14 CXX=clang++-14 cmake -S "$SKYVANE_ROOT/host" -B "$SKYVANE_HOST_BUILD" -G Ninja \
          -DSKYVANE_HOST_JPEG_PREFIX:PATH="$SKYVANE_HOST_JPEG_PREFIX" \
          -DCMAKE_CXX_COMPILER_LAUNCHER="$launcher" -DCMAKE_C_COMPILER_LAUNCHER="$launcher" >/dev/null ||
      die "host configure failed"
  fi
  cmake --build "$SKYVANE_HOST_BUILD" "$@" || die "host build failed"
}

# An X server for Wine when the user has none: Xvfb on a free display, stopped on exit.
# SKYVANE_SCREEN gives its size (default 1024x768).
SKYVANE_XVFB_PID=
start_display() {
  [ -n "${DISPLAY:-}" ] && return 0
  local n=90
  while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 "${SKYVANE_SCREEN:-1024x768}x24" -nolisten tcp >/dev/null 2>&1 &
  SKYVANE_XVFB_PID=$!
  local tries=0
  until [ -e "/tmp/.X11-unix/X$n" ]; do
    kill -0 "$SKYVANE_XVFB_PID" 2>/dev/null || die "Xvfb did not start"
    tries=$((tries + 1)); [ $tries -gt 100 ] && die "Xvfb did not open its socket"
    sleep 0.05
  done
  export DISPLAY=":$n"
}

stop_display() {
  if [ -n "$SKYVANE_XVFB_PID" ]; then
    kill "$SKYVANE_XVFB_PID" 2>/dev/null || true
    wait "$SKYVANE_XVFB_PID" 2>/dev/null || true
    SKYVANE_XVFB_PID=
  fi
}

# Bump when the prefix set-up below changes, so cached templates are rebuilt.
SKYVANE_PREFIX_RECIPE=4

# Registry and fonts every Skyvane prefix gets. No debugger: a crashing program ends at once
# (with its exception as exit code) instead of waiting in Wine's crash dialog.
configure_prefix() {
  local prefix=$1 fonts="$1/drive_c/windows/Fonts"
  mkdir -p "$fonts"
  cp -f /usr/share/wine/fonts/* "$fonts/"
  cp -f /usr/share/fonts/truetype/liberation/LiberationMono-*.ttf "$fonts/"
  # Liberation (the greeting's Courier New) has the Latin, Greek and Cyrillic letters; VL Gothic
  # is a font with the Japanese ones for a Japanese greeting.
  cp -f /usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf "$fonts/"
  local reg
  reg=$(mktemp --suffix=.reg)
  cat >"$reg" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Managed"="N"

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"Courier New"="Liberation Mono"

[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\AeDebug]
"Debugger"=""
"Auto"="1"

[HKEY_LOCAL_MACHINE\Software\Wow6432Node\Microsoft\Windows NT\CurrentVersion\AeDebug]
"Debugger"=""
"Auto"="1"
REG
  WINEPREFIX=$prefix wine regedit /S "$(WINEPREFIX=$prefix winepath -w "$reg" 2>/dev/null)" >/dev/null 2>&1 ||
    die "could not write the prefix registry"
  rm -f "$reg"
}

# A fully initialised prefix, made once per Wine version and recipe.
ensure_wine_template() {
  local wine_version
  wine_version=$(wine --version 2>/dev/null | tr -c 'A-Za-z0-9.\n-' '_')
  SKYVANE_WINE_TEMPLATE=$SKYVANE_CACHE/wine-template-$wine_version-r$SKYVANE_PREFIX_RECIPE
  [ -f "$SKYVANE_WINE_TEMPLATE/.complete" ] && return 0
  say "initialising a Wine prefix template (once)"
  rm -rf "$SKYVANE_WINE_TEMPLATE"
  mkdir -p "$SKYVANE_WINE_TEMPLATE"
  WINEPREFIX=$SKYVANE_WINE_TEMPLATE wineboot -i >/dev/null 2>&1 || die "wineboot failed"
  configure_prefix "$SKYVANE_WINE_TEMPLATE"
  WINEPREFIX=$SKYVANE_WINE_TEMPLATE wineserver -w
  touch "$SKYVANE_WINE_TEMPLATE/.complete"
}

# Copies the template into a new prefix: the large read-only binaries are hard links,
# everything Wine may rewrite in place (registry, ini files) is a private copy.
clone_wine_prefix() {
  local target=$1
  mkdir -p "$target"
  cp -al "$SKYVANE_WINE_TEMPLATE/." "$target/"
  rm -f "$target/.complete"
  find "$target" -type f -links +1 \
       ! -iname '*.dll' ! -iname '*.exe' ! -iname '*.drv' ! -iname '*.sys' ! -iname '*.ocx' \
       ! -iname '*.cpl' ! -iname '*.acm' ! -iname '*.ax' ! -iname '*.ttf' ! -iname '*.fon' \
       ! -iname '*.msstyles' ! -iname '*.tlb' ! -iname '*.ds' ! -iname '*.vxd' -print0 |
    while IFS= read -r -d '' f; do cp -p "$f" "$f.copy" && mv -f "$f.copy" "$f"; done
}

# Starts a wineserver that outlives single programs, so each test pays no server start,
# and Wine's background services with it: started by the first program otherwise, they
# would inherit that program's output pipe and keep a test runner waiting for its end.
start_wineserver() {
  wineserver -p
  wine cmd /c exit </dev/null >/dev/null 2>&1 || true
}
stop_wineserver() { wineserver -k 2>/dev/null || true; }

# A throw-away prefix copied from the template, with its own wineserver, for the programs
# this script runs; it goes (and the display with it) when the script ends.
SKYVANE_SCRATCH=
use_scratch_prefix() {
  ensure_wine_template
  SKYVANE_SCRATCH=$(mktemp -d "${TMPDIR:-/tmp}/skyvane-wine.XXXXXX")
  trap end_scratch_prefix EXIT
  trap 'exit 130' INT TERM
  clone_wine_prefix "$SKYVANE_SCRATCH/prefix"
  export WINEPREFIX=$SKYVANE_SCRATCH/prefix
  start_wineserver
}
end_scratch_prefix() {
  WINEPREFIX=$SKYVANE_SCRATCH/prefix stop_wineserver
  stop_display
  rm -rf "$SKYVANE_SCRATCH"
}
