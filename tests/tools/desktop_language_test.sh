#!/usr/bin/env bash
# The data language scripts/run.sh takes from the desktop: each case an environment and the
# code it must give, then the codes refused.
set -uo pipefail
script="$(dirname "$0")/../../scripts/desktop_language.sh"
failures=0

expect() {
  local want=$1; shift
  local got
  got=$(env -i PATH="$PATH" "$@" bash "$script" 2>/dev/null)
  if [ "$got" != "$want" ]; then
    echo "FAIL: $* gave '$got', wanted '$want'"
    failures=$((failures + 1))
  fi
}

expect EN
expect EN LANG=C
expect EN LANG=POSIX
expect EN LANG=C.UTF-8
expect EN LANG=en_US.UTF-8
expect FR LANG=fr_FR.UTF-8
expect FR LANG=fr_CA
expect DE LANG=de_DE.UTF-8@euro
expect PT LANG=pt_BR.UTF-8
expect RU LANG=ru
expect CS LANG=cs_CZ.UTF-8
expect EN LANG=ja_JP.UTF-8
expect EN LANG=sv_SE.UTF-8
# LC_ALL over LC_MESSAGES over LANG.
expect IT LC_ALL=it_IT.UTF-8 LC_MESSAGES=nl_NL.UTF-8 LANG=fr_FR.UTF-8
expect NL LC_MESSAGES=nl_NL.UTF-8 LANG=fr_FR.UTF-8
expect FR LC_ALL= LC_MESSAGES= LANG=fr_FR.UTF-8
expect EN LC_ALL=C LANG=fr_FR.UTF-8
# LANGUAGE first, its first known entry, unless the locale is C.
expect DE LANGUAGE=de:fr LANG=fr_FR.UTF-8
expect FR LANGUAGE=sv:fr_BE:de LANG=de_DE.UTF-8
expect EN LANGUAGE=sv:ja LANG=fr_FR.UTF-8
expect EN LANGUAGE=fr LANG=C
expect EN LANGUAGE=fr
expect TR LANGUAGE= LANG=tr_TR.UTF-8
# SORV_LANGUAGE over everything, in either case.
expect PL SORV_LANGUAGE=PL LANG=fr_FR.UTF-8
expect ES SORV_LANGUAGE=es LANGUAGE=de LC_ALL=it_IT.UTF-8

# Every code the data builder knows is reachable by its locale name.
for f in "$(dirname "$0")"/../../tools/data/texts/*.txt; do
  code=$(basename "$f" .txt)
  expect "${code^^}" LANG="${code}_XX.UTF-8"
done

for bad in XX english F; do
  if env -i PATH="$PATH" SORV_LANGUAGE=$bad bash "$script" > /dev/null 2>&1; then
    echo "FAIL: SORV_LANGUAGE=$bad was taken"
    failures=$((failures + 1))
  fi
done

[ "$failures" -eq 0 ] && echo "every case passed"
exit "$failures"
