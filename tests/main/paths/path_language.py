"""The language: a fresh start speaks the player's locale, and the options choose another for
the next start."""
import time

from kv4player import check, click_element, layout_box, wait_deadline

MAIN_MENU = "base:UI/Game/MainMenu/mainmenu.xml"
OPTIONS = "base:UI/Game/MainMenu/Options/Optionsmenu.xml"
NOTICE = "base:UI/Game/MainMenu/Notice.xml"
ENGLISH = {"LANG": "en_US.UTF-8", "LC_ALL": "", "LC_MESSAGES": ""}
GERMAN = {"LANG": "de_DE.UTF-8", "LC_ALL": "", "LC_MESSAGES": ""}


def menu_panel(game):
    """The main menu's buttons as the player sees them."""
    x, y, w, h = layout_box(game.folder, MAIN_MENU, "bmpMenuPanel")
    left, top = game.ui(x, y)
    right, bottom = game.ui(x + w, y + h)
    return left, top, right - left, bottom - top


def main_menu_in(run, name, env, language, folder=None):
    """A start of the program: its language, and its main menu's picture."""
    game = run.start(name, folder=folder, env=env)
    game.frames(10)
    check(game.setting("s_language") == language,
          "%s: the language is %r, not %r" % (name, game.setting("s_language"), language))
    return game, game.shot("main-menu-" + language, *menu_panel(game))


def last_click(game, layout, element_id):
    """A click on an element that may end the program: no frame is awaited after the release."""
    x, y, w, h = layout_box(game.folder, layout, element_id)
    game.move(*game.ui(x + w / 2, y + h / 2))
    game.frames(1)
    game.press()
    game.screen.xdotool("mouseup", 1)
    deadline = wait_deadline(10)
    while game.process.poll() is None and time.time() < deadline:
        time.sleep(0.2)
    return game.process.poll() is not None


def quit_through_the_screens(game):
    """The main menu's quit, and OK when the program asks."""
    if not last_click(game, MAIN_MENU, "quit"):
        last_click(game, NOTICE, "btnOk")
    game.ended()


def the_locale_chooses_the_language(run):
    """A fresh start with an English locale shows the English main menu, with a German one the
    German main menu."""
    english, english_menu = main_menu_in(run, "english", ENGLISH, "en")
    english.close()
    german, german_menu = main_menu_in(run, "german", GERMAN, "de")
    german.close()
    # The buttons' words differ; the panel and its buttons stay where they are.
    changed = english_menu.difference(german_menu)
    check(changed > 0.005, "the English and the German main menu look alike (%.2f %% differ)" % (100 * changed))
    check(changed < 0.5, "the two main menus differ in more than their words (%.0f %% differ)" % (100 * changed))


def the_options_choose_the_language_for_the_next_start(run):
    """The game tab's language choice, taken with OK, holds from the next start on."""
    game, english_menu = main_menu_in(run, "player", ENGLISH, "en")
    click_element(game, MAIN_MENU, "options")
    game.frames(10)
    click_element(game, OPTIONS, "btnLanguageRight")
    game.frames(5)
    game.shot("options-language")
    click_element(game, OPTIONS, "btnOk")
    game.frames(10)
    # The running program keeps its language until it starts again.
    check(game.setting("s_language") == "en", "the language changed before the next start")
    check(game.setting("s_nextlanguage") == "de",
          "the options did not keep German for the next start (%r)" % game.setting("s_nextlanguage"))
    folder = game.folder
    quit_through_the_screens(game)
    again, german_menu = main_menu_in(run, "player-again", ENGLISH, "de", folder=folder)
    changed = english_menu.difference(german_menu)
    check(changed > 0.005, "the main menu after the restart looks as the English one (%.2f %% differ)" % (100 * changed))
    check(again.setting("s_nextlanguage") == "", "the choice for the next start was not used up")


PATHS = [
    ("language-from-the-locale", the_locale_chooses_the_language),
    ("language-from-the-options", the_options_choose_the_language_for_the_next_start),
]
