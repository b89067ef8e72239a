#!/usr/bin/env bash
# Prints the data language for this desktop: one of the codes the data builder knows (a file
# of tools/data/texts/), English when the desktop's is none of them.
#   SORV_LANGUAGE=XX chooses one directly (an unknown code is refused).
#   Otherwise the messages locale, as gettext reads it: LC_ALL, else LC_MESSAGES, else LANG;
#   LANGUAGE, a list like "fr:de", comes first unless that locale is C or POSIX.
set -euo pipefail
cd "$(dirname "$0")/.."

codes=()
for f in tools/data/texts/*.txt; do
  name=$(basename "$f" .txt)
  codes+=("${name^^}")
done

known() {
  local c
  for c in "${codes[@]}"; do [ "$c" = "$1" ] && return 0; done
  return 1
}

# "fr_FR.UTF-8@euro" -> FR: the language part of a locale name, upper-cased.
code_of() {
  local name=${1%%[_.@]*}
  echo "${name^^}"
}

if [ -n "${SORV_LANGUAGE:-}" ]; then
  code=${SORV_LANGUAGE^^}
  if ! known "$code"; then
    echo "SORV_LANGUAGE=$SORV_LANGUAGE: not one of ${codes[*]}" >&2
    exit 2
  fi
  echo "$code"
  exit 0
fi

locale=${LC_ALL:-${LC_MESSAGES:-${LANG:-C}}}
case $(code_of "$locale") in
  C | POSIX) echo EN; exit 0 ;;
esac
if [ -n "${LANGUAGE:-}" ]; then
  # gettext takes the first of the list it has words for, and the original words after it.
  IFS=: read -r -a wanted <<< "$LANGUAGE"
  for entry in "${wanted[@]}"; do
    if known "$(code_of "$entry")"; then code_of "$entry"; exit 0; fi
  done
  echo EN
  exit 0
fi
code=$(code_of "$locale")
if known "$code"; then echo "$code"; else echo EN; fi
