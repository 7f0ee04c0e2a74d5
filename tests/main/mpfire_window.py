"""A burning house in a match: a host and a client program in windows on one virtual X server reach
their match through the screens (the multiplayer path's steps); the host sets a house on fire (the
first object with fires when the town's houses have none) and puts it out again by console
commands, and the client's fire, which only shows what the host sends, must show its flames while
the host's burns and let them fade once it is out.

    mpfire_window.py --kv4 <program> --source <project root> [--screen 800x600] [--keep]

Exits 1 on a failure, 77 (skipped) without Xvfb or xdotool.
"""
import argparse
import os
import re
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "paths"))
import kv4player  # noqa: E402
from kv4player import PathFailed, check  # noqa: E402
from path_multiplayer import CLIENT_MATCH, host_and_joined_client, mode, start_the_match, take, until  # noqa: E402

RUNNING = 2
FIRE_LINE = re.compile(r"^fire (\d+): burning (\d) temperature (-?\d+) small (\d) large (\d)$")


def console(game, command):
    """A console command's lines (it may take a step: the test's own, not a player's)."""
    game.mark_count += 1
    since = game.mark()
    game.send("echo console begin %d" % game.mark_count)
    game.send(command)
    game.send("echo console end %d" % game.mark_count)
    game.wait_for(r"^console end %d$" % game.mark_count, since)
    with game.changed:
        part = game.lines[since:]
    begin = part.index("console begin %d" % game.mark_count)
    end = part.index("console end %d" % game.mark_count)
    return [line for line in part[begin + 1:end] if line != command and "frame mark " not in line]


def eval_value(game, expression):
    for line in console(game, "eval " + expression):
        if line.startswith("eval: ") and "==" in line:
            return line.rsplit("==", 1)[1].rstrip(".")
    raise PathFailed("%s: no value of %s" % (game.name, expression))


def fires(game, house):
    """The object's fire children as the program shows them: (burning, small state, large state)."""
    found = []
    for line in console(game, "fireinfo %d" % house):
        match = FIRE_LINE.match(line)
        if match:
            found.append((int(match.group(2)), int(match.group(4)), int(match.group(5))))
    return found


def flames_shown(fire_list):
    return any(small == RUNNING or large == RUNNING for _, small, large in fire_list)


# Over the objects of the scene: the n-th one, or the one of an id burnt or put out.
OBJECTS = ("[](){GameObjectList l = Game::GetGameObjects(); int k = 0; for (int i = 0; i < l.GetNumObjects(); i++) "
           "{ GameObject* o = l.GetObject(i); %s } return -1;}()")
NTH = OBJECTS % "if (k == %d) return o->GetID(); k++;"
ON_HOUSE = OBJECTS % "if (o->GetID() == %d) { o->%s(); return o->GetID(); }"


def a_burning_house_on_the_client(run):
    host, client = host_and_joined_client(run)
    start_the_match(host, client)
    until(client, lambda: mode(client) == CLIENT_MATCH, "the client's match did not start", tries=120)

    # The first house of the town with fires, else the first object (the match's houses may have none).
    house = -1
    for kind in ("TYPE_HOUSE", "TYPE_OBJECT"):
        for n in range(1000):
            candidate = int(float(eval_value(host, NTH.replace("GetGameObjects()", "GetGameObjects(%s)" % kind) % n)))
            if candidate < 0 or fires(host, candidate):
                break
        if candidate > 0:
            house = candidate
            break
    check(house > 0, "the host's town has no object with fires")
    names = [[line for line in console(game, "idinfo %d" % house) if line.startswith("%d: " % house)]
             for game in (host, client)]
    check(names[0] and names[0] == names[1], "the object is not the same on both sides: %s" % names)
    check(fires(client, house) and not flames_shown(fires(client, house)), "the client's object burns before the fire")

    check(int(float(eval_value(host, ON_HOUSE % (house, "Burn")))) == house, "the host's object did not catch fire")
    until(host, lambda: flames_shown(fires(host, house)), "the host's object shows no flames", tries=60)
    until(client, lambda: flames_shown(fires(client, house)),
          "the client's object shows no flames while the host's burns: %s" % fires(client, house), tries=60)
    take(client)
    client.shot("burning")

    check(int(float(eval_value(host, ON_HOUSE % (house, "StopBurning")))) == house, "the host's fire was not put out")
    until(host, lambda: not flames_shown(fires(host, house)), "the host's flames did not go out", tries=60)
    until(client, lambda: not any(burning for burning, _, _ in fires(client, house)),
          "the client's fire still burns after the host's was put out: %s" % fires(client, house), tries=60)
    until(client, lambda: not flames_shown(fires(client, house)),
          "the client's flames did not fade after the host's fire was put out: %s" % fires(client, house), tries=60)
    client.shot("put-out")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--kv4", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--screen", default="800x600")
    parser.add_argument("--keep", action="store_true")
    args = parser.parse_args()
    for tool in ("Xvfb", "xdotool"):
        if shutil.which(tool) is None:
            print("the burning house on a client is skipped: %s is not installed" % tool)
            return 77
    width, height = (int(v) for v in args.screen.split("x"))
    run = kv4player.Run(os.path.abspath(args.source), os.path.abspath(args.kv4), width, height, keep=args.keep)
    run.current = "mpfire"
    failed = False
    try:
        a_burning_house_on_the_client(run)
        print("passed: the client's fire showed its flames and let them fade")
    except Exception as error:
        failed = True
        print("FAILED: %s" % error, flush=True)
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
        run.close(failed)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
