#!/usr/bin/env python3
# Prints what a screen reader reads of one application: its accessible tree from the
# accessibility bus, one shown object a line, as "depth<TAB>role<TAB>name<TAB>states".
# Objects that are not showing are left out with everything under them.
#   accessible_tree.py PROCESS_ID
import sys

import pyatspi

MAX_OBJECTS = 3000


def states_of(obj):
    names = []
    for state in obj.getState().getStates():
        names.append(pyatspi.stateToString(state).replace(" ", "-"))
    return ",".join(sorted(names))


def walk(obj, depth, out):
    if len(out) >= MAX_OBJECTS:
        return
    try:
        showing = obj.getState().contains(pyatspi.STATE_SHOWING)
        line = "%d\t%s\t%s\t%s" % (depth, obj.getRoleName(), (obj.name or "").replace("\n", " "),
                                   states_of(obj))
        children = list(obj) if showing or depth == 0 else []
    except Exception:  # an object that went away while it was read
        return
    if depth > 0 and not showing:
        return
    out.append(line)
    for child in children:
        if child is not None:
            walk(child, depth + 1, out)


def main():
    if len(sys.argv) != 2:
        print("usage: accessible_tree.py PROCESS_ID", file=sys.stderr)
        return 2
    pid = int(sys.argv[1])
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        try:
            if app is None or app.get_process_id() != pid:
                continue
        except Exception:
            continue
        out = []
        walk(app, 0, out)
        print("\n".join(out))
        return 0
    print("no application of process %d on the accessibility bus" % pid, file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
