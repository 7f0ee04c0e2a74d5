#!/usr/bin/env python3
"""The player's paths through the screens, one program on one virtual X server.

Each module path_<topic>.py beside this file lists its paths in PATHS: (name, function) pairs; a
function takes the run (kv4player.Run), starts the programs it needs with run.start(...) and fails
with kv4player.PathFailed. Every path starts from the bundled data as devtools/run.sh lays it out.

    play.py --kv4 <program> --source <project root> --screen 800x600 [--keep]
            [--modules a,b | --skip-modules a,b] [--tries n] [path names...]

Without names every path runs. With --tries a failed path is played again from a fresh start, up
to n times in all. Exits 1 when a path failed, 77 (skipped) without Xvfb or xdotool.
"""
import argparse
import importlib
import os
import shutil
import sys
import time
import traceback

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import kv4player  # noqa: E402


def all_paths(modules=None, skip=()):
    """The (name, function) pairs of the path modules, of those named only when modules is given
    (their topics: "freeplay" for path_freeplay.py), without those in skip."""
    paths = []
    for entry in sorted(os.listdir(HERE)):
        if entry.startswith("path_") and entry.endswith(".py"):
            topic = entry[len("path_"):-3]
            if (modules and topic not in modules) or topic in skip:
                continue
            module = importlib.import_module(entry[:-3])
            paths.extend(getattr(module, "PATHS", []))
    return paths


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--kv4", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--screen", default="800x600")
    parser.add_argument("--keep", action="store_true")
    parser.add_argument("--list", action="store_true")
    # Topics of path modules, comma-separated: only these, or all but these.
    parser.add_argument("--modules", default="")
    parser.add_argument("--skip-modules", default="")
    # A path whose course the game's chance decides (free play's fires) may be played again from
    # a fresh start when it fails; every try's failure is printed.
    parser.add_argument("--tries", type=int, default=1)
    parser.add_argument("names", nargs="*")
    args = parser.parse_args()
    paths = all_paths([m for m in args.modules.split(",") if m], [m for m in args.skip_modules.split(",") if m])
    if args.list:
        for name, _ in paths:
            print(name)
        return 0
    for tool in ("Xvfb", "xdotool", "cmake"):
        if shutil.which(tool) is None:
            print("the player's paths are skipped: %s is not installed" % tool)
            return 77
    chosen = [p for p in paths if not args.names or p[0] in args.names]
    unknown = set(args.names) - {name for name, _ in paths}
    if unknown:
        print("no such path: %s" % ", ".join(sorted(unknown)))
        return 2
    width, height = (int(v) for v in args.screen.split("x"))
    run = kv4player.Run(os.path.abspath(args.source), os.path.abspath(args.kv4), width, height,
                        keep=args.keep)
    failed = []
    passed = set()
    tries = {}
    try:
        for name, function in [(n, f) for n, f in chosen for _ in range(max(1, args.tries))]:
            if name in passed or name in failed:
                continue
            tries[name] = tries.get(name, 0) + 1
            run.current = name if tries[name] == 1 else "%s-try%d" % (name, tries[name])
            start = time.time()
            try:
                function(run)
                passed.add(name)
                print("passed %s (%.0f s)" % (run.current, time.time() - start), flush=True)
            except Exception as error:  # a path's fault or the harness's: both fail the path
                if tries[name] >= args.tries:
                    failed.append(name)
                print("FAILED %s (%.0f s): %s" % (run.current, time.time() - start, error), flush=True)
                if not isinstance(error, kv4player.PathFailed):
                    traceback.print_exc()
                for game in run.games:
                    try:
                        game.shot("at-failure")
                    except Exception:
                        pass
                    print("--- the last lines of %s:" % game.name)
                    for line in game.tail():
                        print("    " + line)
            finally:
                run.end_path()
    finally:
        run.close(bool(failed))
    print("%d of %d paths passed at %s" % (len(chosen) - len(failed), len(chosen), args.screen))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
