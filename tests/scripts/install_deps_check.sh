#!/usr/bin/env bash
# scripts/install-deps against stand-ins for dpkg-query, id, sudo and apt-get
# on a PATH of its own: which packages it asks for with and without --test,
# what it runs as root and with sudo, that without root and without sudo
# it names the missing packages and stops, and that a bad argument or help
# runs nothing.
#   install_deps_check.sh INSTALL_DEPS WORK_DIR
set -uo pipefail
script=$1 work=$2
rm -rf "$work" && mkdir -p "$work/bin" || exit 1
for tool in bash grep env cat; do ln -s "$(command -v "$tool")" "$work/bin/$tool"; done
# The stand-ins: dpkg-query knows the packages listed in $work/installed; id
# says $work/uid; sudo and apt-get write their arguments to $work/ran.
cat >"$work/bin/dpkg-query" <<STUB
#!$(command -v bash)
grep -qx "\${@: -1}" "$work/installed" && echo "install ok installed"
STUB
cat >"$work/bin/id" <<STUB
#!$(command -v bash)
echo "\$(<"$work/uid")"
STUB
for tool in sudo apt-get; do
  cat >"$work/bin/$tool" <<STUB
#!$(command -v bash)
echo "$tool \$*" >>"$work/ran"
[ "$tool" = apt-get ] || exec "\$@"
STUB
done
chmod +x "$work/bin/"*

player="build-essential cmake ninja-build pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libcairo2-dev
libpng-dev zlib1g-dev libpugixml-dev libsqlite3-dev libcurl4-openssl-dev libmp3lame-dev fonts-dejavu-core
fonts-wqy-microhei"
failed=0
fail() { echo "install-deps: $*"; failed=1; }
# check NAME UID INSTALLED WITH_SUDO ARGS...: runs the script, leaving its
# status in $rc, its output in $out and what it ran in $ran.
check() {
  local uid=$1 installed=$2 with_sudo=$3
  shift 3
  echo "$uid" >"$work/uid"
  tr ' ' '\n' <<<"$installed" >"$work/installed"
  rm -f "$work/ran" "$work/bin/sudo.off"
  [ "$with_sudo" = sudo ] || mv "$work/bin/sudo" "$work/bin/sudo.off"
  rc=0
  out=$(PATH="$work/bin" bash "$script" "$@" 2>&1) || rc=$?
  [ -e "$work/bin/sudo.off" ] && mv "$work/bin/sudo.off" "$work/bin/sudo"
  ran=$(cat "$work/ran" 2>/dev/null)
}

# All a player needs is there: nothing to do, and --test wants the rest.
check 1000 "$(tr '\n' ' ' <<<"$player")" nosudo
[ $rc -eq 0 ] && [ -z "$out$ran" ] || fail "a player's packages installed: exit $rc, \"$out\", ran \"$ran\""
check 1000 "$(tr '\n' ' ' <<<"$player")" nosudo --test
[ $rc -ne 0 ] || fail "--test without its packages, root or sudo exits 0"
[[ "$out" == *"apt-get install libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev clang libclang-rt-14-dev xvfb xauth"* ]] ||
  fail "--test does not name the tests' packages: $out"
[ -z "$ran" ] || fail "--test without root or sudo ran \"$ran\""

# Nothing installed, no root, no sudo: the player's packages named, nothing run.
check 1000 "" nosudo
[ $rc -eq 1 ] || fail "without root or sudo: exit $rc, not 1"
[[ "$out" == *"no sudo"*"apt-get install build-essential cmake"*"fonts-wqy-microhei" ]] || fail "without root or sudo: $out"
[[ "$out" != *libgtest-dev* && "$out" != *xvfb* && "$out" != *clang* ]] || fail "a player is asked for test packages: $out"
[ -z "$ran" ] || fail "without root or sudo ran \"$ran\""

# With sudo, or as root, the missing ones are installed.
check 1000 "$(tr '\n' ' ' <<<"$player" | sed 's/libmp3lame-dev //')" sudo
[ $rc -eq 0 ] || fail "with sudo: exit $rc: $out"
[[ "$ran" == *"sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends libmp3lame-dev"* ]] ||
  fail "with sudo ran \"$ran\""
check 0 "" nosudo
[ $rc -eq 0 ] || fail "as root: exit $rc: $out"
[[ "$ran" == *"apt-get install -y -qq --no-install-recommends build-essential"* && "$ran" != *sudo* ]] ||
  fail "as root ran \"$ran\""

# A bad argument anywhere stops it before it looks, and so does help, even as
# root with nothing installed.
for args in "--bogus" "--test --bogus" "--test extra" "--test --help"; do
  check 0 "" nosudo $args
  want=2
  [[ "$args" != *--help* ]] || want=0
  [ $rc -eq $want ] || fail "$args: exit $rc, not $want"
  [ -z "$ran" ] || fail "$args ran \"$ran\""
done

[ $failed -eq 0 ] && echo "install-deps: a player's packages for scripts/run, the rest with --test; no root and no sudo named and stopped"
exit $failed
