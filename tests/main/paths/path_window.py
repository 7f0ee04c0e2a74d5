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


PATHS = [("window_unfocused", running_without_the_focus)]
