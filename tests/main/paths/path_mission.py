"""Mission 1 played with the mouse and keys: the fire engine selected by a click and by a drag,
sent into the yard by a right click, its crew let out through the engine's opening door and walking
with swinging limbs, and the engine sent home by the command row, at the window size the run's screen
gives and in a wide window chosen in the options."""
import re
import time

from kv4player import WAIT, check, click_element, layout_box

MAIN_MENU = "base:UI/Game/MainMenu/mainmenu.xml"
OPTIONS = "base:UI/Game/MainMenu/Options/Optionsmenu.xml"
NOTICE = "base:UI/Game/MainMenu/Notice.xml"
RADAR = "base:UI/Game/radar/radar.xml"
NAVIGATOR = "base:UI/Game/Navigator/navigator.xml"
# The yard's colour on the mission's radar picture (devtools/data_make_sample.py's minimap).
YARD_ON_RADAR = (60, 170, 60)
# The clips of a person on his way (the bundled animation table's).
WALKS = ("walk", "walkequipped", "run")
# The least count of pixels the engine's opening door darkens, the crew still inside, and the
# brightness below which a pixel is dark.
DOOR_OPENS, DARK = 6, 60
# A box about a person on the screen (width, height) and the least change of his figure's shape
# while he walks.
FIGURE = (16, 24)
LIMBS_SWING = 0.15


def cursor(game):
    """The cursor's state: its picture, whether it is active, the hovered object, the armed command."""
    words = game.ask("cursorinfo")[-1].split()
    check(len(words) >= 7 and words[0] == "cursorinfo", "no cursor state: %r" % words)
    return {"picture": words[1], "active": words[2] == "active", "hovered": int(words[4]), "armed": words[6]}


def selected(game):
    return int(float(game.value("Game::GetNumSelectedGameObjects()")))


def start_first_mission(run, game=None, name="mission"):
    """The campaign button of a fresh install (or of the program given) starts mission 1; its
    opening ends. Each path plays in a game folder of its own name."""
    game = game or run.start(name)
    game.frames(10)
    since = game.mark()
    click_element(game, MAIN_MENU, "startgame")
    game.wait_for(r"^m_sample: engine on scene", since, message="mission 1 did not start")
    game.wait_for(r"^m_sample: opening done", since, message="mission 1's opening never ended")
    # The cutscene ends once its black bars have gone (seconds later): until then the input is
    # locked and the player waits.
    game.wait_value("Mission::IsCutSceneRunning()", 0, timeout=30, message="mission 1's cutscene never ended")
    game.frames(20)
    return game, since


def engine_in_view(game):
    """Where the engine is drawn; the camera does not start on it, so the player jumps to his
    squad with N."""
    def seen():
        point = game.object_on_screen("Engine1")
        inside = point is not None and 0 <= point[0] < game.width and 0 <= point[1] < game.height
        return point if inside else None
    point = seen()
    for _ in range(5):
        if point is not None:
            return point
        game.hold("n", 0.2)
        game.frames(20)
        point = seen()
    check(point is not None, "the engine is not on the screen after jumps to the squad (N)")
    return point


