#!/usr/bin/env bash
# The Debian packages in a clean Debian root: builds every package of a
# build directory (default build/) and checks each with lintian (no error,
# no warning that an override in the package does not explain), installs
# the programs' and the development package with apt into a fresh
# debootstrap of Debian 12 (resolving their dependencies from the mirror),
# adds a user who cannot write the installation, builds the hello example
# there as that user out of the tree (with CMake and find_package, and with
# g++ and pkg-config), and runs the end-to-end tests of the installed editor
# and of both hello builds in Xvfb as that user. Needs root, debootstrap and
# network access to a Debian mirror (TARVO_DEBIAN_MIRROR).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$here/build}" && pwd)"
mirror="${TARVO_DEBIAN_MIRROR:-http://deb.debian.org/debian}"
started=$(date +%s)

if [[ $(id -u) -ne 0 ]]; then
  echo "package-test: run as root (debootstrap and chroot need it)" >&2
  exit 1
fi
"$here/scripts/install-packages.sh" dpkg-dev debootstrap lintian file

packages="$build/packages"
rm -rf "$packages"
(cd "$build" && cpack -G DEB -B "$packages" >/dev/null)
debs=("$packages"/*.deb)
[[ -f "${debs[0]}" ]] || { echo "package-test: cpack made no package" >&2; exit 1; }
for deb in "${debs[@]}"; do
  # The whole description: a summary, then lines that go on from it.
  description="$(dpkg-deb -f "$deb" Description)"
  if [[ $(wc -l <<<"$description") -lt 2 ]] || grep -q '^ ;' <<<"$description"; then
    echo "package-test: $(basename "$deb") has no whole Description:" >&2
    echo "$description" >&2
    exit 1
  fi
done
lintian --fail-on error,warning "${debs[@]}" 2>&1 | tee "$build/package-lintian.log" ||
  { echo "package-test: lintian found errors or warnings" >&2; exit 1; }
# The hardening Debian builds with, which lintian reports only as a note.
lintian --tags hardening-no-relro,hardening-no-bindnow,hardening-no-pie,hardening-no-fortify-functions \
  --fail-on info "${debs[@]}" 2>&1 | tee -a "$build/package-lintian.log" ||
  { echo "package-test: the programs lack Debian's hardening" >&2; exit 1; }
deb="$(ls "$packages"/tarvo_*_"$(dpkg --print-architecture)".deb)"
dev_deb="$(ls "$packages"/libtarvo-dev_*_"$(dpkg --print-architecture)".deb)"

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
libdir="/usr/$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' "$build/CMakeCache.txt")"
for file in /usr/bin/themeedit /usr/bin/tarvo-gallery /usr/bin/tarvo-icon /usr/bin/tarvo-theme \
            /usr/share/tarvo/ICONS/THEMES.BIN /usr/share/tarvo/THEMES/NIGHT.BIN \
            /usr/share/applications/tarvo-themeedit.desktop \
            /usr/share/icons/hicolor/128x128/apps/tarvo-themeedit.png \
            /usr/share/man/man1/themeedit.1.gz /usr/share/man/man1/tarvo-theme.1.gz \
            /usr/share/doc/tarvo/copyright /usr/share/doc/tarvo/changelog.Debian.gz \
            /usr/include/tarvo/entry/run_main.h /usr/include/tarvo/testing/headless_run.h \
            "$libdir/cmake/Tarvo/TarvoConfig.cmake" "$libdir/pkgconfig/tarvo.pc" "$libdir/libtarvo-core.a" \
            /usr/share/doc/libtarvo-dev/examples/hello/hello.cpp /usr/share/doc/libtarvo-dev/docs/guide/README.md \
            /usr/share/doc/libtarvo-dev/copyright /usr/share/doc/libtarvo-dev/changelog.Debian.gz; do
  [[ -f "$root$file" ]] || { echo "package-test: the package has no $file" >&2; exit 1; }
done
for program in "$root"/usr/bin/themeedit "$root"/usr/bin/tarvo-*; do
  [[ "$(file -b "$program")" == *", stripped" ]] ||
    { echo "package-test: $(basename "$program") is not stripped" >&2; exit 1; }
  # The stack protector, which lintian does not look for.
  symbols="$(readelf --dyn-syms --wide "$program")"
  grep -q '__stack_chk_fail' <<<"$symbols" ||
    { echo "package-test: $(basename "$program") has no stack protector" >&2; exit 1; }
done
# The installed README shows its pictures: each one it links is there.
doc="$root/usr/share/doc/tarvo"
pictures="$(grep -o '!\[[^]]*\]([^)]*)' "$doc/README.md" | sed 's/.*](//; s/)$//')"
[[ -n "$pictures" ]] || { echo "package-test: the installed README shows no pictures" >&2; exit 1; }
for picture in $pictures; do
  [[ -f "$doc/$picture" ]] || { echo "package-test: the installed README shows $picture, which is not there" >&2; exit 1; }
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
