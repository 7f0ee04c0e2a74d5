"""Saving and loading through the screens: the load/save menu, F5, the save folder the program
makes, a save folder it cannot write, and the rows of the menus' lists."""
import hashlib
import os
import struct

from kv4player import PathFailed, check, click_element, layout_box, make_unwritable, make_writable

MAIN_MENU = "base:UI/Game/MainMenu/mainmenu.xml"
LOAD_SAVE = "base:UI/Game/MainMenu/LoadSave/loadsavemenu.xml"
NOTICE = "base:UI/Game/MainMenu/Notice.xml"
MODS = "base:UI/Game/MainMenu/mods/modsmenu.xml"
NAVIGATOR = "base:UI/Game/Navigator/navigator.xml"
FREEPLAY_MENU = "base:UI/Game/MainMenu/Freeplay/freeplaymenu.xml"
FREEPLAY_QUIT = "base:UI/Game/Freeplay/FreeplayQuit.xml"
SAVE_FOLDER = os.path.join("base", "Save")
HEADER_SIZE = 9756
ROW_HEIGHT = 56  # the save list's rows


def read_save(path):
    """The comment and the thumbnail (its size and its 64 x 48 blue-green-red bytes) of a save
    file's header: the untagged archive's byte, the header block's length, then the header."""
    with open(path, "rb") as stream:
        data = stream.read(1 + 4 + HEADER_SIZE)
    check(len(data) == 1 + 4 + HEADER_SIZE and data[0] == 0, "%s holds no save header" % path)
    check(struct.unpack("<I", data[1:5])[0] == HEADER_SIZE, "%s: the header block has a wrong length" % path)
    header = data[5:]
    version = struct.unpack("<i", header[0:4])[0]
    check(version == 2, "%s: save version %d" % (path, version))
    comment = header[16:16 + 512].decode("utf-16-le").split("\0", 1)[0]
    size = struct.unpack("<iii", header[528:540])
    return comment, size, header[540:540 + 9216]


def digest(path):
    with open(path, "rb") as stream:
        return hashlib.sha256(stream.read()).hexdigest()


def ui_box(game, layout, element, row=0):
    """An element's rectangle in window pixels; row moves it down by rows of the save list."""
    x, y, w, h = layout_box(game.folder, layout, element)
    left, top = game.ui(x, y + row * ROW_HEIGHT)
    right, bottom = game.ui(x + w, y + h + row * ROW_HEIGHT)
    return left, top, right - left, bottom - top


