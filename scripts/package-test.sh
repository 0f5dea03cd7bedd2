#!/usr/bin/env bash
# The Debian packages in a clean Debian root: builds the programs' and the
# development package from a build directory (default build/), installs
# them with apt into a fresh debootstrap of Debian 12 (resolving their
# dependencies from the mirror), adds a user who cannot write the
# installation, builds the hello example there as that user out of the tree
# (with CMake and find_package, and with g++ and pkg-config), and runs the
# end-to-end tests of the installed editor and of both hello builds in Xvfb
# as that user. Needs root, debootstrap and network access to a Debian
# mirror (TARVO_DEBIAN_MIRROR).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$here/build}" && pwd)"
mirror="${TARVO_DEBIAN_MIRROR:-http://deb.debian.org/debian}"
started=$(date +%s)

if [[ $(id -u) -ne 0 ]]; then
  echo "package-test: run as root (debootstrap and chroot need it)" >&2
  exit 1
fi

(cd "$build" && cpack -G DEB >/dev/null)
# Debian's own file name, from the project's version.
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
deb="$build/tarvo_${version}_$(dpkg --print-architecture).deb"
dev_deb="$build/libtarvo-dev_${version}_$(dpkg --print-architecture).deb"

root="$(mktemp -d /tmp/tarvo-package-root.XXXXXX)"
chmod 755 "$root"  # its users must reach /
mounted=()
cleanup() {
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount "${mounted[i]}" || true; done
  rm -rf --one-file-system "$root"
}
trap cleanup EXIT

debootstrap --variant=minbase bookworm "$root" "$mirror" >"$build/package-debootstrap.log" 2>&1 ||
  { tail -20 "$build/package-debootstrap.log" >&2; exit 1; }
mount -t proc proc "$root/proc" && mounted+=("$root/proc")
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$deb" "$root/tmp/tarvo.deb"
cp "$dev_deb" "$root/tmp/libtarvo-dev.deb"
# A developer's tools beside the packages: a compiler, CMake and pkg-config.
chroot "$root" apt-get install -y --no-install-recommends /tmp/tarvo.deb /tmp/libtarvo-dev.deb \
  g++ cmake make pkg-config >"$build/package-install.log" 2>&1 ||
  { tail -20 "$build/package-install.log" >&2; exit 1; }
chroot "$root" useradd --create-home tester

# What the package put where, and that the user cannot write it.
for file in /usr/bin/themeedit /usr/bin/tarvo-gallery /usr/bin/tarvo-icon /usr/bin/tarvo-theme \
            /usr/share/tarvo/ICONS/THEMES.BIN /usr/share/tarvo/THEMES/NIGHT.BIN \
            /usr/share/applications/tarvo-themeedit.desktop \
            /usr/share/icons/hicolor/128x128/apps/tarvo-themeedit.png \
            /usr/share/man/man1/themeedit.1 /usr/share/man/man1/tarvo-theme.1 \
            /usr/share/doc/tarvo/copyright \
            /usr/include/tarvo/entry/run_main.h /usr/include/tarvo/testing/headless_run.h \
            /usr/lib/cmake/Tarvo/TarvoConfig.cmake /usr/lib/pkgconfig/tarvo.pc /usr/lib/libtarvo-core.a \
            /usr/share/doc/libtarvo-dev/examples/hello/hello.cpp /usr/share/doc/libtarvo-dev/docs/guide/README.md \
            /usr/share/doc/libtarvo-dev/copyright; do
  [[ -f "$root$file" ]] || { echo "package-test: the package has no $file" >&2; exit 1; }
done
if chroot --userspec=tester:tester "$root" test -w /usr/share/tarvo/THEMES; then
  echo "package-test: the user can write the installation" >&2
  exit 1
fi
# The tool sees the shipped samples; a look at drive C: changes nothing, so
# before the programs first start there is no drive to list yet.
as_tester=(chroot --userspec=tester:tester "$root" /usr/bin/env -i HOME=/home/tester)
"${as_tester[@]}" /usr/bin/tarvo-theme list /usr/share/tarvo/THEMES | grep -q 'NIGHT' ||
  { echo "package-test: tarvo-theme list shows no samples" >&2; exit 1; }
listed="$("${as_tester[@]}" /usr/bin/tarvo-theme list 2>&1 || true)"
if ! grep -q 'no such directory' <<<"$listed" || [[ -e "$root/home/tester/.local" ]]; then
  echo "package-test: tarvo-theme list made the user's drive: $listed" >&2
  exit 1
fi

# The hello example, built out of the tree by the user, with CMake (its
# headless test run too) and with pkg-config.
chroot --userspec=tester:tester "$root" /usr/bin/env -i HOME=/home/tester PATH=/usr/bin:/bin sh -euc '
  cp -r /usr/share/doc/libtarvo-dev/examples/hello ~/hello
  cd ~/hello
  cmake -S . -B build
  cmake --build build
  ctest --test-dir build --output-on-failure
  g++ -std=c++20 -o hello-pc main.cpp hello.cpp $(pkg-config --cflags --libs tarvo)
' >"$build/package-hello.log" 2>&1 || { tail -30 "$build/package-hello.log" >&2; exit 1; }

# The X server runs outside; its socket directory is shared with the root.
mkdir -p /tmp/.X11-unix "$root/tmp/.X11-unix"
chmod 1777 /tmp/.X11-unix
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix" && mounted+=("$root/tmp/.X11-unix")
TARVO_INSTALLED_ROOT="$root" TARVO_HELLO_BUILDS=/home/tester/hello/build/hello:/home/tester/hello/hello-pc \
  "$build/tarvo-sdl-tests" --gtest_filter='InstalledPackage.*:InstalledHello.*' 2>&1 |
  tee "$build/package-test.log"
status=${PIPESTATUS[0]}
grep -q '^\[  PASSED  \] 2 tests' "$build/package-test.log" || { echo "package-test: the tests did not pass" >&2; exit 1; }
echo "package-test: $(( $(date +%s) - started )) s"
exit "$status"
