#!/usr/bin/env bash
# Runs a command in a network namespace of its own with only loopback up, so the tests'
# servers and the programs under test share no port with anything else on the machine
# (another test run, any program on the test port) and reach nothing outside it.
# Root gets the namespace directly; other users through an unprivileged user namespace,
# mapped back to their own user and group inside. Where neither is allowed the command
# runs as it is, on the machine's loopback, and says so.
set -euo pipefail
[ "$#" -gt 0 ] || { echo "usage: $0 command [argument...]" >&2; exit 2; }
if [ -n "${ZK_OZEL_AG:-}" ]; then exec "$@"; fi

ic='ip link set lo up && exec "$@"'
if [ "$(id -u)" -eq 0 ]; then
  if unshare --net true 2>/dev/null && command -v ip >/dev/null; then
    exec env ZK_OZEL_AG=1 unshare --net -- sh -c "$ic" sh "$@"
  fi
elif unshare --user --map-root-user --net true 2>/dev/null && command -v ip >/dev/null; then
  kullanici=$(id -u) grup=$(id -g)
  # Root of the new user namespace brings loopback up, then becomes the caller again, so
  # programs see the user they would see outside.
  ic="ip link set lo up && exec unshare --user --map-user=$kullanici --map-group=$grup -- \"\$@\""
  if unshare --user --map-root-user --net -- sh -c "$ic" sh true 2>/dev/null; then
    exec env ZK_OZEL_AG=1 unshare --user --map-root-user --net -- sh -c "$ic" sh "$@"
  fi
fi
echo "ozel-ag.sh: no private network namespace here (not root, unprivileged user namespaces not allowed, or no 'ip'):" \
  "the tests use this machine's loopback ports" >&2
exec "$@"
