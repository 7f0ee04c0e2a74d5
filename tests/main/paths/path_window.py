"""The program's window: its mode, its focus, its size and what is laid out in it."""
import time

from kv4player import PathFailed, check, click_element

MAIN_MENU = "base:UI/Game/MainMenu/mainmenu.xml"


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
    check(after >= before + 2.0, "the game's time went from %.2f to %.2f in 3 s without the focus" % (before, after))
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


PATHS = [("window_unfocused", running_without_the_focus), ("window_idle_menu", idle_main_menu)]
