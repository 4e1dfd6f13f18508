# Sourced by test.sh and fuzz.sh. The sanitizers split their options (ASAN_OPTIONS, LSAN_OPTIONS)
# at blanks, colons and commas, and take a value whole only between quotes of one kind, with no
# escapes inside: a path goes between the quotes it does not hold.

# Prints the path quoted for a sanitizer option; fails with a message when it holds both kinds of
# quote, which no sanitizer option can carry.
quoted_for_sanitizers() {
  local path="$1"
  if [[ "$path" != *'"'* ]]; then
    printf '"%s"' "$path"
  elif [[ "$path" != *"'"* ]]; then
    printf "'%s'" "$path"
  else
    echo "The sanitizers cannot read a file whose path holds both ' and \": $path" >&2
    echo "Put the repository in a folder whose path lacks one of them." >&2
    return 1
  fi
}
