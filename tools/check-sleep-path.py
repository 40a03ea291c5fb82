#!/usr/bin/python3
"""Checks that the browser build's ASYNCIFY list names the way to the sleep.

The frame loop's sleep unwinds the wasm stack to the browser, and only the
functions in the list can be unwound and resumed. After the compiler and
binaryen have inlined what they chose, the functions that still stand between
main and emscripten_sleep must be exactly the listed ones: one missing and the
game stops at its first frame; one listed that no longer exists says the list
is stale. Only the page shows either, so the build checks it.

  usage: check-sleep-path.py WASM_DIS PROGRAM.wasm SLEEP_PATH.txt
PROGRAM.wasm is the page's program linked with its function names kept.
"""

import re
import subprocess
import sys
from collections import defaultdict

SLEEP = "emscripten_sleep"
ENTRIES = ("main", "__main_argc_argv", "__original_main")
# SDL's own ways to the sleep, never taken: the SDL_HINT_EMSCRIPTEN_ASYNCIFY=0
# hint (src/platform/web/VideoWeb.cpp) makes them spin or return instead.
NEVER_SLEEP = {"SDL_Delay", "Emscripten_UpdateWindowFramebuffer"}

FUNC = re.compile(r"^ \(func \$([^\s()]+)")
IMPORT = re.compile(r'^ \(import "[^"]*" "[^"]*" \(func \$([^\s()]+)')
CALL = re.compile(r"\(call \$([^\s()]+)")
CONST = re.compile(r"^\s*\(i32\.const (\d+)\)")
ELEM = re.compile(r"^ \(elem \(i32\.const (\d+)\)(?: func)? (.*)\)$")


def unescape(name):
    return re.sub(r"\\([0-9a-f]{2})", lambda m: chr(int(m.group(1), 16)), name)


def call_graph(wat_lines):
    """Direct calls, and calls through emscripten's invoke_* trampolines (the
    calls inside a try) whose function pointer is a constant."""
    calls = defaultdict(set)
    table = {}
    defined = set()
    current = None
    pending_invoke = False
    for line in wat_lines:
        elem = ELEM.match(line)
        if elem:
            first = int(elem.group(1))
            for offset, name in enumerate(elem.group(2).split()):
                table[first + offset] = unescape(name.lstrip("$"))
            continue
        imported = IMPORT.match(line)
        if imported:
            defined.add(unescape(imported.group(1)))
            continue
        func = FUNC.match(line)
        if func:
            current = unescape(func.group(1))
            defined.add(current)
            pending_invoke = False
            continue
        if current is None:
            continue
        if pending_invoke:
            pending_invoke = False
            pointer = CONST.match(line)
            if pointer:
                calls[current].add(("table", int(pointer.group(1))))
        call = CALL.search(line.strip())
        if call:
            callee = unescape(call.group(1))
            if callee.startswith("invoke_"):
                pending_invoke = True
            else:
                calls[current].add(callee)
    graph = {
        caller: {table.get(c[1]) if isinstance(c, tuple) else c for c in callees} - {None}
        for caller, callees in calls.items()
    }
    return graph, defined


def way_to_sleep(graph):
    """Every function on a call chain from an entry to the sleep."""
    callers = defaultdict(set)
    for caller, callees in graph.items():
        for callee in callees:
            callers[callee].add(caller)
    reaches_sleep = set()
    todo = [SLEEP]
    while todo:
        callee = todo.pop()
        for caller in callers[callee] - reaches_sleep - NEVER_SLEEP:
            reaches_sleep.add(caller)
            todo.append(caller)
    reached = set()
    todo = [entry for entry in ENTRIES if entry in reaches_sleep]
    while todo:
        caller = todo.pop()
        if caller in reached:
            continue
        reached.add(caller)
        todo.extend(graph.get(caller, set()) & reaches_sleep)
    return reached


def main():
    wasm_dis, wasm, listed_file = sys.argv[1:]
    wat = subprocess.run([wasm_dis, wasm], check=True, capture_output=True, text=True).stdout
    graph, defined = call_graph(wat.splitlines())
    if SLEEP not in defined:
        sys.exit("check-sleep-path: %s calls no %s at all" % (wasm, SLEEP))
    with open(listed_file, encoding="utf-8") as names:
        listed = {line.strip() for line in names if line.strip()}
    needed = way_to_sleep(graph)
    if not needed:
        sys.exit("check-sleep-path: no way from main to %s in %s" % (SLEEP, wasm))
    missing = sorted(needed - listed)
    stale = sorted(listed - needed)
    if missing or stale:
        lines = ["%s no longer names the way from main to the frame loop's sleep:" % listed_file]
        lines += ["  on the way, not listed (the sleep cannot unwind it): " + n for n in missing]
        lines += ["  listed, not on the way (inlined, renamed or gone): " + n for n in stale]
        lines.append("The way is now, one a line:")
        lines += ["  " + n for n in sorted(needed)]
        sys.exit("\n".join(lines))


if __name__ == "__main__":
    main()
