#!/usr/bin/env bash
# Builds the Debian package from the normal build, installs it and runs an example from the
# installed files only (a fresh HOME, a PATH without the build tree, a directory of its own).
#
#   scripts/check_package.sh [BUILD_DIR]          install with apt-get (needs root): what CI does
#   scripts/check_package.sh --extract [BUILD_DIR]  unpack into a temporary root instead (no root
#                                                   needed; dependencies are then not checked)
#
# Any installed file listed below that is missing fails the check.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
mode=install
if [[ ${1:-} == --extract ]]; then mode=extract; shift; fi
build=$(cd "${1:-$top/build}" && pwd)

echo "== package"
rm -f "$build"/zintar_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/zintar_*_*.deb)
echo "built $deb"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# From shlibdeps (linked) and from the package's own list (loaded at run time: SDL2, cairo, libcups, fonts).
for lib in libsdl2-2.0-0 libcairo2 libcups2 libfreetype libfontconfig libpng16 zlib1g libc6 libstdc++6 fonts-dejavu-core; do
  [[ $depends == *"$lib"* ]] || { echo "the package does not depend on $lib" >&2; exit 1; }
done

root=/
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A signal (a test's timeout, Ctrl+C) ends the script through its exit trap too.
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
if [[ $mode == install ]]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get install -y -qq --no-install-recommends "$deb" >/dev/null
  bindir=/usr/bin
else
  root=$work/root
  dpkg-deb -x "$deb" "$root"
  bindir=$root/usr/bin
fi

expected=(
  usr/bin/zintar usr/bin/zintasm usr/bin/zintbind
  usr/share/man/man1/zintar.1.gz usr/share/man/man1/zintasm.1.gz usr/share/man/man1/zintbind.1.gz
  usr/share/applications/zintar.desktop
  usr/share/mime/packages/zintar.xml
  usr/share/icons/hicolor/scalable/apps/zintar.svg
  usr/share/icons/hicolor/48x48/apps/zintar.png
  usr/share/icons/hicolor/256x256/apps/zintar.png
  usr/share/doc/zintar/examples/loop.zas
  usr/share/doc/zintar/language.md
)
for f in "${expected[@]}"; do
  [[ -e "$root/$f" ]] || { echo "not installed: /$f" >&2; exit 1; }
done
if [[ $mode == install ]]; then
  # The MIME database of the system knows the type once dpkg's triggers have run.
  grep -q 'application/x-zintar-program' /usr/share/mime/types ||
    { echo "the MIME database does not list application/x-zintar-program" >&2; exit 1; }
fi

echo "== run an installed example"
mkdir -p "$work/home" "$work/run"
cd "$work/run"
clean_env=(env -i "PATH=$bindir:/usr/bin:/bin" "HOME=$work/home" "LANG=C.UTF-8")
"${clean_env[@]}" zintasm "$root/usr/share/doc/zintar/examples/loop.zas" -o LOOP.ZIN
printf 'answer 1\n' > events
"${clean_env[@]}" zintar --headless --timeout 20 --events events --transcript t.jsonl LOOP.ZIN
grep -q '"type":"msgbox".*Gezählt bis' t.jsonl || { echo "the example did not show its box:" >&2; cat t.jsonl >&2; exit 1; }
tail -n1 t.jsonl | grep -qx '{"type":"exit","code":0}' || { echo "the example did not end normally" >&2; exit 1; }
"${clean_env[@]}" zintbind LOOP.ZIN loop-bound
"${clean_env[@]}" ./loop-bound --headless --timeout 20 --events events --transcript b.jsonl
cmp -s t.jsonl b.jsonl || { echo "the bound copy ran differently" >&2; exit 1; }
echo "== the installed package works"
