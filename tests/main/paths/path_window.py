"""The program's window: its mode, its focus, its size and what is laid out in it."""
import os
import time
import xml.etree.ElementTree as ElementTree

from kv4player import PathFailed, check, click_element

MAIN_MENU = "base:UI/Game/MainMenu/mainmenu.xml"
OPTIONS = "base:UI/Game/MainMenu/Options/Optionsmenu.xml"
MENU_BUTTONS = ("startgame", "freeplay", "multiplayer", "savegames", "options", "mods", "credits", "quit")


def options_box(game, element_id):
    """An element's rectangle in the options layout (whose arrow buttons' texts may be written
    unescaped in older data)."""
    path = os.path.join(game.folder, OPTIONS.replace("base:", "base/"))
    with open(path, encoding="utf-8") as layout:
        text = layout.read().replace('text="<"', 'text="&lt;"').replace('text=">"', 'text="&gt;"')
    root = ElementTree.fromstring(text)
    parents = {child: parent for parent in root.iter() for child in parent}
    for element in root.iter():
        if element.get("id") == element_id:
            x, y = float(element.get("x", 0)), float(element.get("y", 0))
            parent = parents.get(element)
            while parent is not None:
                x += float(parent.get("x", 0))
                y += float(parent.get("y", 0))
                parent = parents.get(parent)
            return x, y, float(element.get("width", 0)), float(element.get("height", 0))
    raise PathFailed("the options have no element %s" % element_id)


def click_option(game, element_id):
    x, y, w, h = options_box(game, element_id)
    game.click_ui(x + w / 2, y + h / 2)
    game.frames(3)


def window_size_for(run):
    """The window a first start opens: 1024 x 768, or 800 x 600 on a smaller screen."""
    return (1024, 768) if run.screen.width >= 1024 and run.screen.height >= 768 else (800, 600)


def game_time(game):
    return float(game.value("Game::GetTime()"))


def running_without_the_focus(run):
    """The bundled configuration's windowed mode holds, and a program that loses the focus plays on."""
    game = run.start("player")
    check(game.setting("r_fullscreen") == "0",
          "the program started full-screen against its configuration (r_fullscreen=%s)" % game.setting("r_fullscreen"))
    since = game.mark()
    click_element(game, MAIN_MENU, "startgame")
    game.wait_for(r"^m_sample: engine on scene", since, message="the first mission did not start")
    game.frames(10)
    before = game_time(game)
    game.unfocus()
    time.sleep(3.0)
    # A frozen program answers no console line.
    game.mark_count += 1
    since = game.mark()
    game.send("echo frame mark %d" % game.mark_count)
    try:
        game.wait_for(r"^frame mark %d$" % game.mark_count, since, timeout=30)
    except PathFailed:
        raise PathFailed("the program stood still when it lost the focus")
    after = game_time(game)
    # A paused game's time stands; on a loaded machine a running one may fall behind the clock.
    check(after >= before + 0.5, "the game's time went from %.2f to %.2f in 3 s without the focus" % (before, after))
    game.focus()


def idle_main_menu(run):
    """The main menu left alone holds no processor core: under 5 % of one over ten seconds of the
    program's own processor time (its frames follow what changes, not the clock)."""
    game = run.start("player")
    game.frames(10)
    # The frames that follow the last console line and move of the pointer pass first.
    time.sleep(3.0)
    used, start = game.processor_seconds(), time.time()
    time.sleep(10.0)
    share = (game.processor_seconds() - used) / (time.time() - start)
    check(share < 0.05, "the idle main menu used %.0f %% of a core" % (100 * share))
    game.frames(2)
    check(game.picture().share_lit() > 0.1, "the idle main menu's window went dark")


def idle_share(game, seconds=10.0):
    """The share of one core the program uses over the seconds, its hands off the keys."""
    time.sleep(3.0)
    used, start = game.processor_seconds(), time.time()
    time.sleep(seconds)
    return (game.processor_seconds() - used) / (time.time() - start)


