#!/bin/sh
# Fetches the SQLite amalgamation for the Windows edition into DEST
# (sqlite3.c, sqlite3.h, VERSION): `npm pack` of the package named in
# third_party/sqlite.sha256, whose tarball must have the SHA-256 kept there.
# A DEST that already holds the checked version is left as it is.
set -eu
dest=${1:?usage: fetch-sqlite.sh DEST}
pin="$(dirname "$0")/../third_party/sqlite.sha256"
field() { sed -n "s/^$1 //p" "$pin"; }
package=$(field package) sum=$(field sha256) version=$(field sqlite)
if [ -f "$dest/VERSION" ] && [ "$(cat "$dest/VERSION")" = "$version $sum" ]; then exit 0; fi
command -v npm > /dev/null || { echo "fetch-sqlite.sh: npm is needed (apt-get install npm)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && npm pack --silent "$package" > /dev/null)
tarball=$(ls "$work"/*.tgz)
got=$(sha256sum "$tarball" | cut -d' ' -f1)
if [ "$got" != "$sum" ]; then
  echo "fetch-sqlite.sh: $package has SHA-256 $got, not $sum as third_party/sqlite.sha256 says: refused" >&2
  exit 1
fi
tar -xzf "$tarball" -C "$work" package/deps/sqlite3/sqlite3.c package/deps/sqlite3/sqlite3.h
grep -q "define SQLITE_VERSION *\"$version\"" "$work/package/deps/sqlite3/sqlite3.h" || {
  echo "fetch-sqlite.sh: $package does not carry SQLite $version" >&2; exit 1; }
mkdir -p "$dest"
cp "$work/package/deps/sqlite3/sqlite3.c" "$work/package/deps/sqlite3/sqlite3.h" "$dest/"
echo "$version $sum" > "$dest/VERSION"
echo "SQLite $version from $package (SHA-256 checked) in $dest"
