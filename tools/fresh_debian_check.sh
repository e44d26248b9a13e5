#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs one of the README's commands, as written there, on a clean clone of a
# branch of this repository inside a freshly made Debian 12 (bookworm, minbase)
# chroot: what a packager on a new machine meets. Run by hand, as root, with
# debootstrap installed and a Debian mirror reachable; it takes minutes (play)
# or most of an hour (test).
#
# Usage: fresh_debian_check.sh [--base FILE] [--keep] <play|test> [BRANCH]
#   play    the play command; with no display the game is built and then only
#           asked for --help
#   test    the test command
#   BRANCH  what to clone (default: the branch checked out here); only
#           committed work is checked
#   --base FILE  start from this tarball of a bare minbase system instead of
#           running debootstrap, or, when FILE does not exist yet, save one there
#   --keep  leave the chroot in place afterwards (its folder is printed)
#
# The chroot gets its own /proc, a fresh tmpfs on /dev/shm, the host's
# /dev/pts, and its own empty /tmp; everything is unmounted on the way out.
# After the set-up step, the command runs without network (see below).
# DEBIAN_MIRROR overrides the mirror, PELKO_FRESH_DIR the folder (default
# /var/tmp) that holds the chroot.
set -euo pipefail
usage="usage: fresh_debian_check.sh [--base FILE] [--keep] <play|test> [BRANCH]"
repo=$(cd "$(dirname "$0")/.." && pwd)

base=
keep=
while [ $# -gt 0 ]; do
    case "$1" in
        --base) base=$(realpath -m "${2:?$usage}"); shift 2 ;;
        --keep) keep=1; shift ;;
        -*) echo "$usage" >&2; exit 2 ;;
        *) break ;;
    esac
done
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
    echo "$usage" >&2
    exit 2
fi
which_command=$1
branch=${2:-$(git -C "$repo" rev-parse --abbrev-ref HEAD)}
[ "$(id -u)" -eq 0 ] || { echo "needs root (debootstrap, chroot, mount)" >&2; exit 1; }
command -v debootstrap >/dev/null || { echo "debootstrap is missing: apt-get install debootstrap" >&2; exit 1; }
command -v ip >/dev/null || { echo "ip is missing: apt-get install iproute2" >&2; exit 1; }
commit=$(git -C "$repo" rev-parse --verify --quiet "$branch^{commit}") ||
    { echo "no branch or commit named $branch in $repo" >&2; exit 1; }

# The command as the README has it; the play command ends by starting the
# game, which here only prints its options.
readme_command() {
    git -C "$repo" show "$commit:README.md" | sed -n "s/^    \(\.\/tools\/setup\.sh$1 &&.*\)$/\1/p" | head -n 1
}
case "$which_command" in
    play)
        command=$(readme_command ' --play')
        [[ "$command" == *' && ./build/pelko' ]] || { echo "no play command ending in ./build/pelko in README.md" >&2; exit 1; }
        command="$command --help"
        ;;
    test)
        command=$(readme_command '')
        [ -n "$command" ] || { echo "no test command in README.md" >&2; exit 1; }
        ;;
    *) echo "$usage" >&2; exit 2 ;;
esac

dir=$(mktemp -d "${PELKO_FRESH_DIR:-/var/tmp}/pelko-fresh.XXXXXX")
root=$dir/root
mounted=()
cleanup() {
    local status=$? process link i
    # Whatever the command left running in the chroot (an X server, a game).
    for process in /proc/[0-9]*; do
        link=$(readlink "$process/root" 2>/dev/null) || continue
        [ "$link" = "$root" ] || [[ "$link" == "$root/"* ]] || continue
        kill -KILL "${process#/proc/}" 2>/dev/null || true
    done
    for ((i = ${#mounted[@]} - 1; i >= 0; --i)); do
        umount "${mounted[i]}" || umount -l "${mounted[i]}" || true
    done
    if [ -n "$keep" ]; then
        echo "The chroot stays in $root"
    elif grep -q " $dir/" /proc/self/mounts; then
        echo "Something is still mounted under $dir: left in place" >&2
    else
        rm -rf --one-file-system "$dir"
    fi
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

started=$SECONDS
mkdir "$root"
if [ -n "$base" ] && [ -f "$base" ]; then
    echo "== Unpacking $base"
    tar -C "$root" -xpzf "$base"
else
    echo "== debootstrap bookworm (minbase) into $root"
    debootstrap --variant=minbase bookworm "$root" "${DEBIAN_MIRROR:-http://deb.debian.org/debian}" \
        >"$dir/debootstrap.log" 2>&1 || { tail -n 20 "$dir/debootstrap.log" >&2; exit 1; }
    if [ -n "$base" ]; then
        echo "== Saving the bare system as $base"
        tar -C "$root" -cpzf "$base" .
    fi
fi
[ -s "$root/etc/resolv.conf" ] || cp -L /etc/resolv.conf "$root/etc/resolv.conf"

echo "== Cloning $branch ($commit) from $repo"
git clone --quiet --no-checkout "$repo" "$root/root/pelko"
git -C "$root/root/pelko" checkout --quiet --detach "$commit"

mount -t proc proc "$root/proc" && mounted+=("$root/proc")
mount --bind /dev/pts "$root/dev/pts" && mounted+=("$root/dev/pts")
mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm" && mounted+=("$root/dev/shm")

# The set-up step installs from the mirror; what follows it runs in a network
# namespace of its own, as on a machine of its own. X servers also listen on
# abstract sockets, which belong to the network namespace and not to the file
# system: in the host's namespace, the host's X clients and servers would share
# display numbers with the chroot's (a client on the host polling a display the
# chroot's Xvfb has just taken connects to it, and the other way round).
setup_step=${command%% && *}
rest=${command#* && }
in_chroot() {
    chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        bash -c "cd /root/pelko && $1" </dev/null
}
echo "== In the chroot: $setup_step"
status=0
in_chroot "$setup_step" || status=$?
if [ "$status" -eq 0 ]; then
    echo "== In the chroot, in a network namespace of its own: $rest"
    export -f in_chroot
    export root
    unshare --net bash -c 'ip link set lo up && in_chroot "$1"' _ "$rest" || status=$?
fi
if [ "$which_command" = play ] && [ "$status" -eq 0 ] && [ ! -x "$root/root/pelko/build/pelko" ]; then
    echo "no build/pelko after the play command" >&2
    status=1
fi
echo "== $(chroot "$root" dpkg-query -W | wc -l) packages in the chroot, $(du -shx --exclude="$root/root/pelko" "$root" | cut -f1) besides the clone"
minutes=$(((SECONDS - started) / 60))
if [ "$status" -eq 0 ]; then
    echo "== PASS: the $which_command command on a fresh Debian 12 ($minutes min)"
else
    echo "== FAIL: the $which_command command on a fresh Debian 12 exited with $status ($minutes min)"
fi
exit "$status"
