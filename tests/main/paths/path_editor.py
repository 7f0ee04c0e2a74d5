"""The map editor as a map maker opens it: in the terrain mode the brush shows on the ground under
the cursor, in the colour of its operation, and follows the cursor."""
from kv4player import check


def start_editor(run):
    game = run.start("editor", args=("-editor",))
    game.frames(10)
    return game


def tinted(game, x, y):
    """The share of the ground around a window point that shows the "Raise" brush's purple: red and
    blue above green, where the ground is green and the cursor grey."""
    w, h = game.width // 8, game.height // 10
    area = game.picture(x - w // 2, y - h // 2, w, h)
    return area.share(lambda r, g, b: r > g + 12 and b > g + 12)


def the_terrain_brush_shows_under_the_cursor(run):
    game = start_editor(run)
    # Two points on the ground of the 3-D view, below the terrain dialog, away from the compass
    # and farther apart than the brush is wide.
    a = (game.width * 3 // 10, game.height * 11 // 20)
    b = (game.width * 31 // 50, game.height * 11 // 20)
    game.move(*a, steps=4)
    game.frames(4)
    game.shot("scene")
    check(tinted(game, *a) < 0.01, "the scene mode shows a brush")
    game.key("F2")  # "&Terrain[F2]"; the dialog starts on "Raise"
    game.frames(6)
    game.shot("terrain-at-a")
    check(tinted(game, *a) > 0.1, "the terrain mode's brush does not show under the cursor (%.2f of the ground "
          "around it is purple)" % tinted(game, *a))
    check(tinted(game, *b) < 0.01, "the brush shows away from the cursor")
    game.move(*b, steps=4)
    game.frames(6)
    game.shot("terrain-at-b")
    check(tinted(game, *b) > 0.1, "the brush did not follow the cursor")
    check(tinted(game, *a) < 0.01, "the brush stayed where the cursor was")
    # Back in the scene mode the brush goes.
    game.key("F1")  # "&Scene[F1]"
    game.frames(6)
    check(tinted(game, *b) < 0.01, "the brush stays in the scene mode")


PATHS = [("editor_brush", the_terrain_brush_shows_under_the_cursor)]
