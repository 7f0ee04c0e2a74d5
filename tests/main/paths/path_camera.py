"""The strategy camera of the first mission: it starts on the player's fire engine, stays over the
map whatever the keys and the screen edges ask, never looks into black, and the fire engine and
the house stand on their shadows, not on white plates. The second mission's opening flight ends
looking at the burning house and leaves the camera to the player."""
from kv4player import check, click_element
from path_campaign import RESULT, won_mission

MAIN_MENU = "base:UI/Game/MainMenu/mainmenu.xml"
OPTIONS = "base:UI/Game/MainMenu/Options/Optionsmenu.xml"
# The sample mission's map: its outer boundary, the square the radar shows (data_make_sample.py).
MAP_EXTENT = 10000.0
# How long a key or the cursor at an edge is held: longer than the view needs to cross the map.
HOLD = 8.0


def start_mission(game):
    """The campaign button of the main menu; waits until the mission's opening is over."""
    since = game.mark()
    click_element(game, MAIN_MENU, "startgame")
    game.wait_for(r"^m_sample: engine on scene", since,
                  message="the first mission did not start: its engine never came on the scene")
    game.wait_for(r"^m_sample: opening done", since, message="the mission's opening never ended")
    # The cutscene's black bars go seconds later, on a loaded machine after many frames.
    game.wait_value("Mission::IsCutSceneRunning()", 0, timeout=30, message="the mission's cutscene never ended")
    game.frames(20)


def view_box(game):
    """The part of the window where the world shows: below the top bar, above the info bar, left
    of the radar (in window pixels: x, y, width, height)."""
    left, top = game.ui(0, 80)
    right, bottom = game.ui(760, 590)
    return left, top, right - left, bottom - top


def camera(game):
    return tuple(float(game.value("Camera::Get().%s" % axis)) for axis in "xyz")


def check_view(game, name):
    """The camera over the map and the world in view, not black. The camera looks down ahead of
    itself, so it may stand back from the map's edge by less than its height while the ground it
    shows lies inside."""
    x, y, z = camera(game)
    check(abs(x) <= MAP_EXTENT + z and abs(y) <= MAP_EXTENT + z,
          "%s: the camera left the map: at (%.0f, %.0f), %.0f high" % (name, x, y, z))
    view = game.shot(name, *view_box(game))
    lit = view.share_lit()
    check(lit > 0.95, "%s: the view is black (%.0f %% lit)" % (name, 100 * lit))
    return x, y


def moved(before, after, dx, dy, name):
    """The camera went the way of (dx, dy) (a sign per axis, 0 for either way)."""
    for axis, sign in ((0, dx), (1, dy)):
        if sign and (after[axis] - before[axis]) * sign < 100.0:
            raise AssertionError("%s: the camera did not go that way: from (%.0f, %.0f) to (%.0f, %.0f)" %
                                 (name, before[0], before[1], after[0], after[1]))


def the_mission_starts_on_the_fire_engine(run):
    """A player sees his unit at the start: the fire engine on screen, in the view."""
    game = run.start("player")
    game.frames(10)
    start_mission(game)
    at = game.object_on_screen("Engine1")
    left, top, width, height = view_box(game)
    check(at is not None, "the fire engine is not in view at the start (screenpos says off)")
    check(left <= at[0] < left + width and top <= at[1] < top + height,
          "the fire engine is drawn at %s, outside the view %s" % (at, (left, top, width, height)))
    check_view(game, "start")