def click_row(game, element, row=0, double=False):
    """A click (or a double click) on the middle of a child of a save list row."""
    x, y, w, h = ui_box(game, LOAD_SAVE, element, row)
    if double:
        game.double_click(x + w // 2, y + h // 2)
    else:
        game.click(x + w // 2, y + h // 2)


def click_to_end(game, layout, element):
    """The click that ends the program: no frame is awaited after the button goes up."""
    x, y, w, h = ui_box(game, layout, element)
    game.move(x + w // 2, y + h // 2)
    game.frames(1)
    game.press()
    game.screen.xdotool("mouseup", 1)


def start_mission(game):
    """Main menu -> campaign: the first mission, its opening over."""
    since = game.mark()
    click_element(game, MAIN_MENU, "startgame")
    game.wait_for(r"^m_sample: engine on scene", since, message="the campaign's first mission did not start")
    game.wait_for(r"^m_sample: opening done", since, message="the first mission's opening never ended")
    # The player waits until the opening's black bars have gone and the game takes his keys.
    for _ in range(100):
        if float(game.value("Mission::IsCutSceneRunning()")) == 0:
            break
        game.frames(5)
    else:
        raise PathFailed("the first mission's cut scene never ended")
    game.frames(40)


def open_load_save(game):
    """Escape opens the main menu over the game, its button the load/save menu."""
    game.key("Escape")
    game.frames(5)
    click_element(game, MAIN_MENU, "savegames")
    game.frames(5)


def countdown(game):
    return int(float(game.value("Mission::GetCountDownSeconds()")))


def check_mission_goes_on(game, since):
    game.wait_for(r"^m_sample: loaded phase 1", since, message="the save did not load: the mission's state never came back")
    first = countdown(game)
    game.frames(60)
    later = countdown(game)
    check(0 < later < first, "the loaded mission does not go on (countdown %d, then %d)" % (first, later))


def lit_share(thumbnail):
    return sum(1 for i in range(0, len(thumbnail), 3) if max(thumbnail[i:i + 3]) > 24) / (len(thumbnail) / 3)


def help_text_pixels(game):
    """How many pixels of the help text's place (the top left of the view) are the light grey of
    its letters."""
    picture = game.picture(*game.ui(40, 46), *game.ui(140, 30))
    return sum(1 for r, g, b in picture.pixels if min(r, g, b) > 150 and max(r, g, b) - min(r, g, b) < 40)


def notice_differs(game, before):
    """The share of the notice box's OK button's place that changed since the picture before."""
    return game.picture(*ui_box(game, NOTICE, "btnOk")).difference(before)


def save_load_quit_start_load(run):
    """A new player saves from the menu with a name he types, quits through the screens, starts
    again and loads the save by clicking its row and OK, and once more by a double click."""
    game = run.start("saver")
    game.frames(10)
    folder = game.folder
    check(os.path.isdir(os.path.join(folder, SAVE_FOLDER)), "the program made no save folder at its start")
    start_mission(game)
    open_load_save(game)
    game.shot("save-mode")
    # The new row's edit box holds the mission's name: the player types his own instead.
    for _ in range(40):
        game.key("BackSpace")
    game.type("my rescue")
    since = game.mark()
    click_element(game, LOAD_SAVE, "btnOk")
    game.frames(10)
    saved = os.path.join(folder, SAVE_FOLDER, "savegame00.z4s")
    check(os.path.isfile(saved), "the menu's save wrote no file (%s)" % saved)
    comment, size, thumbnail = read_save(saved)
    check(comment == "my rescue", "the save's comment is %r, not the typed name" % comment)
    check(size == (64, 48, 3), "the save's thumbnail is %r" % (size,))
    check(lit_share(thumbnail) > 0.5, "the save's thumbnail is black (%.0f %% lit)" % (100 * lit_share(thumbnail)))
    check(game.seen(r"^m_sample: saved phase 1", since), "the mission's script wrote no state")
    game.shot("saved")

    # The main menu is back: its quit button and OK in the question end the program.
    click_element(game, MAIN_MENU, "quit")
    game.frames(5)
    click_to_end(game, NOTICE, "btnOk")
    check(game.ended() == 0, "the program did not end cleanly after quit")

    # Started again in the same folder, the menu lists the save: a click on its name and OK.
    again = run.start("again", folder=folder)
    again.frames(10)
    click_element(again, MAIN_MENU, "savegames")
    again.frames(5)
    again.shot("load-mode")
    click_row(again, "textNameNormal")
    again.frames(3)
    again.shot("row-selected")
    since = again.mark()
    click_element(again, LOAD_SAVE, "btnOk")
    check_mission_goes_on(again, since)

    # The menu again, over the running game: the load switch and a double click on the row's date.
    open_load_save(again)
    again.shot("menu-again")
    click_element(again, LOAD_SAVE, "btnSelectLoad")
    again.frames(3)
    again.shot("load-again")
    # A double click whose presses two slow frames poll further apart than the double-click time
    # loads nothing: the player double-clicks again while the menu still stands.
    since = again.mark()
    for attempt in range(3):
        click_row(again, "textDateNormal", double=True)
        try:
            again.wait_for(r"^m_sample: loaded phase 1", since, timeout=45, message="no load")
            break
        except PathFailed:
            print("the double click on the save's date loaded nothing; double-clicked again")
    check_mission_goes_on(again, since)


def failed_saves_say_so(run):
    """F5 says "Quicksave!" only when the file was written; a save into a folder the program
    cannot write shows why, keeps the load/save menu open and leaves the old save as it was."""
    game = run.start("quicksaver")
    game.frames(10)
    save_folder = os.path.join(game.folder, SAVE_FOLDER)
    quick = os.path.join(save_folder, "quicksave.z4s")
    start_mission(game)
    game.move(*game.ui(512, 300))
    game.frames(5)
    check(help_text_pixels(game) < 10, "the view shows a help text before F5")
    game.key("F5")
    # The text shows for a few seconds: the player sees it within the frames after the key.
    shown = False
    for _ in range(30):
        game.frames(1)
        if help_text_pixels(game) >= 30:
            shown = True
            break
    game.shot("quicksave")
    check(os.path.isfile(quick), "F5 wrote no quick save")
    read_save(quick)
    check(shown, "F5 wrote the quick save but showed no \"Quicksave!\"")

    # A save from the menu into the folder while it may still be written.
    open_load_save(game)
    click_element(game, LOAD_SAVE, "btnOk")
    game.frames(10)
    old = os.path.join(save_folder, "savegame00.z4s")
    check(os.path.isfile(old), "the menu's save wrote no file")
    old_digest, quick_digest = digest(old), digest(quick)
    click_element(game, MAIN_MENU, "back2game")
    game.frames(150)  # "Quicksave!" fades

    if not make_unwritable(save_folder):
        print("    (the save folder cannot be made unwritable here: the failed saves are left out)")
        return
    try:
        # F5: the notice says why, no "Quicksave!", the old quick save as it was.
        game.move(*game.ui(512, 200))
        game.frames(5)
        before = game.picture(*ui_box(game, NOTICE, "btnOk"))
        since = game.mark()
        game.key("F5")
        game.frames(5)
        game.shot("quicksave-refused")
        game.wait_for(r"The game was not saved to 'mod:Save/quicksave.z4s'", since,
                      message="F5 into a folder it cannot write logged no failure")
        check(help_text_pixels(game) < 10, "F5 showed \"Quicksave!\" though the file was not written")
        check(notice_differs(game, before) > 0.3, "F5's failed save showed no notice")
        check(digest(quick) == quick_digest, "the failed quick save changed the old one")
        click_element(game, NOTICE, "btnOk")
        game.frames(5)

        # The menu: the old row overwritten in vain; the menu stays, the old save is whole.
        open_load_save(game)
        panel = ui_box(game, LOAD_SAVE, "bmpLoadSavePanel")
        click_row(game, "textNameNormal", row=1)
        game.frames(3)
        open_menu = game.picture(*panel)
        since = game.mark()
        click_element(game, LOAD_SAVE, "btnOk")
        game.frames(5)
        click_element(game, NOTICE, "btnOk")  # yes, overwrite
        game.frames(5)
        game.wait_for(r"The game was not saved to '\w+:Save/savegame00.z4s'", since,
                      message="the menu's save into a folder it cannot write logged no failure")
        game.shot("menu-save-refused")
        click_element(game, NOTICE, "btnOk")  # the notice of the failure
        game.frames(5)
        game.shot("menu-after-refusal")
        check(game.picture(*panel).difference(open_menu) < 0.1, "the load/save menu closed after a failed save")
        check(digest(old) == old_digest, "the failed save changed the old save")
    finally:
        make_writable(save_folder)

    # Once the folder may be written again, the same OK saves and the menu closes.
    click_element(game, LOAD_SAVE, "btnOk")
    game.frames(5)
    click_element(game, NOTICE, "btnOk")
    game.frames(10)
    check(digest(old) != old_digest, "the save after the folder came back wrote nothing")
    check(game.picture(*panel).difference(open_menu) > 0.3, "the load/save menu stayed after a good save")


def mods_row_by_its_name(run):
    """The mods menu's row answers a click on its name (OK comes on) and a double click."""
    game = run.start("modder")
    game.frames(10)
    click_element(game, MAIN_MENU, "mods")
    game.frames(5)
    ok = ui_box(game, MODS, "btnOk")
    grey = game.picture(*ok)
    x, y, w, h = layout_box(game.folder, MODS, "textNameNormal")
    game.click_ui(x + w / 2, y + h / 2)
    game.frames(3)
    game.shot("mod-selected")
    check(game.picture(*ok).difference(grey) > 0.1, "a click on the mod's name left OK grey")
    panel = ui_box(game, MODS, "bmpModsPanel")
    open_menu = game.picture(*panel)
    game.double_click(*game.ui(x + w / 2, y + h / 2))
    game.frames(5)
    check(game.picture(*panel).difference(open_menu) > 0.3, "a double click on the mod's row did not activate it")


# Places beside the main menu's and the load/save menu's panels, clear of their elements, and the
# menu video's box (its part on the screen).
BESIDE_MENUS = [("left of the menu", (40, 220, 180, 320)), ("right of the menu", (760, 220, 220, 320)),
                ("the menu video's box", (24, 660, 160, 108))]


def beside_menus(game):
    """What the player sees at those places."""
    return [game.picture(*game.ui(x, y), *game.ui(w, h)) for _, (x, y, w, h) in BESIDE_MENUS]


def check_game_behind(seen, world, title, what):
    for (place, _), now, mission, scene in zip(BESIDE_MENUS, seen, world, title):
        check(now.difference(mission) < 0.25 and now.difference(scene) > 0.5,
              "%s: %s shows the title scene, not the paused mission (%.0f %% unlike the mission, %.0f %% unlike "
              "the title scene)" % (what, place, 100 * now.difference(mission), 100 * now.difference(scene)))


def game_behind_the_menu(run):
    """Escape in a mission opens the main menu over the paused mission, not over the title scene
    that stands behind the menu at the start; so does the load/save menu its button opens. A click
    beside the menu on the game's speed buttons does not reach them, and back in the game the
    mission goes on."""
    game = run.start("pauser")
    game.frames(10)
    title = beside_menus(game)
    game.shot("title")
    start_mission(game)
    world = beside_menus(game)
    game.shot("mission")
    for (place, _), now, scene in zip(BESIDE_MENUS, world, title):
        check(now.difference(scene) > 0.5, "%s: the mission's view looks like the title scene" % place)
    game.key("Escape")
    game.frames(5)
    game.shot("menu")
    check_game_behind(beside_menus(game), world, title, "the menu over the mission")
    click_element(game, NAVIGATOR, "btnSpeed3")
    game.frames(5)
    check(float(game.setting("z4_gamespeed")) < 0.01, "a click beside the menu on the fastest speed ran the game"
          " behind the menu (speed %s)" % game.setting("z4_gamespeed"))
    click_element(game, MAIN_MENU, "savegames")
    game.frames(5)
    game.shot("load-save")
    check_game_behind(beside_menus(game), world, title, "the load/save menu over the mission")
    click_element(game, LOAD_SAVE, "btnCancel")
    game.frames(5)
    check_game_behind(beside_menus(game), world, title, "the main menu again")
    first = countdown(game)
    click_element(game, MAIN_MENU, "back2game")
    game.frames(60)
    check(countdown(game) < first, "back in the game the mission does not go on")
    game.shot("back")


def free_play_behind_the_menu(run):
    """In free play, Escape and the quit question's main-menu button open the main menu over the
    paused free play, not over the title scene; back in the game, free play runs again."""
    game = run.start("freeplayer")
    game.frames(10)
    title = beside_menus(game)
    click_element(game, MAIN_MENU, "freeplay")
    game.frames(20)
    since = game.mark()
    click_element(game, FREEPLAY_MENU, "btnOk")
    game.wait_for(r"Loading parameters for event", since, message="the free-play menu's OK started no free play")
    game.move(game.width // 2, game.height // 2)
    game.frames(60)
    world = beside_menus(game)
    game.shot("free-play")
    game.key("Escape")
    game.frames(5)
    click_element(game, FREEPLAY_QUIT, "btnMainMenu")
    game.frames(5)
    game.shot("menu")
    check_game_behind(beside_menus(game), world, title, "the menu over free play")
    click_element(game, MAIN_MENU, "back2game")
    game.frames(5)
    check(float(game.setting("z4_gamespeed")) >= 1, "back in free play the game stays paused (speed %s)"
          % game.setting("z4_gamespeed"))
    game.shot("back")

PATHS = [("save_load_through_the_menus", save_load_quit_start_load), ("failed_saves_say_so", failed_saves_say_so),
         ("mods_row_by_its_name", mods_row_by_its_name), ("game_behind_the_menu", game_behind_the_menu),
         ("free_play_behind_the_menu", free_play_behind_the_menu)]
