"""Multiplayer through the screens: two programs on one display, a host and a client that finds
it on the local network, on the ports of the bundled configuration."""
from kv4player import PathFailed, check, click_element, layout_box

MAIN_MENU = "base:UI/Game/MainMenu/mainmenu.xml"
MATCHMAKING = "base:UI/Game/Multiplayer/matchmaking.xml"
CREATE_SERVER = "base:UI/Game/Multiplayer/createserver.xml"
LOBBY = "base:UI/Game/Multiplayer/lobby.xml"
LOBBY_FINISH = "base:UI/Game/Multiplayer/lobby_finish.xml"
RADAR = "base:UI/Game/radar/radar.xml"
CHAT_WINDOW = "base:UI/Game/ChatWindow/ChatWindow.xml"
QUIT = "base:UI/Game/Freeplay/FreeplayQuit.xml"
FINISHED = "base:UI/Game/MissionResult/FreeplayFinished.xml"
SCORE = "base:UI/Game/MissionResult/FreeplayMPScore.xml"
NEW_HIGHSCORE = "base:UI/Game/MissionResult/NewHighscore.xml"
HIGHSCORES = "base:UI/Game/MissionResult/ShowLocalHighscore.xml"

HOST_MATCH, CLIENT_MATCH = 3, 6
CLIENT_NAME = "Bea"
# The share of bright pixels above which a box shows some text.
HAS_TEXT = 0.002


def take(game):
    """The player turns to this program's window: it gets the focus, and the cursor is found in
    its corner again."""
    game.focus()
    game.home()


def mode(game):
    return int(float(game.value("Game::GetGameMode()")))


def until(game, test, message, tries=60, frames=10):
    for _ in range(tries):
        if test():
            return
        game.frames(frames)
    raise PathFailed(message)


def box(game, layout, element_id):
    """An element's rectangle in window pixels."""
    x, y, w, h = layout_box(game.folder, layout, element_id)
    left, top = game.ui(x, y)
    right, bottom = game.ui(x + w, y + h)
    return left, top, right - left, bottom - top


def text_share(game, layout, element_id):
    """The share of bright (text) pixels in an element's rectangle."""
    return game.picture(*box(game, layout, element_id)).share(lambda r, g, b: min(r, g, b) > 170)


def host_line(r, g, b):
    """The colour of the chat lines of the host's slot: red."""
    return r > 150 and g < 0.6 * r and b < 0.6 * r


def client_line(r, g, b):
    """The colour of the chat lines of the first client's slot: green."""
    return g > 150 and r < 0.6 * g and b < 0.6 * g


def match_chat_share(game, colour):
    """The share of a sender's line colour in the right part of the chat window over the match,
    clear of the frame counter at the left."""
    x, y, w, h = layout_box(game.folder, CHAT_WINDOW, "textBox")
    left, top = game.ui(x + w / 3, y)
    right, bottom = game.ui(x + w, y + h)
    return game.picture(left, top, right - left, bottom - top).share(colour)


def match_chat_line(sender, reader, colour, text, message):
    """The sender opens the chat over the match with T and types a line; it shows in the
    reader's chat window in the sender's colour."""
    take(reader)
    before = match_chat_share(reader, colour)
    take(sender)
    sender.key("t")
    sender.type(text)
    sender.key("Return")
    take(reader)
    until(reader, lambda: match_chat_share(reader, colour) > before + HAS_TEXT, message)


def first_row(game):
    """The rectangle of the server list's first row, in window pixels."""
    x, y, w, _ = layout_box(game.folder, MATCHMAKING, "listServers")
    left, top = game.ui(x, y)
    right, bottom = game.ui(x + w, y + 32)
    return left, top, right - left, bottom - top


def chat_line(sender, reader, layout, text, message):
    """The sender types a chat line; it shows in the reader's chat."""
    take(reader)
    before = text_share(reader, layout, "scrollChat")
    take(sender)
    click_element(sender, layout, "editChat")
    sender.type(text)
    sender.key("Return")
    take(reader)
    until(reader, lambda: text_share(reader, layout, "scrollChat") > before, message)


def host_a_game(host):
    """Multiplayer, the create-server tab, create: the host waits in its lobby."""
    take(host)
    since = host.mark()
    click_element(host, MAIN_MENU, "multiplayer")
    host.frames(10)
    click_element(host, MATCHMAKING, "btnTabServer")
    host.frames(10)
    click_element(host, CREATE_SERVER, "btnCreate")
    until(host, lambda: "server started" in host.ask("netstat"), "the host's server did not start")
    check(not host.seen(r"cannot listen on port", since),
          "the host cannot listen on the game's port: another game on this machine holds it")
    host.frames(10)


def search_the_local_network(client):
    """Multiplayer: the game search, on the local network."""
    take(client)
    click_element(client, MAIN_MENU, "multiplayer")
    client.frames(10)
    # The screen opens in the mode of the last join (the internet at first): the player steps
    # back to the local network.
    for _ in range(max(0, min(2, int(client.setting("z4_matchmakingmode"))))):
        click_element(client, MATCHMAKING, "btnPrevMode")
        client.frames(10)


