"""Free play from the main menu: a fire engine bought and ordered, sent to the first fire with the
mouse, its crew out, the fire put out with the engine's extinguishers through the command row; and
the purchase and the sending as a multiplayer host."""
import os
import time
import xml.etree.ElementTree as ElementTree

from kv4player import PathFailed, check, click_element, element_showing, layout_box, read_dds, wait_deadline
from path_mission import cursor
from path_multiplayer import host_and_joined_client, start_the_match, take, until

MAIN_MENU = "base:UI/Game/MainMenu/mainmenu.xml"
FREEPLAY_MENU = "base:UI/Game/MainMenu/Freeplay/freeplaymenu.xml"
NAVIGATOR = "base:UI/Game/Navigator/navigator.xml"
BROWSER = "base:UI/Game/VehicleBrowser/VehicleBrowser.xml"
INFO = "base:UI/Game/VehicleBrowser/VehicleInfo.xml"
BUY_SELL = "base:UI/Game/Freeplay/FreeplayBuySell.xml"
INFO_BAR = "base:UI/Game/infobar/infobar.xml"
ENGINE = "mod:Prototypes/Vehicles/Fire Department/fireengine.z4p"
FIREFIGHTER = "mod:Prototypes/Persons/Fire Department/firefighter.z4p"
# The first fire comes at the free play's chance; the game runs at speed three meanwhile. One event
# runs at a time, and a medical one left alone lasts some ten game minutes: two of them before the
# first fire are common.
FIRE_WAIT = float(os.environ.get("KV4_PATHS_FIRE_WAIT", "1500"))
# A unit's walk, or a fire put out, on a machine loaded by other programs.
STAND_WAIT = 240
# Wall seconds a drive across the town may take: under the sanitizers beside a full parallel run
# the game runs far behind the clock.
DRIVE_WAIT = 600
ICONS = "UI/Game/Icons/Commands"
ICON_STATES = ("disable", "normal", "over", "mousedown")


def bundled(game, path):
    return ElementTree.parse(os.path.join(game.folder, "base", *path.split("/"))).getroot()


def engine_buy_price(game):
    """The fire engine's free-play price times the buy factor, as the bundled files give them."""
    unit = bundled(game, "Units/Vehicles/Fire Department/FireEngine/unit.xml")
    price = int(unit.find("freeplay/missions/price").get("value"))
    factor = float(bundled(game, "Specs/freeplayparameters.xml").find("BuyFactor").get("value"))
    return int(price * factor + 0.5)


def number(game, expression):
    return int(round(float(game.value(expression))))


def wait_until(game, test, message, timeout, frames=10):
    deadline = wait_deadline(timeout)
    while True:
        value = test()
        if value:
            return value
        check(time.time() < deadline, message)
        game.frames(frames)


def actor(game, actor_id):
    """(name, prototype file) of an actor, from idinfo."""
    for line in game.ask("idinfo %d" % actor_id):
        head = "%d: " % actor_id
        if line.startswith(head) and line.endswith(")") and " (" in line:
            name, prototype = line[len(head):-1].rsplit(" (", 1)
            return name, prototype
    return None


def numbers(game, expressions):
    """Several getters' values read in one frame, as whole numbers; None for one that faulted."""
    return [None if v is None else int(round(float(v))) for v in game.values(expressions)]


def vehicle_ids(game):
    count = number(game, "Game::GetGameObjects(TYPE_VEHICLE).GetNumObjects()")
    ids = numbers(game, ["Game::GetGameObjects(TYPE_VEHICLE).GetObject(%d)->GetID()" % i for i in range(count)])
    return [i for i in ids if i is not None]


def object_index(game, actor_id):
    """The index of an object among the game objects, None when it is not there."""
    count = number(game, "Game::GetGameObjects().GetNumObjects()")
    ids = numbers(game, ["Game::GetGameObjects().GetObject(%d)->GetID()" % i for i in range(count)])
    return ids.index(actor_id) if actor_id in ids else None


def firefighter_index(game, person):
    """The index of a firefighter among the player's firefighters, None for no such firefighter."""
    count = number(game, "Game::GetFirefighters().GetNumPersons()")
    ids = numbers(game, ["Game::GetFirefighters().GetPerson(%d)->GetID()" % i for i in range(count)])
    return ids.index(person) if person in ids else None


