"""The campaign from the main menu: its first start, and mission 1 started again after it was won,
by the result screen's "repeat mission" and by the campaign menu's row and OK."""
from kv4player import check, click_element, layout_box
from path_mission import start_first_mission, win_first_mission

MAIN_MENU = "base:UI/Game/MainMenu/mainmenu.xml"
CAMPAIGN_MENU = "base:UI/Game/MainMenu/Campaign/campaignmenu.xml"
RESULT = "base:UI/Game/MissionResult/MissionSucceeded.xml"


def campaign_from_the_main_menu(run):
    """A new player's first click: the campaign button starts the first mission, which runs."""
    game = run.start("player")
    game.frames(10)
    since = game.mark()
    click_element(game, MAIN_MENU, "startgame")
    game.wait_for(r"^m_sample: engine on scene", since,
                  message="the first mission did not start: its engine never came on the scene")
    # The opening's black bars and fade are gone when the cutscene ends.
    game.wait_value("Mission::IsCutSceneRunning()", 0, timeout=120, message="the opening cutscene never ended")
    game.frames(20)
    view = game.shot("mission")
    check(view.share_lit() > 0.5, "the mission's view is black (%.0f %% lit)" % (100 * view.share_lit()))


def mission_runs(game, since, what):
    """Mission 1 started anew: its engine comes on the scene, its countdown runs, its view is lit."""
    game.wait_for(r"^m_sample: engine on scene", since, message="%s: mission 1's engine never came on the scene" % what)
    game.frames(10)
    first = float(game.value("Mission::GetCountDownSeconds()"))
    game.frames(40)
    later = float(game.value("Mission::GetCountDownSeconds()"))
    check(0 < later < first, "%s: the countdown does not run (%g s, then %g s)" % (what, first, later))
    view = game.shot(what)
    check(view.share_lit() > 0.5, "%s: the mission's view is black (%.0f %% lit)" % (what, 100 * view.share_lit()))


def won_mission(run, name):
    """Mission 1 won through the screens (which writes the campaign's progress); the result screen
    shows the medal won and then its buttons."""
    game, since = start_first_mission(run, name=name)
    win_first_mission(game, since)
    game.frames(40)
    click_element(game, RESULT, "btnContinue")  # the medal
    game.frames(30)
    return game


def repeat_after_the_win(run):
    """The result screen's "repeat mission" starts mission 1 again, and it runs."""
    game = won_mission(run, "repeat")
    since = game.mark()
    click_element(game, RESULT, "btnRepeat")
    mission_runs(game, since, "repeated")


def campaign_menu_after_the_win(run):
    """With a played campaign the campaign button opens the campaign menu, whose row and OK start
    mission 1, which runs."""
    game = won_mission(run, "menu")
    click_element(game, RESULT, "btnMainMenu")  # back to the main menu (the house fire would come next)
    game.frames(30)
    click_element(game, MAIN_MENU, "startgame")
    game.frames(30)
    since = game.mark()
    # A row answers at its edges only until the lists' rows select on their text: the player
    # clicks the row's top left corner.
    x, y, _, _ = layout_box(game.folder, CAMPAIGN_MENU, "listMissions")
    game.click_ui(x + 2, y + 2)
    game.frames(5)
    click_element(game, CAMPAIGN_MENU, "btnOk")
    mission_runs(game, since, "from the campaign menu")


PATHS = [("campaign", campaign_from_the_main_menu),
         ("campaign-repeat", repeat_after_the_win),
         ("campaign-menu", campaign_menu_after_the_win)]
