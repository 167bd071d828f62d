#!/usr/bin/env python3
"""The layer check on a small tree of wrong and right includes: it names
every wrong one, by file and line, and no other, and fails."""
import os
import subprocess
import sys

here = os.path.dirname(os.path.abspath(__file__))
checker, tree = sys.argv[1], os.path.join(here, "fixtures", "layers")
with open(os.path.join(tree, "expected.txt"), encoding="utf-8") as f:
    expected = f.read()
run = subprocess.run([sys.executable, checker, tree], capture_output=True, text=True)
if run.returncode != 1 or run.stdout != expected:
    print(f"exit code {run.returncode} (wanted 1); the check said:\n{run.stdout}{run.stderr}")
    print(f"wanted:\n{expected}")
    sys.exit(1)