def burning_ids(game):
    """The objects on fire, by id."""
    if number(game, "Game::GetGameObjects().GetNumBurningObjects()") == 0:
        return []
    count = number(game, "Game::GetGameObjects().GetNumObjects()")
    # Each object's state and id read together; one that left the scene meanwhile reads None and
    # the next look reads the list anew.
    read = numbers(game, [e % i for i in range(count) for e in ("Game::GetGameObjects().GetObject(%d)->IsBurning()",
                                                                  "Game::GetGameObjects().GetObject(%d)->GetID()")])
    return [read[2 * i + 1] for i in range(count) if read[2 * i] and read[2 * i + 1] is not None]


def lasting_fires(game):
    """The objects on fire that two extinguishers can put out, as a player picks them: a small
    thing with much left to burn first (one nearly burnt down may be out before the crew is there),
    a house, whose every window burns on its own, last."""
    fires = []
    for fire in burning_ids(game):
        try:
            state = fire_state(game, fire)
        except PathFailed:
            continue  # it left the scene meanwhile
        if state is not None and state[1] > 0:
            children, left = state
            small = children <= 2 and left / max(children, 1) > 0.3
            fires.append((not small, -left, fire))
    return [fire for small, left, fire in sorted(fires)]


def in_vehicle(game, person):
    """The id of the vehicle a firefighter sits in, -1 on foot, None for no such firefighter."""
    i = firefighter_index(game, person)
    return None if i is None else number(game, "Game::GetFirefighters().GetPerson(%d)->GetEnteredCarID()" % i)


def view_box(game):
    """The part of the window where the world shows, below the radar and above the navigator."""
    return game.width * 0.05, game.height * 0.3, game.width * 0.95, game.height * 0.75


def world_box(game):
    """All of the world that shows: below the message line, left of the radar, above the navigator."""
    return game.width * 0.03, game.height * 0.1, game.width * 0.72, game.height * 0.75


def selected(game):
    if number(game, "Game::GetNumSelectedGameObjects()") != 1:
        return None
    return number(game, "Game::GetSelectedGameObjects().GetObject(0)->GetID()")


def look_at(game, actor_id, box=None):
    """The camera brought to the unit, into the box (the middle of the view by default); where the
    map's edge stops the view short of it, anywhere the world shows."""
    try:
        game.bring_into_view(actor_id, box or view_box(game))
    except PathFailed:
        game.bring_into_view(actor_id, world_box(game), steps=12)


