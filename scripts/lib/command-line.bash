# What the scripts share on their command lines, as the game and its tools
# do: help wherever it stands, and a bad argument told in one line with the
# Try line after it, exit 2, before anything is built or installed. A script
# defines usage() and then sources this file.
script_name=${0##*/}

bad() {
  printf "%s: %s\nTry 'scripts/%s --help'.\n" "$script_name" "$1" "$script_name" >&2
  exit 2
}

# -h or --help anywhere on the line prints the usage and ends the script.
answer_help() {
  local arg
  for arg in "$@"; do
    case "$arg" in -h | --help) usage; exit 0 ;; esac
  done
}

# For a script that takes no option but help: an option is never taken for a
# name or a number.
refuse_options() {
  local arg
  for arg in "$@"; do
    [[ "$arg" != -* ]] || bad "unknown argument ${arg:0:80}"
  done
}

# check_count NAME VALUE: a whole number from 1 to 99999999.
check_count() {
  [[ "$2" =~ ^[1-9][0-9]{0,7}$ ]] || bad "$1 takes a whole number from 1 to 99999999, not \"${2:0:80}\""
}
