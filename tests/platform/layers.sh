#!/usr/bin/env bash
# The libraries keep to their layers: the engine, the art and the rules reach no SQLite, SDL or
# JSON library and hold no stand-ins or fakes, and the simulator needs no shared library of them.
# usage: layers.sh libplatform.a libart.a librules.a keno-sim
set -u
platform=$1 art=$2 rules=$3 sim=$4
fail=0
# Undefined symbols an archive would need from a library outside its layer.
needs() {  # archive regex what
  local hits
  hits=$(nm -u -C "$1" 2>/dev/null | grep -E "$2" | sort -u | head -5)
  if [ -n "$hits" ]; then
    echo "FAIL: $(basename "$1") needs $3:"; echo "$hits" | sed 's/^/    /'; fail=1
  fi
}
# Symbols an archive defines that belong to another library.
holds() {  # archive regex what
  local hits
  hits=$(nm -C --defined-only "$1" 2>/dev/null | grep -E "$2" | sort -u | head -5)
  if [ -n "$hits" ]; then
    echo "FAIL: $(basename "$1") holds $3:"; echo "$hits" | sed 's/^/    /'; fail=1
  fi
}
for lib in "$platform" "$art" "$rules"; do
  needs "$lib" ' (sqlite3_|SDL_|TTF_|IMG_)' "SQLite or SDL"
done
holds "$platform" ' T (desktop::|eng::Fake|eng::SqliteSettings|eng::DataDirLock)' "the stand-ins, fakes or store"
holds "$platform" 'nlohmann::' "the JSON reader"
holds "$art" 'nlohmann::' "the JSON reader"
# The rules are pure: nothing of the engine's library either.
needs "$rules" '^ *U eng::' "the engine"
deps=$(readelf -d "$sim" | grep NEEDED)
if echo "$deps" | grep -qiE 'sqlite|SDL'; then
  echo "FAIL: keno-sim needs:"; echo "$deps" | sed 's/^/    /'; fail=1
fi
[ $fail -eq 0 ] && echo "layers kept"
exit $fail