def idle_paused_game(run):
    """A paused mission holds no processor core either once its ticker has come to rest: under 5 %
    of one over ten seconds, and its view stays on screen."""
    game = run.start("player")
    game.frames(10)
    since = game.mark()
    click_element(game, MAIN_MENU, "startgame")
    game.wait_for(r"^m_sample: opening done", since, timeout=120,
                  message="the first mission did not start: its opening never ended")
    game.move(game.width // 2, game.height // 3)
    # The keys are the player's once the opening's black bars are gone.
    game.wait_value("Mission::IsCutSceneRunning()", 0, timeout=120, message="the opening cutscene never ended")
    game.key("p")
    game.frames(10)
    tick = float(game.value("Game::GetTick()"))
    game.frames(30)
    check(float(game.value("Game::GetTick()")) == tick, "P did not stop the game's steps")
    # The ticker's line scrolls on in the pause; then nothing moves.
    time.sleep(20.0)
    share = idle_share(game)
    check(share < 0.05, "the paused mission used %.0f %% of a core" % (100 * share))
    game.frames(2)
    check(game.picture().share_lit() > 0.3, "the paused mission's window went dark")


def default_window_size(run):
    """A first start opens its window at 1024 x 768 where the screen takes it, else 800 x 600."""
    game = run.start("player")
    expected = window_size_for(run)
    check((game.width, game.height) == expected,
          "the first window is %dx%d, not %dx%d" % (game.width, game.height, expected[0], expected[1]))
    check((int(game.setting("r_xres")), int(game.setting("r_yres"))) == expected, "the settings name another size")


def menu_buttons_laid_out(game):
    """The main menu's buttons lie where the layout puts them at the window's size: the right end
    of each (which a layout for a narrower screen leaves empty) shows the button's face."""
    picture = game.picture()
    for element_id in MENU_BUTTONS:
        x, y, w, h = layout_box_in(game, MAIN_MENU, element_id)
        left, top = game.ui(x + w * 0.80, y + h * 0.25)
        right, bottom = game.ui(x + w * 0.95, y + h * 0.75)
        part = game.picture(left, top, max(1, right - left), max(1, bottom - top))
        check(part.share_lit(40) > 0.8,
              "the main menu's %s button is not where its layout puts it at %dx%d (%.0f %% lit)" %
              (element_id, game.width, game.height, 100 * part.share_lit(40)))
    return picture


def layout_box_in(game, layout, element_id):
    from kv4player import layout_box
    return layout_box(game.folder, layout, element_id)


def resolution_from_the_options(run):
    """The options' screen resolution resizes the window and the interface is laid out for it: a
    wide 1280 x 720 window on a large screen; on an 800 x 600 screen no larger window is offered."""
    game = run.start("player")
    game.frames(5)
    click_element(game, MAIN_MENU, "options")
    game.frames(20)
    click_option(game, "btnSelectGfxOptions")
    large = run.screen.width >= 1280 and run.screen.height >= 1024
    # From 1024 x 768 two steps on: 1152 x 864, then 1280 x 720.
    for _ in range(2 if large else 1):
        click_option(game, "btnScreenResolutionRight")
    game.shot("options")
    click_option(game, "btnOk")
    # Without another size offered nothing changed and OK stays grey: Cancel leaves.
    if not large:
        click_option(game, "btnCancel")
    game.frames(20)
    game.measure()
    expected = (1280, 720) if large else (800, 600)
    check((game.width, game.height) == expected,
          "after the options the window is %dx%d, not %dx%d" % (game.width, game.height, expected[0], expected[1]))
    check((int(game.setting("r_xres")), int(game.setting("r_yres"))) == expected, "the settings name another size")
    game.home()
    game.frames(5)
    game.shot("menu")
    menu_buttons_laid_out(game)


PATHS = [("window_unfocused", running_without_the_focus), ("window_idle_menu", idle_main_menu),
         ("window_idle_paused", idle_paused_game),
         ("window_default_size", default_window_size), ("window_resolution", resolution_from_the_options)]