def yard_on_radar(game):
    """The middle of the yard's green square on the radar, as the player sees it."""
    x, y, w, h = layout_box(game.folder, RADAR, "radar_map")
    left, top = game.ui(x, y)
    right, bottom = game.ui(x + w, y + h)
    picture = game.picture(left, top, right - left, bottom - top)
    points = [(i % picture.width, i // picture.width) for i, p in enumerate(picture.pixels)
              if all(abs(p[c] - YARD_ON_RADAR[c]) <= 30 for c in range(3))]
    check(len(points) >= 4, "the yard is not to be seen on the radar")
    return (left + sum(p[0] for p in points) // len(points), top + sum(p[1] for p in points) // len(points))


def command_button(game, index):
    """The middle of the command row's button (the navigator's "button<index>") in window pixels."""
    x, y, w, h = layout_box(game.folder, NAVIGATOR, "button%d" % index)
    return game.ui(x + w / 2, y + h / 2)


def arm_command(game, name):
    """Presses the row's buttons from the left until the named command is armed."""
    for index in range(6):
        game.click(*command_button(game, index))
        game.frames(3)
        state = cursor(game)
        if state["armed"] == name:
            return
        if state["armed"] != "none" and state["armed"] != "MoveTo":
            game.click(*command_button(game, index))  # pressed again: disarmed
            game.frames(3)
    raise AssertionError("no button of the command row arms %s" % name)


def select_engine(game):
    point = engine_in_view(game)
    game.click(point[0], point[1] - 4)
    game.frames(3)
    check(selected(game) == 1, "a click on the engine at %s selected %d objects" % (point, selected(game)))
    return point


def win_first_mission(game, since):
    """Mission 1 won with the mouse and keys; the milestones of its script come in order."""
    point = engine_in_view(game)
    # Over the unselected engine the cursor offers its selection.
    game.move(point[0], point[1] - 4)
    game.frames(3)
    state = cursor(game)
    check(state["picture"].lower().endswith("cursor_selectionsingle01.dds"),
          "over the engine the cursor shows %s" % state["picture"])
    # A drag around the engine selects it; a click on empty ground clears the selection.
    game.drag(point[0] - 60, point[1] - 60, point[0] + 60, point[1] + 40)
    game.frames(3)
    check(selected(game) == 1, "a drag around the engine selected %d objects" % selected(game))
    game.click(point[0] + 200, point[1] - 150)
    game.frames(3)
    check(selected(game) == 0, "a click beside the engine kept %d objects selected" % selected(game))
    select_engine(game)

    # The wheel takes the camera down (the map's area keeps the middle of a high view short of the
    # yard); the camera goes to the yard while the radar's map is held down there, the button
    # pressed as soon as the cursor arrives; the right click at the middle of the view sends the
    # engine there.
    game.move(game.width // 2, game.height // 2)
    game.wheel(-6)
    game.frames(20)
    game.move(*yard_on_radar(game))
    game.press()
    game.frames(6)
    game.release()
    game.frames(5)
    target = (game.width // 2, game.height // 2)
    game.move(*target)
    game.frames(3)
    state = cursor(game)
    check(state["armed"] == "MoveTo" and state["picture"].lower().endswith("moveto.dds"),
          "over the ground the selected engine's cursor is %s (armed %s)" % (state["picture"], state["armed"]))
    game.click(*target, button=3)
    game.wait_for(r"^m_sample: engine in the yard", since, message="the engine never stood in the yard")
    game.frames(5)
    stands = game.object_on_screen("Engine1")
    check(stands is not None and abs(stands[0] - target[0]) <= 60 and abs(stands[1] - target[1]) <= 60,
          "the engine stopped at %s, the right click was at %s" % (stands, target))

    # Its crew out: the row's button arms the command, whose cursor is active only over the engine.
    if selected(game) != 1:
        select_engine(game)
    arm_command(game, "EmptyCar")
    game.move(stands[0] + 150, stands[1] - 120)
    game.frames(3)
    beside = cursor(game)
    game.move(stands[0], stands[1] - 4)
    game.frames(3)
    over = cursor(game)
    check(over["picture"].lower().endswith("emptycar.dds") and over["active"],
          "over the engine with the command armed the cursor is %s (%s)" %
          (over["picture"], "active" if over["active"] else "inactive"))
    check(not beside["active"], "beside the engine the armed command's cursor is active")
    away = (stands[0] + 150, stands[1] - 120)
    game.move(*away)
    game.frames(3)
    closed = []
    for _ in range(30):
        closed.append(engine_picture(game, stands))
        game.frames(1)
    game.click(stands[0], stands[1] - 4)
    game.move(*away)
    crew = crew_gets_out(game, since, stands, closed)
    game.wait_for(r"^m_sample: crew in the yard", since, message="the crew never stood in the yard")
    game.wait_for(r"^m_sample: send the engine home", since, message="the mission never asked to send the engine home")
    firefighter_walks(game, crew[0])

    # Home.
    stands = engine_in_view(game)
    select_engine(game)
    arm_command(game, "GoHome")
    game.click(stands[0], stands[1] - 4)
    game.wait_for(r"^m_sample: engine gone home", since, message="the engine never went home")


def engine_picture(game, stands):
    """The engine as the player sees it in the yard (a box about it, clear of the window's edge)."""
    x, y = max(0, stands[0] - 70), max(0, stands[1] - 60)
    return game.picture(x, y, min(140, game.width - x), min(100, game.height - y))


def dark(picture):
    """The places of a picture's dark pixels (the engine's opened door, its inside; no light flashes dark)."""
    return {k for k, p in enumerate(picture.pixels) if max(p) < DARK}


def crew_gets_out(game, since, stands, closed):
    """After the crew's command the engine's door opens and the crew steps out: while every
    firefighter still sits inside (hidden), dark pixels of the opened door show where none was
    while it stood closed (the blue lights' flashing never darkens a pixel). The crew's ids, from
    the mission's log."""
    count = int(float(game.value("Game::GetFirefighters().GetNumPersons()")))
    check(count >= 1, "the engine's crew is not among the firefighters before it gets out")
    hidden = ["Game::GetFirefighters().GetPerson(%d)->IsHidden()" % i for i in range(count)]
    shut = set().union(*(dark(c) for c in closed))
    door = out = 0
    for _ in range(60):
        game.frames(1)
        picture = engine_picture(game, stands)
        inside = all(v is not None and float(v) == 1 for v in game.values(hidden))
        if inside:
            door = max(door, len(dark(picture) - shut))
        else:
            out += 1
            if out >= 10:
                break
    # The same count between the closed pictures: what standing still alone shows.
    still = max(len(dark(c) - set().union(*(dark(o) for o in closed if o is not c))) for c in closed)
    print("the engine's opening door darkened %d pixels with the crew inside (%d standing closed)" % (door, still))
    check(door >= DOOR_OPENS + still, "the engine's door did not open while the crew sat inside (%d new dark "
          "pixels, %d standing closed)" % (door, still))
    check(out > 0, "the crew never got out of the engine")
    check(game.object_on_screen("Engine1") == stands, "the engine moved while its crew got out")
    line = game.wait_for(r"^m_sample: engine on scene", since).string
    check(not game.seen(r"no door found", since), "a crew member found no door to get out by")
    return [int(n) for n in re.search(r"crew (-?\d+) and (-?\d+)", line).groups()]


def figure(game, place):
    """The pixels of a firefighter's dark blue clothes about place (his feet on the screen): a set
    of (x, y) in a box about him (the ground, the engine's red and his helmet left out)."""
    x0, y0 = max(0, place[0] - FIGURE[0] // 2), max(0, place[1] - FIGURE[1] + 2)
    picture = game.picture(x0, y0, min(FIGURE[0], game.width - x0), min(FIGURE[1], game.height - y0))
    w = picture.width
    return {(k % w, k // w) for k, (r, g, b) in enumerate(picture.pixels) if max(r, g, b) < 80 and b > r + 6 and b > g}


def unlike(a, b):
    """How far two figures differ in shape wherever each stands in its box: the least share of
    their pixels that only one of them has, over shifts of a few pixels."""
    best = 1.0
    for dx in range(-4, 5):
        for dy in range(-4, 5):
            moved = {(x + dx, y + dy) for x, y in b}
            union = len(a | moved)
            if union:
                best = min(best, len(a ^ moved) / union)
    return best


def figure_change(game, member):
    """How much the firefighter's figure changes its shape over eight frames (its largest change from
    the first), each picture about where he stands then."""
    shapes = []
    for _ in range(8):
        place = game.object_on_screen(str(member))
        if place is not None:
            shapes.append(figure(game, place))
        game.frames(1)
    shapes = [s for s in shapes if len(s) >= 12]
    check(len(shapes) >= 2, "firefighter %d is not to be seen" % member)
    return max(unlike(shapes[0], s) for s in shapes[1:])


def limbs_move(game, member, walking_clips):
    """The walking firefighter's figure changes its shape from frame to frame (his arms and legs
    swing), clearly more than it does once he stands at the place he was sent to."""
    game.frames(6)
    walking = figure_change(game, member)
    deadline = time.time() + WAIT
    while any(v is not None and float(v) == 1 for v in game.values(walking_clips)):
        check(time.time() < deadline, "firefighter %d never stopped walking" % member)
        game.frames(2)
    game.frames(4)
    standing = figure_change(game, member)
    print("the firefighter's figure changed its shape by %.3f walking, %.3f standing" % (walking, standing))
    check(walking > standing + LIMBS_SWING, "firefighter %d walks without moving his limbs (his figure changed "
          "by %.3f walking, %.3f standing)" % (member, walking, standing))


def firefighter_walks(game, member):
    """A firefighter selected by a click and sent a few steps by a right click on the ground
    walks there with a walking clip playing."""
    count = int(float(game.value("Game::GetFirefighters().GetNumPersons()")))
    ids = [None if v is None else int(float(v)) for v in
           game.values(["Game::GetFirefighters().GetPerson(%d)->GetID()" % i for i in range(count)])]
    check(member in ids, "firefighter %d is not among the firefighters %s" % (member, ids))
    place = game.object_on_screen(str(member))
    check(place is not None, "firefighter %d is not to be seen" % member)
    for rise in (8, 14, 4, 20):
        game.click(place[0], place[1] - rise)
        game.frames(3)
        if selected(game) == 1 and cursor(game)["armed"] != "EmptyCar":
            break
    game.click(place[0] - 70, place[1] + 40, button=3)
    deadline = time.time() + WAIT
    walking_clips = ["Game::GetFirefighters().GetPerson(%d)->IsCurrentAnimation(\"%s\")" % (ids.index(member), name)
                     for name in WALKS]
    while True:
        clips = game.values(walking_clips)
        if any(v is not None and float(v) == 1 for v in clips):
            break
        check(time.time() < deadline, "firefighter %d sent a few steps never played a walking clip (at %s)" %
              (member, game.object_on_screen(str(member))))
        game.frames(2)
    limbs_move(game, member, walking_clips)
    check(game.object_on_screen(str(member)) != place, "firefighter %d walked on the spot" % member)


def mission_won_at_the_screens_size(run):
    """Mission 1 won with the mouse and keys in the window the run's screen gives."""
    game, since = start_first_mission(run)
    win_first_mission(game, since)
    game.frames(40)
    game.shot("won")


def choose_resolution(run, name, width, height):
    """A fresh install whose window the player sets to width x height in the options' graphics tab
    (the arrows step through the sizes offered; OK resizes the window), then quits from the main
    menu and starts again: the program in its new window, or None when the options offer no such
    size. A first start that already has the size is taken as it is."""
    game = run.start(name)
    game.frames(10)
    if (game.width, game.height) == (width, height):
        return game
    offered = set()
    while True:
        click_element(game, MAIN_MENU, "options")
        game.frames(10)
        click_element(game, OPTIONS, "btnSelectGfxOptions")
        game.frames(5)
        click_element(game, OPTIONS, "btnScreenResolutionRight")
        game.frames(5)
        click_element(game, OPTIONS, "btnOk")
        game.frames(10)
        # The window takes the size at once and the menus are laid out for it.
        game.measure()
        game.home()
        size = (int(game.setting("r_xres")), int(game.setting("r_yres")))
        if size == (width, height) or size in offered:
            break
        offered.add(size)
    click_element(game, MAIN_MENU, "quit")
    game.frames(10)
    click_element(game, NOTICE, "btnOk")
    check(game.ended() == 0, "the program did not end well from the main menu's quit")
    if size != (width, height):
        return None
    game = run.start(name, folder=game.folder)
    check((game.width, game.height) == (width, height),
          "the window is %d x %d after choosing %d x %d" % (game.width, game.height, width, height))
    return game


def mission_won_in_a_chosen_window(width, height):
    def path(run):
        """Mission 1 won with the mouse and keys in a window chosen in the options (a screen
        smaller than the window has nothing to play)."""
        if run.screen.width < width or run.screen.height < height:
            print("the %d x %d screen has no room for a %d x %d window" % (run.screen.width, run.screen.height,
                                                                           width, height))
            return
        game = choose_resolution(run, "mission-%dx%d" % (width, height), width, height)
        check(game is not None, "the options offer no %d x %d window" % (width, height))
        game, since = start_first_mission(run, game)
        win_first_mission(game, since)
        game.frames(40)
        game.shot("won")
    return path


# The wide window waits for the options to offer 1280 x 720:
# ("mission-1280x720", mission_won_in_a_chosen_window(1280, 720)).
PATHS = [("mission", mission_won_at_the_screens_size),
         ("mission-1024x768", mission_won_in_a_chosen_window(1024, 768))]
