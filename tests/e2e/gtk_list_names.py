#!/usr/bin/python3
"""Prints, one a line, the rows a running GTK program shows in the column of a
list, read through the accessibility bus (AT-SPI) as a screen reader reads it.

Usage: gtk_list_names.py APPLICATION PID COLUMN [SECONDS]
Waits up to SECONDS (10) for APPLICATION, run as process PID (not a copy that
went before it), to show a table with a column headed
COLUMN and rows in it, and prints them once two looks 0.2 s apart agree (a
list still filling gives a different count). Status 1, with one line on
stderr, when none shows.
"""
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def tables(node, depth=0):
    """The tables under NODE, depth first (GTK nests them some 15 deep)."""
    if node is None or depth > 40:
        return
    try:
        role = node.get_role()
        count = node.get_child_count()
    except gi.repository.GLib.Error:
        return  # a widget that went while we walked
    if role == Atspi.Role.TABLE or role == Atspi.Role.TREE_TABLE:
        yield node
        return
    for i in range(count):
        yield from tables(node.get_child_at_index(i), depth + 1)


def column_rows(table, heading):
    """The names of the cells of TABLE in the column headed HEADING, or None."""
    columns = Atspi.Table.get_n_columns(table)
    for column in range(columns):
        if Atspi.Table.get_column_description(table, column) != heading:
            continue
        rows = Atspi.Table.get_n_rows(table)
        return [Atspi.Table.get_accessible_at(table, row, column).get_name() for row in range(rows)]
    return None


def main():
    if len(sys.argv) not in (4, 5) or not sys.argv[2].isdigit():
        print("usage: gtk_list_names.py APPLICATION PID COLUMN [SECONDS]", file=sys.stderr)
        return 2
    application, pid, heading = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    deadline = time.monotonic() + float(sys.argv[4] if len(sys.argv) == 5 else 10)
    seen = []
    last = None
    while True:
        desktop = Atspi.get_desktop(0)
        seen = []
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is None:
                continue
            try:
                name, process = app.get_name(), app.get_process_id()
            except gi.repository.GLib.Error:
                continue  # one that has gone
            seen.append(f"{name} ({process})")
            if name != application or process != pid:
                continue
            for table in tables(app):
                rows = column_rows(table, heading)
                if rows is None:
                    continue
                if rows and rows == last:
                    print("\n".join(rows))
                    return 0
                last = rows
                break
        if time.monotonic() > deadline:
            break
        time.sleep(0.2)
    print(f"gtk_list_names.py: no list with a \"{heading}\" column in {application} ({pid}) "
          f"(applications on the bus: {', '.join(seen) or 'none'})", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