def join_the_host(client, host):
    """The listed host clicked (the list refreshed until it shows), a name of one's own, join."""
    take(client)
    row = first_row(client)

    def listed():
        if client.picture(*row).share(lambda r, g, b: min(r, g, b) > 170) > HAS_TEXT:
            return True
        click_element(client, MATCHMAKING, "btnRefresh")
        return False
    until(client, listed, "the client's local-network list never showed the host", tries=30, frames=20)
    # The row's name, where the player clicks.
    client.click(row[0] + row[2] // 4, row[1] + row[3] // 2)
    client.frames(5)
    client.shot("listed")
    check(text_share(client, MATCHMAKING, "textTitleServerName") > HAS_TEXT,
          "a click on the host's row selected nothing (no details of the game show)")
    # Both programs run as the same system user: the client takes a name of its own.
    click_element(client, MATCHMAKING, "editPlayerName")
    client.key("End")
    for _ in range(34):
        client.key("BackSpace")
    client.type(CLIENT_NAME)
    since = host.mark()
    click_element(client, MATCHMAKING, "btnEnter")
    host.wait_for(r"joined as %s$" % CLIENT_NAME, since, message="the host never admitted the client")
    client.frames(20)


def see_the_town(game):
    """The match view shows the town; where it does not, the player clicks the town's middle on
    the radar."""
    def view():
        return game.picture(0, game.height // 10, game.width * 3 // 4, game.height * 2 // 3)
    if view().share_lit() <= 0.5:
        click_element(game, RADAR, "radar_map_button")
        game.frames(20)
    game.move(game.width - 2, game.height - 2)
    game.frames(5)
    game.shot("town")
    lit = view().share_lit()
    check(lit > 0.5, "%s: the match view is black (%.0f %% lit)" % (game.name, 100 * lit))


def end_screens(game):
    """The finished dialog, the scores, the high-score entry, the local high scores: on to the
    lobby finish."""
    take(game)
    for layout, element in ((FINISHED, "btnContinue"), (SCORE, "btnContinue"), (NEW_HIGHSCORE, "btnOk"),
                            (HIGHSCORES, "btnLobby")):
        game.frames(20)
        click_element(game, layout, element)
    game.frames(20)
    check(text_share(game, LOBBY_FINISH, "btnFinish") > HAS_TEXT,
          "%s: the lobby finish did not open" % game.name)


def host_and_joined_client(run):
    """A host with a game and a client who found it on the local network and joined it, both in
    the lobby: (host, client). Holds the bundled configuration's ports (one run of paths at a time
    on this machine); the client searches before the host has a game, as both use the search's
    port."""
    run.hold_ports()
    client = run.start("client")
    client.frames(10)
    search_the_local_network(client)
    host = run.start("host")
    host.frames(10)
    host_a_game(host)
    join_the_host(client, host)
    return host, client


def start_the_match(host, client):
    """The client ready, the host starts the match: until the host plays it."""
    click_element(client, LOBBY, "btnReady")
    take(host)
    host.frames(20)
    click_element(host, LOBBY, "btnStart")
    until(host, lambda: mode(host) == HOST_MATCH, "the host's match did not start", tries=120)


def two_players_play_a_match(run):
    host, client = host_and_joined_client(run)

    # A chat line each way in the lobby (a window's text is read while it is in front).
    chat_line(client, host, LOBBY, "hello from Bea", "the client's chat line never reached the host")
    chat_line(host, client, LOBBY, "welcome", "the host's chat line never reached the client")
    client.shot("lobby")

    click_element(client, LOBBY, "btnReady")
    take(host)
    host.frames(20)
    host.shot("lobby")
    click_element(host, LOBBY, "btnStart")
    until(host, lambda: mode(host) == HOST_MATCH, "the host's match did not start", tries=120)
    until(client, lambda: mode(client) == CLIENT_MATCH, "the client's match did not start", tries=120)

    see_the_town(host)
    take(client)
    see_the_town(client)

    # A chat line each way over the match (lines long enough to reach the window's right part).
    match_chat_line(client, host, client_line, "the fire engine is on its way to the school, the ambulance follows",
                    "the client's chat line over the match never reached the host")
    match_chat_line(host, client, host_line, "the police closes the street at the station, the crane comes later",
                    "the host's chat line over the match never reached the client")
    host.shot("match-chat")

    # The host ends the match for everyone.
    take(host)
    host.key("Escape")
    host.frames(10)
    click_element(host, QUIT, "btnFinishMPServer")
    end_screens(host)
    end_screens(client)

    # The line after the match reaches the host.
    chat_line(client, host, LOBBY_FINISH, "well played", "the client's line after the match never reached the host")
    host.shot("lobby-finish")
    # Each goes back to the menus, the client first.
    take(client)
    click_element(client, LOBBY_FINISH, "btnFinish")
    until(client, lambda: mode(client) == 0, "the client did not return to the menus")
    take(host)
    click_element(host, LOBBY_FINISH, "btnFinish")
    until(host, lambda: mode(host) == 0, "the host did not return to the menus")

    # Host and join again: the client's hello is the first word of its new session.
    since = client.mark()
    host_a_game(host)
    search_the_local_network(client)
    join_the_host(client, host)
    check(not client.seen(r"disconnected because", since), "the host refused the second join")


PATHS = [("multiplayer", two_players_play_a_match)]
