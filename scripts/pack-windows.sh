#!/bin/sh
# Packs the Windows edition built in BUILD_WIN into dist/vrk-kit-VERSION-win64.zip:
# the programs (stripped), README.txt (Russian, CRLF) and the licence texts of
# what is linked into them. GoogleTest is linked into the tests only.
#
#   scripts/pack-windows.sh BUILD_WIN
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
version=$(sed -n 's/^project(vrk_kit VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
name=vrk-kit-$version-win64
stage=$(mktemp -d); trap 'rm -rf "$stage"' EXIT
mkdir -p "$stage/$name/licenses" "$root/dist"
for p in vrkcvt191 stepcvt15 stepcvt16 stepcvt172 convert vrkdb; do
  x86_64-w64-mingw32-strip -o "$stage/$name/$p.exe" "$build/bin/$p.exe"
done
crlf() { sed 's/$/\r/'; }
crlf < "$root/dist-files/windows/README.txt" > "$stage/$name/README.txt"
l="$stage/$name/licenses"
{ echo "SQLite $(cut -d' ' -f1 "$build/third_party/sqlite/VERSION") (public domain), from sqlite3.h:"; echo
  sed -n '2,10p' "$build/third_party/sqlite/sqlite3.h"; } | crlf > "$l/SQLite.txt"
crlf < /usr/share/doc/nlohmann-json3-dev/copyright > "$l/nlohmann-json.txt"
crlf < /usr/share/doc/mingw-w64-x86-64-dev/copyright > "$l/mingw-w64-runtime-and-winpthreads.txt"
crlf < /usr/share/doc/gcc-mingw-w64-base/copyright > "$l/gcc-runtime-libstdc++-libgcc.txt"
rm -f "$root/dist/$name.zip"
(cd "$stage" && cmake -E tar cf "$root/dist/$name.zip" --format=zip "$name")
echo "dist/$name.zip: $(ls "$stage/$name" | tr '\n' ' ')($(du -k "$root/dist/$name.zip" | cut -f1) KiB)"