def the_camera_stays_over_the_map(run):
    """The arrow keys and the screen edges held for long towards each side: the camera stops at the
    map's edge with the world still in view and comes back the other way."""
    game = run.start("player")
    game.frames(10)
    start_mission(game)
    check_view(game, "start")
    # The cursor resting over the view, away from the edges, leaves the camera where it is.
    for x, y in ((game.width * 17 // 20, game.height // 2), (game.width // 5, game.height * 2 // 3)):
        game.move(x, y)
        game.frames(10)
        before = camera(game)
        game.hold_still(2.0)
        after = camera(game)
        check(abs(after[0] - before[0]) < 1.0 and abs(after[1] - before[1]) < 1.0,
              "the cursor resting at (%d, %d) over the view scrolls the camera from (%.0f, %.0f) to (%.0f, %.0f)" %
              (x, y, before[0], before[1], after[0], after[1]))
    # The camera looks east: Up forward (+x), Left to its left (+y).
    keys = (("Left", 0, 1), ("Up", 1, 0), ("Right", 0, -1), ("Down", -1, 0))
    for key, dx, dy in keys:
        before = camera(game)
        game.hold(key, HOLD)
        game.frames(10)
        after = check_view(game, "key-" + key.lower())
        moved(before, after, dx, dy, "key " + key)
    # The cursor held at each edge of the window scrolls the same way; resting inside, it does not.
    game.move(game.width // 2, game.height // 2)
    edges = (("left", 0, game.height // 2, 0, 1), ("top", game.width // 2, 0, 1, 0),
             ("right", game.width - 1, game.height // 2, 0, -1), ("bottom", game.width // 2, game.height - 1, -1, 0))
    for name, x, y, dx, dy in edges:
        before = camera(game)
        game.move(x, y)
        game.hold_still(HOLD)
        after = check_view(game, "edge-" + name)
        moved(before, after, dx, dy, name + " edge")
        game.move(game.width // 2, game.height // 2)


def the_units_stand_on_shadows_not_plates(run):
    """With the graphics details turned up in the options, the fire engine and the house stand on
    their soft shadows: no white plate around them."""
    game = run.start("player")
    game.frames(10)
    click_element(game, MAIN_MENU, "options")
    game.frames(20)
    click_element(game, OPTIONS, "btnSelectGfxOptions")
    game.frames(5)
    for _ in range(2):
        click_element(game, OPTIONS, "btnGfxDetailsRight")
        game.frames(3)
    click_element(game, OPTIONS, "btnOk")
    game.frames(30)
    check(game.setting("z4_detaillevel") == "2", "the options did not set the details high: %s" %
          game.setting("z4_detaillevel"))
    start_mission(game)
    for name in ("Engine1", "house"):
        at = game.object_on_screen(name)
        check(at is not None, "%s is not in view" % name)
        w, h = game.ui(200, 160)
        x = max(0, min(game.width - w, at[0] - w // 2))
        y = max(0, min(game.height - h, at[1] - h // 2))
        around = game.shot("around-" + name.lower(), x, y, w, h)
        white = around.share(lambda r, g, b: min(r, g, b) >= 215)
        check(white < 0.01, "%s stands on a white plate (%.0f %% of the ground around it is white)" %
              (name, 100 * white))


def the_house_fires_opening_ends_on_the_house(run):
    """Mission 1 won, the result screen's "next mission" starts the house fire. Its opening flies
    towards the burning house and ends looking down at it; the camera is then the player's: it
    stays where the flight left it while the cursor rests over the view, and his keys move it."""
    game = won_mission(run, "housefire")
    since = game.mark()
    click_element(game, RESULT, "btnNextMission")
    game.wait_for(r"^m_housefire: on scene", since, message="the next mission, the house fire, did not start")
    game.move(game.width // 2, game.height // 2)
    start = camera(game)
    game.wait_for(r"^m_housefire: opening done", since, message="the house fire's opening never ended")
    game.wait_value("Mission::IsCutSceneRunning()", 0, timeout=30, message="the house fire's cutscene never ended")
    end = camera(game)
    flown = ((end[0] - start[0]) ** 2 + (end[1] - start[1]) ** 2) ** 0.5
    # The flight's line is some 2,000 long (data_make_campaign.py).
    check(flown > 1500.0, "the opening flew %.0f from (%.0f, %.0f) to (%.0f, %.0f)" %
          (flown, start[0], start[1], end[0], end[1]))
    game.frames(20)
    check_view(game, "housefire-opened")
    house = game.object_on_screen("burning house")
    check(house is not None and abs(house[0] - game.width / 2) < game.width / 6 and
          abs(house[1] - game.height / 2) < game.height / 6,
          "after the opening the burning house is not in the middle of the view: at %s" % (house,))
    before = camera(game)
    game.hold_still(2.0)
    after = camera(game)
    check(abs(after[0] - before[0]) < 1.0 and abs(after[1] - before[1]) < 1.0,
          "after the opening the camera went by itself from (%.0f, %.0f) to (%.0f, %.0f)" %
          (before[0], before[1], after[0], after[1]))
    # It looks north-north-east: Up takes it north (+y).
    game.hold("Up", 2.0)
    game.frames(10)
    moved(before, check_view(game, "housefire-key-up"), 0, 1, "key Up after the opening")


PATHS = [("camera_start", the_mission_starts_on_the_fire_engine),
         ("camera_edges", the_camera_stays_over_the_map),
         ("camera_shadows", the_units_stand_on_shadows_not_plates),
         ("camera_housefire", the_house_fires_opening_ends_on_the_house)]
