#!/usr/bin/env python3
"""Fails when folders of the sources include each other in a circle.

A folder is the directory of a file. A quoted include is looked up beside the including file, then from
the root of its component, then as "component/api/X.h"; an include that names no file of the tree (a
system header) is no edge. Any strongly connected set of two or more folders is a circle.

    include_circles.py [SOURCE_ROOT]
"""
import os
import re
import sys

SCANNED = ("platform", "plugins", "app")
SUFFIXES = (".h", ".cpp")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)

# Circles that are known and not yet broken, each as its sorted folders. A circle that is not within one
# of these fails the check; one listed that has gone is reported so that the entry can be removed.
KNOWN = set()


def components(root):
    """The folders that a CMakeLists.txt builds a target from, each the root of its own includes."""
    found = {}
    for top in SCANNED:
        for folder, _, files in os.walk(os.path.join(root, top)):
            if "CMakeLists.txt" in files and os.path.isdir(os.path.join(folder, "api")) or \
                    folder in (os.path.join(root, "app", "cli"), os.path.join(root, "app", "desktop")):
                found[os.path.relpath(folder, root)] = True
    return sorted(found)


def include_roots(root, source, comps):
    """The include directories of the component that SOURCE belongs to."""
    owner = max((c for c in comps if source.startswith(c + "/")), key=len, default=None)
    roots = []
    if owner is not None:
        roots.append(owner)
        if owner.startswith("app/"):
            roots.append("app")  # the window's sources are included as "desktop/X.h"
    return roots


def api_folders(comps):
    """Maps the name used in "name/api/X.h" to the component folder."""
    return {os.path.basename(c): c for c in comps if not c.startswith("app/")}


def resolve(root, source, target, comps, apis):
    candidates = [os.path.join(os.path.dirname(source), target)]
    candidates += [os.path.join(r, target) for r in include_roots(root, source, comps)]
    head, _, rest = target.partition("/")
    if rest.startswith("api/") and head in apis:
        candidates.append(os.path.join(apis[head], rest))
    for candidate in candidates:
        candidate = os.path.normpath(candidate)
        if os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


def edges(root):
    comps = components(root)
    apis = api_folders(comps)
    graph = {}
    for top in SCANNED:
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in files:
                if not name.endswith(SUFFIXES):
                    continue
                source = os.path.relpath(os.path.join(folder, name), root)
                with open(os.path.join(root, source), encoding="utf-8") as stream:
                    text = stream.read()
                here = os.path.dirname(source)
                graph.setdefault(here, {})
                for target in INCLUDE.findall(text):
                    found = resolve(root, source, target, comps, apis)
                    if found is None or os.path.dirname(found) == here:
                        continue
                    graph[here].setdefault(os.path.dirname(found), []).append((source, target))
    return graph


def circles(graph):
    """The strongly connected sets of two or more folders (Tarjan's algorithm, without recursion)."""
    index, low, on_stack, stack, result = {}, {}, set(), [], []
    counter = 0
    for start in sorted(graph):
        if start in index:
            continue
        work = [(start, iter(sorted(graph.get(start, {}))))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, children = work[-1]
            advanced = False
            for child in children:
                if child not in index:
                    index[child] = low[child] = counter
                    counter += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(graph.get(child, {})))))
                    advanced = True
                    break
                if child in on_stack:
                    low[node] = min(low[node], index[child])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                members = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    members.append(member)
                    if member == node:
                        break
                if len(members) > 1:
                    result.append(tuple(sorted(members)))
    return sorted(result)


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))
    graph = edges(root)
    found = circles(graph)
    new = [c for c in found if not any(set(c) <= set(known) for known in KNOWN)]
    for gone in sorted(k for k in KNOWN if not any(set(c) & set(k) for c in found)):
        print("The circle of " + ", ".join(gone) + " is broken: remove it from KNOWN.")
    for circle in new:
        print("These folders include each other in a circle:")
        members = set(circle)
        for folder in circle:
            for target_folder, includes in sorted(graph[folder].items()):
                if target_folder in members:
                    source, target = includes[0]
                    more = f" (and {len(includes) - 1} more)" if len(includes) > 1 else ""
                    print(f"  {folder} -> {target_folder}: {source} includes \"{target}\"{more}")
    return 1 if new else 0


if __name__ == "__main__":
    sys.exit(main())
