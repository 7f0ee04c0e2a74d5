"""The interface a new player meets: the main menu of a fresh start, and the navigator's texts in a
mission."""
from kv4player import check, click_element, layout_box

MAIN_MENU = "base:UI/Game/MainMenu/mainmenu.xml"
NAVIGATOR = "base:UI/Game/Navigator/navigator.xml"
INFO_BAR = "base:UI/Game/infobar/infobar.xml"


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


def the_navigators_texts_lie_in_sight(run):
    """In the first mission the navigator's money, time and counter lie on its own panel, not under
    the info bar, and show their texts there."""
    game = run.start("player")
    game.frames(10)
    since = game.mark()
    click_element(game, MAIN_MENU, "startgame")
    game.wait_for(r"^m_sample: engine on scene", since,
                  message="the first mission did not start: its engine never came on the scene")
    game.wait_value("Mission::IsCutSceneRunning()", 0, timeout=120, message="the opening cutscene never ended")
    game.frames(40)
    game.shot("mission")
    bar_x, bar_y, _, _ = layout_box(game.folder, INFO_BAR, "infobar")
    for element in ("Budget", "timeofday", "Countdown", "Survivors"):
        x, y, w, h = layout_box(game.folder, NAVIGATOR, element)
        covered = x + w > bar_x and y + h > bar_y
        check(not covered, "the navigator's %s lies under the info bar" % element)
    # The money and the time are never empty in a mission: light text on the panel.
    for element in ("Budget", "timeofday"):
        x, y, w, h = layout_box(game.folder, NAVIGATOR, element)
        px, py = game.ui(x, y)
        pw, ph = game.ui(w, h)
        text = game.shot("navigator-" + element, px, py, pw, ph)
        lit = text.share(lambda r, g, b: min(r, g, b) > 200)
        check(lit > 0.01, "the navigator's %s shows no text (%.1f %% white)" % (element, 100 * lit))


PATHS = [("fresh_main_menu", a_fresh_main_menu_stands_alone),
         ("navigator_texts", the_navigators_texts_lie_in_sight)]
