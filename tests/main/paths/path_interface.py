"""The interface a new player meets: the main menu of a fresh start, a main menu whose layout is
damaged, and the navigator's texts in a mission."""
import os

from kv4player import check, click_element, lay_out_game_folder, layout_box

MAIN_MENU = "base:UI/Game/MainMenu/mainmenu.xml"
NAVIGATOR = "base:UI/Game/Navigator/navigator.xml"
INFO_BAR = "base:UI/Game/infobar/infobar.xml"
NOTICE = "base:UI/Game/MainMenu/Notice.xml"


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


def a_damaged_main_menu_says_where_and_escape_ends_the_program(run):
    """A game folder whose main-menu layout is cut open in its fourth line: the player sees a notice
    that names the file and the place of the fault, and Escape (or the notice's OK) ends the
    program."""
    def escape(game):
        game.focus()
        run.screen.xdotool("key", "Escape")

    def ok(game):
        x, y, w, h = layout_box(game.folder, NOTICE, "btnOk")
        game.move(*game.ui(x + w / 2, y + h / 2))
        # The button takes the press once the program has seen the cursor over it.
        game.frames(2)
        game.press()
        # The release ends the program: no frame is waited for after it.
        run.screen.xdotool("mouseup", 1)

    for way, end in (("escape", escape), ("ok", ok)):
        folder = os.path.join(run.folder, "%s-%s" % (run.current, way))
        lay_out_game_folder(run.source, run.kv4, folder)
        layout = os.path.join(folder, "base", "UI", "Game", "MainMenu", "mainmenu.xml")
        with open(layout) as f:
            lines = f.read().split("\n")
        check(lines[3].lstrip().startswith("<Vi3Button"),
              "the main menu's fourth line is no button: %r" % lines[3][:40])
        lines[3] = lines[3].replace("<Vi3Button ", "<Vi3Button << ", 1)
        with open(layout, "w") as f:
            f.write("\n".join(lines))
        game = run.start(way, folder=folder)
        game.wait_for(r"The main menu cannot be shown: base:UI/Game/MainMenu/mainmenu\.xml, line 4, column \d+: ",
                      message="no line names the damaged layout and its place")
        game.frames(20)
        game.shot("notice")
        # The notice's panel shows where its layout puts it.
        x, y, w, h = layout_box(folder, NOTICE, "bmpNoticePanel")
        x, y = game.ui(x, y)
        w, h = game.ui(w, h)
        panel = game.picture(x, y, w, h)
        lit = panel.share(lambda r, g, b: max(r, g, b) > 60)
        check(lit > 0.2, "no notice shows in the middle of the screen (%.0f %% lit)" % (100 * lit))
        end(game)
        code = game.ended()
        check(code == 0, "the program ended with code %s after %s" % (code, way))


PATHS = [("fresh_main_menu", a_fresh_main_menu_stands_alone),
         ("damaged_main_menu", a_damaged_main_menu_says_where_and_escape_ends_the_program),
         ("navigator_texts", the_navigators_texts_lie_in_sight)]
