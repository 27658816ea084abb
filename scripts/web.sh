#!/usr/bin/env bash
# The browser build: installs emscripten (and chromium for the browser tests),
# builds Bullet and SQLite from Debian's source packages for WebAssembly once
# (cached under build-web/deps/), then builds the game into build-web/ and
# prints the compressed size of what a browser downloads first.
#   scripts/web.sh                 build
#   scripts/web.sh --serve PORT    build, then serve build-web/ on PORT to the local network
#   scripts/web.sh --test          build, then run the browser tests in headless chromium
#   scripts/web.sh --install       only install the packages the build and its tests need
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
out="$root/build-web"
deps="$out/deps"
prefix="$deps/prefix"
export NODE_PATH=/usr/share/nodejs

serve=""
run_tests=0
install_only=0
while [ $# -gt 0 ]; do
  case "$1" in
    --serve)
      [ $# -ge 2 ] || { echo "web.sh: --serve needs a port" >&2; exit 2; }
      case "$2" in ''|*[!0-9]*) echo "web.sh: port '$2' is not a number" >&2; exit 2 ;; esac
      serve="$2"; shift 2 ;;
    --test) run_tests=1; shift ;;
    --install) install_only=1; shift ;;
    *) echo "usage: scripts/web.sh [--serve PORT] [--test] [--install]" >&2; exit 2 ;;
  esac
done

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"

install_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# Source packages need a deb-src entry beside the binary one; it mirrors the
# machine's own Debian entries.
add_source_entries() {
  local list=/etc/apt/sources.list.d/sniper-deb-src.sources
  [ -f "$list" ] && return 0
  local base=/etc/apt/sources.list.d/debian.sources
  if [ -f "$base" ]; then
    sed 's/^Types: deb$/Types: deb-src/' "$base" | $SUDO tee "$list" >/dev/null
  else
    grep -h '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
      $SUDO tee /etc/apt/sources.list.d/sniper-deb-src.list >/dev/null
    $SUDO touch "$list"
  fi
  $SUDO apt-get update -q
}

# Unpacks Debian source package $1 into $deps/src/$1 (once).
fetch_source() {
  local pkg="$1"
  [ -d "$deps/src/$pkg" ] && return 0
  mkdir -p "$deps/fetch-$pkg"
  (cd "$deps/fetch-$pkg" && apt-get source -q "$pkg" >/dev/null)
  local dir
  dir=$(find "$deps/fetch-$pkg" -mindepth 1 -maxdepth 1 -type d | head -n1)
  [ -n "$dir" ] || { echo "web.sh: apt-get source $pkg unpacked nothing" >&2; exit 1; }
  mkdir -p "$deps/src"
  mv "$dir" "$deps/src/$pkg"
  rm -rf "$deps/fetch-$pkg"
}

build_bullet() {
  [ -f "$prefix/lib/libBulletDynamics.a" ] && return 0
  fetch_source bullet
  emcmake cmake -S "$deps/src/bullet" -B "$deps/build-bullet" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DINSTALL_LIBS=ON \
    -DBUILD_BULLET2_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_EXTRAS=OFF \
    -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF \
    -DBUILD_BULLET3=OFF -DUSE_GLUT=OFF -DCMAKE_POLICY_DEFAULT_CMP0077=NEW >/dev/null
  cmake --build "$deps/build-bullet" -j"$(nproc)" --target BulletDynamics BulletCollision LinearMath >/dev/null
  mkdir -p "$prefix/lib" "$prefix/include/bullet"
  cp "$deps/build-bullet"/src/*/lib*.a "$prefix/lib/"
  (cd "$deps/src/bullet/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
}

# No WAL: the browser keeps the save as the one database file, which is then
# whole whenever IndexedDB copies it (a rollback journal is gone by the end
# of each write).
SQLITE_FLAGS="-O2 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -DSQLITE_DEFAULT_MEMSTATUS=0 \
  -DSQLITE_OMIT_DEPRECATED -DSQLITE_OMIT_WAL"

build_sqlite() {
  [ -f "$prefix/lib/libsqlite3.a" ] && [ "$(cat "$prefix/lib/sqlite3.flags" 2>/dev/null)" = "$SQLITE_FLAGS" ] &&
    return 0
  fetch_source sqlite3
  local src="$deps/src/sqlite3"
  local b="$deps/build-sqlite"
  mkdir -p "$b" "$prefix/lib" "$prefix/include"
  if [ ! -f "$b/sqlite3.c" ]; then
    # The source tree makes its single-file form with tclsh.
    install_packages tcl
    (cd "$b" && "$src/configure" --disable-tcl >/dev/null && make sqlite3.c >/dev/null)
  fi
  # shellcheck disable=SC2086
  emcc $SQLITE_FLAGS -c "$b/sqlite3.c" -o "$b/sqlite3.o"
  rm -f "$prefix/lib/libsqlite3.a"
  emar rcs "$prefix/lib/libsqlite3.a" "$b/sqlite3.o"
  echo "$SQLITE_FLAGS" > "$prefix/lib/sqlite3.flags"
  cp "$b/sqlite3.h" "$prefix/include/"
}

# Header-only libraries come from the machine's Debian packages; links keep
# every other host header out of sight of the WebAssembly compiler.
link_headers() {
  mkdir -p "$prefix/include"
  ln -sfn /usr/include/glm "$prefix/include/glm"
  ln -sfn /usr/include/nlohmann "$prefix/include/nlohmann"
  ln -sfn /usr/include/stb "$prefix/include/stb"
}

# The compressed size of what a browser fetches before the first frame.
print_size() {
  local total=0 f n
  for f in index.html sniper.js sniper.wasm sniper.data; do
    n=$(gzip -9 -c "$out/$f" | wc -c)
    total=$((total + n))
    printf 'web.sh:   %-12s %9d bytes, %9d gzip-compressed\n' "$f" "$(stat -c %s "$out/$f")" "$n"
  done
  printf 'web.sh: initial download %d bytes gzip-compressed (%.2f MiB; goal at most 15 MiB)\n' \
    "$total" "$(echo "$total / 1048576" | bc -l)"
}

install_packages emscripten python3 dpkg-dev cmake make bc libglm-dev nlohmann-json3-dev libstb-dev \
  fonts-dejavu-core
if [ "$run_tests" = 1 ] || [ "$install_only" = 1 ]; then
  command -v node >/dev/null && command -v npm >/dev/null || install_packages nodejs npm
  install_packages chromium
fi
[ "$install_only" = 1 ] && exit 0
add_source_entries
build_bullet
build_sqlite
link_headers

emcmake cmake -S "$root" -B "$out" -DCMAKE_BUILD_TYPE=Release -DSNIPER_WEB_DEPS="$prefix" >/dev/null
cmake --build "$out" -j"$(nproc)" --target sniper
# Scenarios are fetched by name from beside the page (?scenario=NAME).
mkdir -p "$out/scenarios"
cp "$root"/tests/scenarios/*.scn "$root"/tests/frontend/screenshots/*.scn "$root"/tests/web/*.scn \
  "$out/scenarios/" 2>/dev/null || true
print_size

if [ "$run_tests" = 1 ]; then
  bash "$root/tests/web/run.sh" "$out"
fi
if [ -n "$serve" ]; then
  echo "web.sh: serving $out on port $serve: open http://<this machine's address>:$serve/ on a phone on the same network"
  cd "$out" && exec python3 -m http.server "$serve" --bind 0.0.0.0
fi
