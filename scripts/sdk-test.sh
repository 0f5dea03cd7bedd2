#!/usr/bin/env bash
# The toolkit as other projects get it, from a build directory (default
# build/) whose library is built:
# - installed into a temporary prefix (cmake --install), every example
#   configured out of the tree with find_package(Tarvo), built, and its
#   headless test run; the hello example also built with g++ and
#   pkg-config alone, its test with tarvo-testing; both builds of hello
#   started in a real window under Xvfb (the build's tarvo-sdl-tests),
#   showing their first screen;
# - added to another project with add_subdirectory, with GTest and Google
#   Benchmark out of reach: it must configure, give no test, benchmark or
#   fuzz target, and build that project's program.
# Usage: scripts/sdk-test.sh [build-dir]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$here/build}" && pwd)"
started=$(date +%s)
work="$(mktemp -d /tmp/tarvo-sdk-test.XXXXXX)"
trap 'rm -rf "$work"' EXIT
fail() { echo "sdk-test: $*" >&2; exit 1; }

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log" >&2; exit 1; }
for example in "$here"/examples/*/; do
  name="$(basename "$example")"
  cp -r "$example" "$work/$name"
  cmake -S "$work/$name" -B "$work/$name/build" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_CXX_FLAGS="-Wall -Wextra -Werror" >"$work/$name.log" || { cat "$work/$name.log" >&2; exit 1; }
  cmake --build "$work/$name/build" >>"$work/$name.log" || { cat "$work/$name.log" >&2; exit 1; }
  ctest --test-dir "$work/$name/build" --output-on-failure >>"$work/$name.log" ||
    { cat "$work/$name.log" >&2; fail "the $name example's test failed against the installed package"; }
done

hello="$work/hello"
libdir="$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' "$build/CMakeCache.txt")"
export PKG_CONFIG_PATH="$prefix/$libdir/pkgconfig"
# shellcheck disable=SC2046  # pkg-config's words are separate arguments
g++ -std=c++20 -o "$hello/hello-pc" "$hello/main.cpp" "$hello/hello.cpp" $(pkg-config --cflags --libs tarvo)
[[ "$("$hello/hello-pc" --version)" == "hello 1.0 (Tarvo UI Library "* ]] || fail "hello built with pkg-config"
# shellcheck disable=SC2046
g++ -std=c++20 -DPICTURES="\"$hello/pictures\"" -o "$hello/build/hello-pc-test" "$hello/hello_test.cpp" \
  "$hello/hello.cpp" $(pkg-config --cflags --libs tarvo-testing)
"$hello/build/hello-pc-test" >/dev/null || fail "hello's test built with pkg-config failed"
TARVO_HELLO_BUILDS="$hello/build/hello:$hello/hello-pc" "$build/tarvo-sdl-tests" \
  --gtest_filter='InstalledHello.*' >"$work/window.log" 2>&1 || { cat "$work/window.log" >&2; exit 1; }
grep -q '^\[  PASSED  \] 1 test' "$work/window.log" || { cat "$work/window.log" >&2; fail "hello's window"; }

outer="$work/outer"
cmake -S "$here/tests/sdk/subproject" -B "$outer" -G Ninja -DTARVO_CHECKOUT="$here" \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON --no-warn-unused-cli >"$work/outer.log" ||
  { cat "$work/outer.log" >&2; fail "a project that adds the checkout does not configure"; }
unwanted="$(ninja -C "$outer" -t targets all | grep -E -o '^(tarvo-(tests|sdl-tests|bench|fuzz)[^:]*|[^:/]*-test):' || true)"
[[ -z "$unwanted" ]] || fail "a project that adds the checkout gets these targets: $unwanted"
[[ -z "$(ctest --test-dir "$outer" -N | grep -E '^ *Test +#')" ]] || fail "a project that adds the checkout gets tests"
cmake --build "$outer" --target app >>"$work/outer.log" || { cat "$work/outer.log" >&2; exit 1; }
[[ "$("$outer/app" --version)" == "hello 1.0 (Tarvo UI Library "* ]] || fail "the project's program"
echo "sdk-test: $(( $(date +%s) - started )) s"
