#!/bin/sh
# Sample start script for FENQ Trivia, one node at a time: the BBS runs it
# with the node number, e.g.  fenqtrv.sh 3   or, from a multinode batch,
# fenqtrv.sh "$NODE". Options after the node number go to the door as they
# are (LOCAL, LOCKED:19200, DOORSYS, STDIO, DOOR32, ...).
#
# FENQ_HOME  folder holding FQ.CFG, Node.cfg, FTRV1.DAT and Trv1.Dat
#            (default: the folder of this script)
# FENQ_BIN   folder holding fenqnode and fenqtrv (default: FENQ_HOME)
set -eu

if [ "$#" -lt 1 ]; then
  echo "usage: $0 NODE [door options...]" >&2
  exit 2
fi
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

home=${FENQ_HOME:-$(cd "$(dirname "$0")" && pwd)}
bin=${FENQ_BIN:-$home}

# With STDIO (in any case, anywhere in the options, as the door finds it)
# the caller is on this script's standard I/O: fenqnode says nothing there
# and puts a failure into the door's log instead.
quiet=
case $(printf '%s' "$*" | tr '[:lower:]' '[:upper:]') in
  *STDIO*) quiet=--quiet ;;
esac

cd "$home"
"$bin/fenqnode" $quiet "$node"
exec "$bin/fenqtrv" "NODE$node.CFG" "$@"