def select(game, actor_id):
    """A left click on the unit where it is drawn selects it alone; a person beside a vehicle is
    clicked a little higher, on his body, when the click at his feet took the vehicle."""
    look_at(game, actor_id)
    if selected(game) == actor_id:
        return
    for attempt in range(5):
        # The player clicks a unit once it stands; one that walks is looked for again where it is
        # now.
        wait_until(game, lambda: standing(game, actor_id), "unit %d never stood still" % actor_id, STAND_WAIT, frames=5)
        place = game.object_on_screen(str(actor_id))
        if place is None:
            look_at(game, actor_id)
            place = game.object_on_screen(str(actor_id))
            check(place is not None, "unit %d is nowhere on the screen" % actor_id)
        x, y = place
        for dx, dy in ((0, 0), (0, -4), (0, -7), (-3, -5), (3, -5), (0, -11), (0, -15), (0, -19), (-2, -13), (2, -13),
                       (0, 3), (-5, -2), (5, -2)):
            # The player clicks where the cursor shows the unit under it.
            game.move(x + dx, y + dy)
            game.frames(2)
            if cursor(game)["hovered"] not in (actor_id, -1):
                continue
            game.click(x + dx, y + dy)
            game.frames(3)
            if selected(game) == actor_id:
                return
        # A click with another unit selected may order that one: the player first clears the
        # selection by a click on empty ground.
        deselect(game)
        # Another object stands before the unit wherever the cursor looks for it, or the clicks
        # beside it took the ground: the player brings it nearer the bottom of the view, where the
        # camera looks down on it more steeply, then lower with the wheel, then turns the view to
        # look from another side.
        if attempt == 0:
            look_at(game, actor_id, (game.width * 0.2, game.height * 0.6, game.width * 0.7, game.height * 0.72))
        elif attempt == 1:
            game.move(game.width // 2, game.height // 2)
            game.wheel(-2)
            game.frames(20)
            look_at(game, actor_id)
        else:
            game.turn_camera(0.8)
            look_at(game, actor_id)
    raise PathFailed("clicks on unit %d at (%d, %d) did not select it" % (actor_id, x, y))


def deselect(game):
    """A left click on the ground where no unit is under the cursor clears the selection."""
    left, top, right, bottom = world_box(game)
    for fx, fy in ((0.1, 0.1), (0.9, 0.1), (0.1, 0.9), (0.9, 0.9), (0.5, 0.1), (0.5, 0.9)):
        point = (int(left + (right - left) * fx), int(top + (bottom - top) * fy))
        game.move(*point)
        game.frames(2)
        if cursor(game)["hovered"] != -1:
            continue
        game.click(*point)
        game.frames(3)
        if selected(game) is None and number(game, "Game::GetNumSelectedGameObjects()") == 0:
            return


def standing(game, unit):
    """The unit stands still where it is drawn, over a second of frames."""
    first = game.object_on_screen(str(unit))
    game.frames(20)
    return first is not None and first == game.object_on_screen(str(unit))


def screen_distance(game, a, b):
    pa, pb = game.object_on_screen(str(a)), game.object_on_screen(str(b))
    if pa is None or pb is None:
        return None
    return ((pa[0] - pb[0]) ** 2 + (pa[1] - pb[1]) ** 2) ** 0.5


def centre_box(game):
    return game.width * 0.25, game.height * 0.35, game.width * 0.75, game.height * 0.6


def send_to_a_fire(game, unit):
    """(fire, point) once the selected unit is sent to a burning object; None while none burns
    that the camera reaches (it stops at the map's bounds)."""
    for fire in lasting_fires(game):
        try:
            return fire, send_to(game, unit, fire)
        except PathFailed:
            continue
    return None


def drives_off(game, unit, before):
    """The unit leaves where it stood within a few seconds of an order (a turn on the spot moves
    its drawn place a pixel or two)."""
    for _ in range(6):
        game.frames(10)
        after = game.object_on_screen(str(unit))
        if before is None or after is None or max(abs(after[0] - before[0]), abs(after[1] - before[1])) > 4:
            return True
    return False


def send_to(game, unit, place_id):
    """The selected unit sent by a right click on open ground near the object (below it on the
    screen first, then beside it), where the cursor shows no object under it: the point it drives
    to. A point the unit already stands on, or one it cannot reach, is passed over as a player
    sees his unit stay where it is."""
    # A unit still rolling in from the map's edge would seem to obey any click: the player waits
    # until it stands where he sees it.
    def stands():
        if game.object_on_screen(str(unit)) is None:
            game.bring_into_view(unit, view_box(game))
        return standing(game, unit)

    wait_until(game, stands, "unit %d never came to a stop" % unit, 180, frames=5)
    try:
        fx, fy = game.bring_into_view(place_id, centre_box(game))
    except PathFailed:
        # At the map's edge the camera stops before the object comes to the middle: the player
        # takes it where it shows, clear of the radar.
        fx, fy = game.bring_into_view(place_id, world_box(game), steps=12)
    left, top, right, bottom = world_box(game)
    points = [(fx, fy + game.height * share) for share in (0.1, 0.17, 0.25)]
    points += [(fx + game.width * side, fy + game.height * share) for share in (0.05, 0.12) for side in (-0.1, 0.1)]
    points = [(int(min(max(x, left), right)), int(min(max(y, top), bottom))) for x, y in points]
    unit_at = game.object_on_screen(str(unit))
    # Open ground first; where objects cover every point, the clicks on them.
    for open_ground in (True, False):
        for target in points:
            if unit_at is not None and ((target[0] - unit_at[0]) ** 2 + (target[1] - unit_at[1]) ** 2) ** 0.5 < \
                    game.height / 10.0:
                continue
            game.move(*target)
            game.frames(2)
            if (cursor(game)["hovered"] == -1) != open_ground:
                continue
            before = game.object_on_screen(str(unit))
            game.click(target[0], target[1], button=3)
            if drives_off(game, unit, before):
                return target
    raise PathFailed("no right click near object %d sent unit %d off" % (place_id, unit))


def drive_to(game, unit, choose, what):
    """The selected unit sent near an object by `choose` (it returns (object, point) or None) and
    watched until it stands there; a unit that stopped short, far from it, is sent again, as the
    player clicks once more. The object's id."""
    state = {}

    def send():
        chosen = wait_until(game, choose, "no %s that the camera reaches" % what, FIRE_WAIT, frames=100)
        state["place"], state["target"] = chosen
        game.move(game.width // 2, game.height // 2)
        state["start"] = screen_distance(game, unit, state["place"])
        state["idle"] = 0

    def there():
        d = screen_distance(game, unit, state["place"])
        if d is None:
            # The unit or the place is not on the screen: the player looks at the place, where the
            # unit should arrive, and sends it again when it does not come.
            state["idle"] += 1
            if state["idle"] % 4 == 0:
                try:
                    game.bring_into_view(state["place"], world_box(game), steps=12)
                except PathFailed:
                    pass
            if state["idle"] >= 16:
                select(game, unit)
                send()
            return False
        near = (state["start"] is None or d < state["start"] or d < game.height / 8.0) and d < game.height / 3.0
        if not standing(game, unit):
            state["idle"] = 0
            return False
        if near:
            return True
        state["idle"] += 1
        if state["idle"] >= 8:
            select(game, unit)
            send()
        return False

    send()
    game.shot("sent")
    try:
        wait_until(game, there, "", DRIVE_WAIT, frames=20)
    except PathFailed:
        d = screen_distance(game, unit, state["place"])
        raise PathFailed("the %s did not drive to the %s %d (%s px away, %s when sent to %s)" %
                         ((actor(game, unit) or ("unit %d" % unit,))[0], what, state["place"],
                          "?" if d is None else "%.0f" % d,
                          "?" if state["start"] is None else "%.0f" % state["start"], state["target"]))
    return state["place"]


def settled(game, box):
    """Waits until a part of the window (x, y, width, height in window pixels) looks the same in two
    looks a few frames apart, as a panel that has slid into its place does."""
    last = None
    for _ in range(40):
        now = game.picture(*box).pixels
        if now == last:
            return
        last = now
        game.frames(5)


def buy_and_order_engine(game):
    """The fire department's browser sells the player a fire engine (the money falls by its price)
    and OK orders it onto the map: the engine's id once it is there."""
    start_money = wait_until(game, lambda: number(game, "Mission::GetMoneyLeft()"), "free play has no money", 60)
    game.shot("started")

    # The fire department's browser, its fire engine and the information window's buy button. The
    # browser slides in over some frames: the player clicks its list once it stands; a click that
    # missed a window still moving in is made again.
    price = engine_buy_price(game)
    click_element(game, NAVIGATOR, "btnFireDept")
    x, y, w, h = layout_box(game.folder, BROWSER, "listVehicles")
    for attempt in range(3):
        settled(game, game.ui(x, y) + game.ui(w, h))
        game.click_ui(x + 80, y + 27)
        game.frames(20)
        click_element(game, INFO, "btnFreeplayBuy")
        game.frames(20)
        game.shot("buy")
        check(number(game, "Mission::GetMoneyLeft()") == start_money, "the buy button bought before it asked")
        click_element(game, BUY_SELL, "btnOk")
        game.frames(10)
        bought = number(game, "Mission::GetMoneyLeft()")
        if bought != start_money or attempt == 2:
            break
        game.frames(20)
    check(bought == start_money - price,
          "the purchase took %d of the money, not the fire engine's price %d" % (start_money - bought, price))

    # OK orders the engine from the base; it costs its order price and drives onto the map.
    # The buy dialog closes over some frames: the player clicks OK once the information window
    # stands, and again when nothing came of a click that met the closing dialog.
    before = set(vehicle_ids(game))
    x, y, w, h = layout_box(game.folder, INFO, "btnOk")
    for attempt in range(3):
        settled(game, game.ui(x, y) + game.ui(w, h))
        click_element(game, INFO, "btnOk")
        for _ in range(6):
            game.frames(10)
            ordered = number(game, "Mission::GetMoneyLeft()")
            if ordered != bought:
                break
        if ordered != bought:
            break
        print("OK ordered nothing at click %d; clicked again" % (attempt + 1))
    check(ordered < bought, "OK ordered nothing: the money stayed %d" % bought)
    game.move(game.width // 2, game.height // 2)
    game.key("KP_3")

    def arrived():
        for vehicle in vehicle_ids(game):
            if vehicle not in before and (actor(game, vehicle) or ("", ""))[1] == ENGINE:
                return vehicle
        return None

    return wait_until(game, arrived, "the ordered fire engine never came on the map", 240, frames=40)


def send_engine_to_a_fire(game, engine):
    """The engine selected by a click and sent by a right click before the first fire that the
    camera reaches, until it stands there: the fire's id."""
    game.key("KP_3")
    began, waited = number(game, "Mission::GetMissionTime()"), time.time()
    try:
        wait_until(game, lambda: burning_ids(game), "", FIRE_WAIT, frames=100)
    except PathFailed:
        raise PathFailed("no fire broke out in %d game seconds (%.0f s)" %
                         (number(game, "Mission::GetMissionTime()") - began, time.time() - waited))
    print("the first fire broke out after %d game seconds (%.0f s)" %
          (number(game, "Mission::GetMissionTime()") - began, time.time() - waited), flush=True)
    game.key("KP_1")

    # The engine selected by a click (N brings the camera to it), sent by a right click on the
    # ground before the first fire the camera reaches.
    game.key("n")
    select(game, engine)
    fire = drive_to(game, engine, lambda: send_to_a_fire(game, engine), "fire")
    game.shot("at-the-fire")
    return fire


def crew_out(game, engine):
    """The crew out by the information bar's seats: the firefighters' ids once they stand beside
    the engine."""
    crew = []
    for candidate in range(engine + 1, engine + 12):
        found = actor(game, candidate)
        if found is not None and found[1] == FIREFIGHTER:
            crew.append(candidate)
    check(crew, "the engine brought no firefighter")
    for seat in ("seat0", "seat1")[:len(crew)]:
        click_element(game, INFO_BAR, seat)
        game.frames(20)
    wait_until(game, lambda: all(in_vehicle(game, member) == -1 for member in crew),
               "the information bar's seats did not let the crew out", 60)
    game.shot("crew-out")
    return crew


def person_value(game, person, getter):
    """A getter's value of a firefighter ("GetEquipment()"), None for no such firefighter."""
    i = firefighter_index(game, person)
    return None if i is None else float(game.value("Game::GetFirefighters().GetPerson(%d)->%s" % (i, getter)))


def fire_state(game, fire):
    """(fire children, what is left to burn of them all: 1 a child when new, 0 burnt out) of an
    object, None when it is gone."""
    i = object_index(game, fire)
    if i is None:
        return None
    children = number(game, "Game::GetGameObjects().GetObject(%d)->GetNumFireChilds()" % i)
    energies = game.values(["Game::GetGameObjects().GetObject(%d)->GetFireChild(%d).GetEnergy()" % (i, c)
                            for c in range(children)])
    check(None not in energies, "object %d left the scene while its fires were read" % fire)
    return children, sum(float(e) for e in energies)


def fire_energy(game, fire):
    """What is left to burn of an object's fires, None when it is gone."""
    state = fire_state(game, fire)
    return None if state is None else state[1]


def command_icons(game, names):
    """The bundled icons of commands (and of the get and stop buttons), in their four states."""
    return {name: [read_dds(os.path.join(game.folder, "base", *ICONS.split("/"), "%s_%s.dds" % (name, state)))
                   for state in ICON_STATES] for name in names}


def click_command(game, buttons, name, message, timeout=60):
    """The navigator's button among `buttons` that shows the command's icon (not greyed out),
    looked for as the player picks it out among the firefighter's commands, clicked: its id."""
    names = [c.get("name") for c in bundled(game, "Prototypes/Persons/Fire Department/firefighter.z4p").iter("command")]
    icons = command_icons(game, sorted(set(names + ["get", "stop", name])))
    wanted = icons[name][1:3]
    others = [icon for other, pictures in icons.items() for state, icon in enumerate(pictures)
              if other != name or state not in (1, 2)]
    # The cursor rests on the command row's box clear of its buttons, where the row shows what
    # the selection can do now (over the rest of the panel it keeps what it last showed); it comes
    # in from beside the place, so that the row sees it arrive even when it rested there before.
    game.move(*game.ui(520, 700))
    game.frames(2)
    game.move(*game.ui(500, 700))

    def showing():
        found = element_showing(game, NAVIGATOR, buttons, wanted, others)
        if not found:
            game.move(*game.ui(510, 700))
            game.frames(1)
            game.move(*game.ui(500, 700))
        return found

    element = wait_until(game, showing, message, timeout, frames=5)
    click_element(game, NAVIGATOR, element)
    game.frames(3)
    return element


def take_extinguisher(game, member, required):
    """The selected firefighter's get button opens the equipment row, whose extinguisher button
    sends him to the nearest holder of one (the engine): True once he carries it; False when his
    row offers none to take and he is not required to."""
    try:
        click_command(game, ["button0"], "get", "the firefighter's command row shows no get button", timeout=20)
        click_command(game, ["buttonEqu%d" % i for i in range(8)], "GetExtinguisher",
                      "the equipment row shows no extinguisher to take", timeout=20)
    except PathFailed:
        if required:
            raise
        return False
    wait_until(game, lambda: person_value(game, member, "GetEquipment()") == 1,
               "firefighter %d took no extinguisher from the engine" % member, STAND_WAIT, frames=10)
    return True


def aim_at(game, target):
    """The point over the target (drawn above where it stands) where the armed command's cursor
    turns active over it."""
    # Where the object shows at the view's side another may stand before it: the player brings
    # it to the middle and looks again, a little higher up its body too.
    for box, rise in ((view_box(game), 20), (centre_box(game), 40)):
        try:
            x, y = game.bring_into_view(target, box)
        except PathFailed:
            continue
        for dx, dy in [(0, 0), (0, 5), (-6, -8), (6, -8)] + [(0, -d) for d in range(5, rise + 1, 5)]:
            game.move(x + dx, y + dy)
            game.frames(3)
            state = cursor(game)
            if state["active"] and state["hovered"] == target:
                return x + dx, y + dy
    raise PathFailed("over object %d the armed command's cursor never turned active" % target)


def next_fire(game, skip=()):
    """Another fire the camera reaches, the one with the most left to burn: its id, or None."""
    for fire in lasting_fires(game):
        if fire in skip:
            continue
        try:
            game.bring_into_view(fire, world_box(game), steps=12)
            return fire
        except PathFailed:
            continue
    return None


def put_out(game, crew, fire, tries=8):
    """Each firefighter in turn, selected by a click, takes an extinguisher through the command
    row and aims the row's extinguish command at the fire: the fire goes out with something left
    to burn. A fire that burns down first (a small one, on a slow machine) sends the crew with
    their extinguishers on to the next."""
    given_up = set()
    for attempt in range(tries):
        # The firefighter still selected takes the next order first: two that stand where they
        # put out the fire before are not told apart by a click.
        chosen = selected(game)
        order = sorted(crew, key=lambda member: member != chosen)
        armed = False
        unreachable = False
        for number_in_crew, member in enumerate(order):
            if fire not in burning_ids(game):
                break
            try:
                select(game, member)
            except PathFailed:
                # One his mates hide from every side: the player takes the next.
                if armed or number_in_crew < len(order) - 1:
                    continue
                raise
            # One firefighter's extinguisher is what the path needs: one whose row offers none to
            # take leaves the fire to the one before him, or to the next while nobody has one yet.
            if person_value(game, member, "GetEquipment()") != 1 and \
                    not take_extinguisher(game, member, required=not armed and number_in_crew == len(order) - 1):
                if armed:
                    break
                continue
            if fire not in burning_ids(game):
                break  # the one before put it out meanwhile
            button = click_command(game, ["button%d" % i for i in range(8)], "Extinguish",
                                   "with an extinguisher the firefighter's row shows no extinguish command")
            check(cursor(game)["armed"] == "Extinguish", "the extinguish button armed %s" % cursor(game)["armed"])
            try:
                point = aim_at(game, fire)
            except PathFailed as failure:
                if fire not in burning_ids(game):
                    break  # the one before put it out while this one aimed
                if attempt == tries - 1 and not armed:
                    raise
                # Nothing of it takes the command from where this one looks (behind a house, or
                # too small to point at): the button pressed again puts the command down. The
                # fire is left to the one already spraying it, or else for the next fire.
                click_element(game, NAVIGATOR, button)
                game.frames(3)
                if cursor(game)["armed"] == "Extinguish":
                    raise
                print("%s; %s" % (failure, "his mate sprays it" if armed else "the crew turns to the next fire"),
                      flush=True)
                unreachable = not armed
                break
            game.click(*point)
            game.frames(20)
            armed = True
        if unreachable:
            given_up.add(fire)
            game.key("KP_3")
            fire = wait_until(game, lambda: next_fire(game, given_up), "no other fire broke out that the camera reaches",
                              FIRE_WAIT, frames=100)
            game.key("KP_1")
            continue
        game.shot("extinguishing")
        # Each of an object's fires goes out on its own.
        children = (fire_state(game, fire) or (1, 0))[0]
        try:
            wait_until(game, lambda: fire not in burning_ids(game), "", STAND_WAIT * max(1, children // 2), frames=20)
        except PathFailed:
            # The crew's water did not reach it (an empty extinguisher, a fire out of reach): the
            # player turns to the next fire, and the path fails when the last try does too.
            if attempt == tries - 1:
                raise PathFailed("the fire on object %d never went out" % fire)
            print("the fire on object %d did not go out; the crew turns to the next" % fire, flush=True)
            given_up.add(fire)
        else:
            left = fire_energy(game, fire)
            if left is not None and left > 0:
                game.shot("put-out")
                return
            # Burnt down before the water put it out: the player waits for the next fire.
            print("object %d burnt down (%s left to burn) before the crew put it out" % (fire, left), flush=True)
        game.key("KP_3")
        fire = wait_until(game, lambda: next_fire(game, given_up), "no other fire broke out that the camera reaches", FIRE_WAIT,
                          frames=100)
        game.key("KP_1")
    raise PathFailed("%d fires burnt down before the crew's extinguishers put one out" % tries)


def start_free_play(run, name="player", on_main_menu=None):
    """The main menu's free play and the free-play menu's OK: the program in its free play
    (on_main_menu, given the game, looks at the main menu before)."""
    game = run.start(name)
    game.frames(10)
    if on_main_menu is not None:
        on_main_menu(game)
    click_element(game, MAIN_MENU, "freeplay")
    game.frames(20)
    since = game.mark()
    click_element(game, FREEPLAY_MENU, "btnOk")
    game.wait_for(r"Loading parameters for event", since, message="the free-play menu's OK started no free play")
    game.move(game.width // 2, game.height // 2)
    return game


def free_play_fire(run):
    """A new player's free play: the menus start it, the fire department's browser sells him a
    fire engine and orders it, the mouse sends it to the first fire and the information bar lets
    its crew out, and the crew puts the fire out with the engine's extinguishers."""
    game = start_free_play(run)
    engine = buy_and_order_engine(game)
    fire = send_engine_to_a_fire(game, engine)
    crew = crew_out(game, engine)
    put_out(game, crew, fire)


def host_free_play_fire(run):
    """The same purchase and sending as a multiplayer host: the host's free play starts from the
    lobby once a client who joined from the local network is ready (a host alone cannot start);
    the host buys a fire engine, orders it and sends it across the town."""
    host, client = host_and_joined_client(run)
    start_the_match(host, client)
    host.move(host.width // 2, host.height // 2)
    engine = buy_and_order_engine(host)

    # A match runs at speed one, where the first fire may take a quarter of an hour: the engine is
    # sent by a right click before a house, and drives there.
    house = number(host, "Game::GetGameObjects(TYPE_HOUSE).GetObject(0)->GetID()")
    host.key("n")
    select(host, engine)
    def send_to_the_house():
        try:
            return house, send_to(host, engine, house)
        except PathFailed:
            return None

    drive_to(host, engine, send_to_the_house, "house")
    host.shot("at-the-house")


PATHS = [("freeplay", free_play_fire), ("freeplay-host", host_free_play_fire)]
