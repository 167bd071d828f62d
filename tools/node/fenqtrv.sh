#!/bin/sh
# Sample start script for FENQ Trivia, one node at a time: the BBS runs it
# with the node number, e.g.  fenqtrv.sh 3   or, from a multinode batch,
# fenqtrv.sh "$NODE". Options after the node number go to the door as they
# are (LOCAL, LOCKED:19200, DOORSYS, STDIO, DOOR32, ...). A host that hands
# the door its drop file's path gives it first:
#   fenqtrv.sh NODE --drop-file PATH [door options...]
#
# FENQ_HOME  folder holding FQ.CFG, Node.cfg, FTRV1.DAT and Trv1.Dat
#            (default: the folder of this script)
# FENQ_BIN   folder holding fenqnode and fenqtrv (default: the folder of
#            this script when they are there, else FENQ_HOME when they are
#            there, else the PATH)
set -eu

usage() {
  echo "usage: $0 NODE [--drop-file PATH] [door options...]" >&2
  exit 2
}

[ "$#" -ge 1 ] || usage
node=$1
shift
case $node in
  '' | *[!0-9]*)
    echo "$0: the node number must be 1 to 255, not '$node'" >&2
    exit 2
    ;;
esac
# One spelling of the number for both programs: 007 is node 7, NODE7.CFG.
node=$(expr "$node" + 0 || :)

# The drop file's path, when the host gives it: one word, any length, passed
# to fenqnode as it is (fenqnode refuses one with a control character).
drop_given=
drop=
if [ "$#" -ge 1 ] && [ "$1" = --drop-file ]; then
  [ "$#" -ge 2 ] || usage
  drop_given=yes
  drop=$2
  shift 2
fi

here=$(cd "$(dirname "$0")" && pwd)
home=${FENQ_HOME:-$here}

# With STDIO (in any case, anywhere in the door's options, as the door
# finds it) the caller is on this script's standard I/O: fenqnode says
# nothing there and puts a failure into the door's log instead.
quiet=
case $(printf '%s' "$*" | tr '[:lower:]' '[:upper:]') in
  *STDIO*) quiet=--quiet ;;
esac

cd "$home"

# The programs: in FENQ_BIN when it is set; else beside this script (a
# door folder with its own copies), in FENQ_HOME, or on the PATH (the
# script copied out of the package's share folder).
if [ -n "${FENQ_BIN-}" ]; then
  fenqnode=$FENQ_BIN/fenqnode
  fenqtrv=$FENQ_BIN/fenqtrv
elif [ -x "$here/fenqnode" ] && [ -x "$here/fenqtrv" ]; then
  fenqnode=$here/fenqnode
  fenqtrv=$here/fenqtrv
elif [ -x "$home/fenqnode" ] && [ -x "$home/fenqtrv" ]; then
  fenqnode=$home/fenqnode
  fenqtrv=$home/fenqtrv
elif fenqnode=$(command -v fenqnode) && fenqtrv=$(command -v fenqtrv); then
  :
else
  problem="fenqtrv.sh: fenqnode and fenqtrv are not beside the script, in FENQ_HOME or on the PATH: set FENQ_BIN"
  if [ -n "$quiet" ]; then
    # The caller is on standard I/O: the door's log, as fenqnode would.
    printf '%s node %s: %s\n' "$(date '+%Y-%m-%d %H:%M:%S')" "$node" "$problem" >>FENQTRV.LOG || :
  else
    echo "$problem" >&2
  fi
  exit 127
fi

if [ -n "$drop_given" ]; then
  "$fenqnode" $quiet "$node" --drop-file "$drop"
else
  "$fenqnode" $quiet "$node"
fi
exec "$fenqtrv" "NODE$node.CFG" "$@"
