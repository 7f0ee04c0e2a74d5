"""The campaign from the main menu."""
from kv4player import check, click_element

MAIN_MENU = "base:UI/Game/MainMenu/mainmenu.xml"


def campaign_from_the_main_menu(run):
    """A new player's first click: the campaign button starts the first mission, which runs."""
    game = run.start("player")
    game.frames(10)
    since = game.mark()
    click_element(game, MAIN_MENU, "startgame")
    game.wait_for(r"^m_sample: engine on scene", since,
                  message="the first mission did not start: its engine never came on the scene")
    game.frames(20)
    view = game.shot("mission")
    check(view.share_lit() > 0.5, "the mission's view is black (%.0f %% lit)" % (100 * view.share_lit()))


PATHS = [("campaign", campaign_from_the_main_menu)]
