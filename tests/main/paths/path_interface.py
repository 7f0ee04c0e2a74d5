"""The interface a new player meets: the main menu of a fresh start."""
from kv4player import check


def interface_blue(r, g, b):
    """The light blue of the in-game windows' panels (the navigator, the radar, the info bar)."""
    return b > 150 and b > r + 40 and g > 90


def a_fresh_main_menu_stands_alone(run):
    """No frame counter at the top left and no in-game window (navigator and info bar at the
    bottom, radar at the top right, the base window's button at the top) behind the menu."""
    game = run.start("player")
    game.frames(20)
    game.shot("menu")
    x, y = game.ui(0, 100)
    w, h = game.ui(260, 80)
    counters = game.picture(x, y, w, h)
    check(counters.share(lambda r, g, b: min(r, g, b) > 160) < 0.002,
          "the frame counters show at the top left (%.1f %% white)"
          % (100 * counters.share(lambda r, g, b: min(r, g, b) > 160)))
    regions = {
        "the navigator and the info bar": (0, 620, 1024, 110),
        "the radar": (774, 0, 250, 200),
        "the base window's button": (440, 0, 144, 24),
    }
    for name, (ux, uy, uw, uh) in regions.items():
        x, y = game.ui(ux, uy)
        w, h = game.ui(uw, uh)
        share = game.picture(x, y, w, h).share(interface_blue)
        check(share < 0.02, "%s show behind the main menu (%.0f %% of its place)" % (name, 100 * share))


PATHS = [("fresh_main_menu", a_fresh_main_menu_stands_alone)]
