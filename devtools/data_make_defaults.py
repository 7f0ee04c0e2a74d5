#!/usr/bin/env python3
"""Writes the bundled default data under data/ that the program frame reads.

String tables (English in base/, German in the language folder; the frame's and the screens'
"Specs/strings.xml", free play's "Specs/strings_freeplay.xml"; the meta list also names the tool
windows' "Specs/strings_tools.xml" of data_make_tooltexts.py), the gamma
ramp, the save-game thumbnail placeholder, an empty map and a small default
map for the engine's world loader, surface descriptions and the default
configuration (the fonts come from data_make_gfx.py). Everything is made here; run from anywhere:
python3 devtools/data_make_defaults.py
"""
import math
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import engine_make_fixtures as fx  # noqa: E402  (pictures and glTF helpers)
import xmlkey  # noqa: E402  (the key of the Specs files)

DATA = os.path.join(HERE, "..", "data")
BASE = os.path.join(DATA, "base")
LANG = os.path.join(DATA, "lang")

# ---------------------------------------------------------------- strings

STRINGS = [
    # id, English, German
    ("ID_GAME_IS_SAVED", "The game is being saved...", "Das Spiel wird gespeichert..."),
    ("ID_FREEPLAY_NEVERENDING", "Endless free play", "Endloses freies Spiel"),
    ("ID_FREEPLAY_CHALLENGE", "Challenge", "Herausforderung"),
    ("ID_STATIC_CAMPAIGN", "Campaign", "Kampagne"),
    ("ID_FREEPLAY_NEVERENDING_MP", "Endless free play (multiplayer)", "Endloses freies Spiel (Mehrspieler)"),
    ("ID_FREEPLAY_CHALLENGE_MP", "Challenge (multiplayer)", "Herausforderung (Mehrspieler)"),
    ("ID_MULTIPLAYER_PING", "The connection to the host is slow.", "Die Verbindung zum Host ist langsam."),
    ("ID_MULTIPLAYER_SERVERFPS_CLIENT", "The host cannot keep up with the game.",
     "Der Host kommt mit dem Spiel nicht nach."),
    ("ID_MULTIPLAYER_SERVERFPS_SERVER", "This computer is too slow to host the game.",
     "Dieser Rechner ist zu langsam, um das Spiel zu leiten."),
    ("ID_MULTIPLAYER_CLIENTFPS", "This computer is too slow for the game.", "Dieser Rechner ist zu langsam für das Spiel."),
    ("ID_MULTIPLAYER_PREPARINGLOBBY", "Preparing the lobby...", "Die Lobby wird vorbereitet..."),
    ("ID_KV4MOD_NAME", "Rescue services (original)", "Rettungsdienste (Original)"),
    ("ID_KV4MOD_AUTHOR", "The developers", "Die Entwickler"),
    ("ID_KV4MOD_COMMENT", "The game as it comes.", "Das Spiel, wie es geliefert wird."),
    # the game screens
    ("ID_STATIC_OK", "OK", "OK"),
    ("ID_STATIC_CANCEL", "Cancel", "Abbrechen"),
    ("ID_STATIC_CONTINUE", "Continue", "Weiter"),
    ("ID_STATIC_FREEPLAY", "Free play", "Freies Spiel"),
    ("ID_STATIC_MULTIPLAYER", "Multiplayer", "Mehrspieler"),
    ("ID_STATIC_SAVEGAMES", "Load / save", "Laden / Speichern"),
    ("ID_STATIC_OPTIONS", "Options", "Optionen"),
    ("ID_STATIC_MODS", "Modifications", "Modifikationen"),
    ("ID_STATIC_CREDITS", "Credits", "Mitwirkende"),
    ("ID_STATIC_BACK2GAME", "Back to the game", "Zurück zum Spiel"),
    ("ID_STATIC_QUIT", "Quit", "Beenden"),
    ("ID_MAININFO_CAMPAIGN", "Play the missions of the campaign.", "Die Einsätze der Kampagne spielen."),
    ("ID_MAININFO_FREEPLAY", "Free play: emergencies without end.", "Freies Spiel: Einsätze ohne Ende."),
    ("ID_MAININFO_MULTIPLAY", "Play with others over the network.", "Mit anderen über das Netzwerk spielen."),
    ("ID_MAININFO_SAVEGAMES", "Load a saved game or save the running one.",
     "Ein gespeichertes Spiel laden oder das laufende speichern."),
    ("ID_MAININFO_OPTIONS", "Picture, sound and controls.", "Bild, Ton und Steuerung."),
    ("ID_MAININFO_MODS", "Choose a modification of the game.", "Eine Modifikation des Spiels wählen."),
    ("ID_MAININFO_BACK2GAME", "Return to the running game.", "Zum laufenden Spiel zurückkehren."),
    ("ID_MAININFO_BACK2WINDOWS", "Leave the game.", "Das Spiel verlassen."),
    ("ID_MAININFO_CREDITS", "The people behind the game.", "Die Menschen hinter dem Spiel."),
    ("ID_REALLY_QUIT", "Do you really want to quit?", "Wollen Sie das Spiel wirklich beenden?"),
    ("ID_GAME_CHECK_FAILED", "The Specs files have been changed: scores cannot be published.",
     "Die Spezifikationsdateien wurden verändert: Punkte können nicht veröffentlicht werden."),
    ("ID_LOADING_SAVEGAME", "Loading the saved game:", "Das gespeicherte Spiel wird geladen:"),
    ("ID_MOD_INFO_AUTHOR", "Author", "Autor"),
    ("ID_STATIC_LOAD", "Load", "Laden"),
    ("ID_STATIC_SAVE", "Save", "Speichern"),
    ("ID_STATIC_ON", "On", "An"),
    ("ID_STATIC_OFF", "Off", "Aus"),
    ("ID_STATIC_LOW", "Low", "Niedrig"),
    ("ID_STATIC_MEDIUM", "Medium", "Mittel"),
    ("ID_STATIC_HIGH", "High", "Hoch"),
    ("ID_OPTION_CAMPAIGN_EASY", "Easy", "Leicht"),
    ("ID_OPTION_CAMPAIGN_MEDIUM", "Medium", "Mittel"),
    ("ID_OPTION_CAMPAIGN_HART", "Hard", "Schwer"),
    ("ID_OPTION_SCROLLSPEED_SLOW", "Slow", "Langsam"),
    ("ID_OPTION_SCROLLSPEED_MEDIUM", "Medium", "Mittel"),
    ("ID_OPTION_SCROLLSPEED_FAST", "Fast", "Schnell"),
    ("ID_OPTIONS_TAB_GAME", "Game", "Spiel"),
    ("ID_OPTIONS_TAB_GFX", "Graphics", "Grafik"),
    ("ID_OPTIONS_TAB_SOUND", "Sound", "Ton"),
    ("ID_OPTIONS_TAB_MULTIPLAYER", "Multiplayer", "Mehrspieler"),
    ("ID_OPTION_CAMPAIGN", "Campaign difficulty", "Schwierigkeit der Kampagne"),
    ("ID_OPTION_TOOLTIPS", "Tooltips", "Tooltips"),
    ("ID_OPTION_HIGHLIGHTNEWVEHICLES", "Highlight new vehicles", "Neue Fahrzeuge hervorheben"),
    ("ID_OPTION_SCROLLSPEED", "Scroll speed", "Scrollgeschwindigkeit"),
    ("ID_OPTION_TUTORIAL", "Tutorial", "Tutorial"),
    ("ID_OPTION_LANGUAGE", "Language", "Sprache"),
    # each language by its own name
    ("ID_OPTION_LANGUAGE_DE", "Deutsch", "Deutsch"),
    ("ID_OPTION_LANGUAGE_EN", "English", "English"),
    ("ID_OPTION_LANGUAGE_NEXTSTART", "The language changes at the next start.",
     "Die Sprache wechselt beim nächsten Start."),
    ("ID_OPTION_RESOLUTION", "Screen resolution", "Bildschirmauflösung"),
    ("ID_OPTION_COLORDEPTH", "Colour depth", "Farbtiefe"),
    ("ID_OPTION_GFXDETAILS", "Graphics details", "Grafikdetails"),
    ("ID_OPTION_PARTICLEDETAILS", "Particle details", "Partikeldetails"),
    ("ID_OPTION_OBJECTSHADOWS", "Object shadows", "Objektschatten"),
    ("ID_OPTION_FLOORSHADOWS", "Floor shadows", "Bodenschatten"),
    ("ID_OPTION_BRIGHTNESS", "Brightness", "Helligkeit"),
    ("ID_OPTION_MUSICVOLUME", "Music", "Musik"),
    ("ID_OPTION_FXVOLUME", "Effects", "Effekte"),
    ("ID_OPTION_VIDEOVOLUME", "Videos", "Videos"),
    ("ID_OPTION_SERVERNAME", "Server name", "Servername"),
    ("ID_OPTION_VOICE", "Voice control", "Sprachsteuerung"),
    ("ID_STATIC_START", "Start", "Start"),
    ("ID_STATIC_YES", "Yes", "Ja"),
    ("ID_STATIC_NO", "No", "Nein"),
    ("ID_VOICE_CALIBRATE1", "Calibrate the microphone for the voice control: press Start.",
     "Das Mikrofon für die Sprachsteuerung einstellen: Start drücken."),
    ("ID_VOICE_CALIBRATE2", "Hold the space key down.", "Halten Sie die Leertaste gedrückt."),
    ("ID_VOICE_CALIBRATE3", "Keep the space key down and speak a few words.",
     "Halten Sie die Leertaste weiter gedrückt und sprechen Sie ein paar Worte."),
    ("ID_VOICE_CALIBRATE_RESTART", "The space key was let go too early. Try again?",
     "Die Leertaste wurde zu früh losgelassen. Noch einmal versuchen?"),
    ("ID_VOICE_CALIBRATE_DONE", "The microphone is set.", "Das Mikrofon ist eingestellt."),
    ("ID_FREEPLAY_NEVERENDING_DESC", "Emergencies come one after the other, without end. Earn money and buy new units.",
     "Einsätze folgen ohne Ende aufeinander. Verdienen Sie Geld und kaufen Sie neue Einheiten."),
    ("ID_FREEPLAY_CHALLENGE_DESC", "Handle as many emergencies as you can before too many go wrong.",
     "Bewältigen Sie so viele Einsätze wie möglich, bevor zu viele misslingen."),
    ("ID_LOADSAVE_REALLYOVERWRITE", "Overwrite this saved game?", "Diesen Spielstand überschreiben?"),
    # a failed save: the first line, then why
    ("ID_LOADSAVE_NOTSAVED", "The game was not saved.", "Das Spiel wurde nicht gespeichert."),
    ("ID_LOADSAVE_FOLDERLOCKED", "The save folder may not be written.",
     "In den Ordner der Spielstände darf nicht geschrieben werden."),
    ("ID_LOADSAVE_DISKFULL", "There is no room left on the disk.", "Auf dem Datenträger ist kein Platz mehr frei."),
    ("ID_LOADSAVE_NOFOLDER", "The save folder is missing.", "Der Ordner der Spielstände fehlt."),
    ("ID_LOADSAVE_NOTWRITTEN", "The game's state could not be written.",
     "Der Spielstand konnte nicht geschrieben werden."),
    # the in-game interface
    ("ID_STATIC_PAUSED", "Paused - click to continue", "Pause - klicken zum Fortsetzen"),
    ("ID_STATIC_PAUSED_CLIENT", "The host has paused the game.", "Der Spielleiter hat das Spiel angehalten."),
    ("ID_TOOLTIP_GROUPNR", "Group", "Gruppe"),
    ("ID_TOOLTIP_GROUP", "Store the selection as a group", "Die Auswahl als Gruppe speichern"),
    ("ID_TOOLTIP_FIREDEPT", "Fire brigade", "Feuerwehr"),
    ("ID_TOOLTIP_POLICE", "Police", "Polizei"),
    ("ID_TOOLTIP_AMBULANCE", "Ambulance", "Rettungsdienst"),
    ("ID_TOOLTIP_THW", "Technical units", "Technische Einheiten"),
    ("ID_TOOLTIP_SPEED0", "Pause", "Pause"),
    ("ID_TOOLTIP_SPEED1", "Normal speed", "Normale Geschwindigkeit"),
    ("ID_TOOLTIP_SPEED2", "Double speed", "Doppelte Geschwindigkeit"),
    ("ID_TOOLTIP_SPEED3", "Triple speed", "Dreifache Geschwindigkeit"),
    ("ID_TOOLTIP_COUNTDOWN", "Time left", "Verbleibende Zeit"),
    ("ID_TOOLTIP_SCORE_FREEPLAY", "Points", "Punkte"),
    ("ID_TOOLTIP_TIME_CAMPAIGN", "Mission time", "Einsatzzeit"),
    ("ID_TOOLTIP_TIME_FREEPLAY", "Time of day", "Uhrzeit"),
    # the multiplayer session: refusals, leaving, awards and scores
    ("ID_MULTIPLAYER_CANTCONNECT", "The host cannot be reached.", "Der Host ist nicht erreichbar."),
    ("ID_MULTIPLAYER_CONNECTION_BROKEN", "The connection was lost.", "Die Verbindung ist abgebrochen."),
    ("ID_MULTIPLAYER_CONTENTMISMATCH", "The game data differs from the host's.",
     "Die Spieldaten weichen von denen des Hosts ab."),
    ("ID_MULTIPLAYER_DUPLICATE_NAME", "This name is taken in the game.", "Dieser Name ist im Spiel schon vergeben."),
    ("ID_MULTIPLAYER_GAMEBUSY", "The game has already begun.", "Das Spiel hat schon begonnen."),
    ("ID_MULTIPLAYER_GAMEFULL", "The game is full.", "Das Spiel ist voll."),
    ("ID_MULTIPLAYER_LEAVELOBBY", "%s has left the lobby.", "%s hat die Lobby verlassen."),
    ("ID_MULTIPLAYER_SCORE_NOT_PUBLISHED", "The score was not published.", "Die Punktzahl wurde nicht veröffentlicht."),
    ("ID_MULTIPLAYER_SCORE_PUBLISHED", "The score was published.", "Die Punktzahl wurde veröffentlicht."),
    ("ID_MULTIPLAYER_SERVERCLOSED", "The host has closed the game.", "Der Host hat das Spiel beendet."),
    ("ID_MULTIPLAYER_WAITINGFORPLAYERS", "Waiting for the other players...", "Warten auf die anderen Spieler..."),
    ("ID_MULTIPLAYER_WRONGMOD", "The host plays another modification.", "Der Host spielt eine andere Modifikation."),
    ("ID_MULTIPLAYER_WRONGPASSWORD", "The password is wrong.", "Das Passwort ist falsch."),
    ("ID_MULTIPLAYER_WRONGVERSION", "The host runs another version.", "Der Host hat eine andere Version."),
    ("ID_MULTIPLAY_LEAVE", "%s has left the game.", "%s hat das Spiel verlassen."),
    ("ID_MULTIPLAY_REPORTAWARD", "%s has earned an award.", "%s hat eine Auszeichnung erhalten."),
    ("ID_MULTIPLAY_REPORTAWARDSTATE_1", "%s has reached the first award level.",
     "%s hat die erste Auszeichnungsstufe erreicht."),
    ("ID_MULTIPLAY_REPORTAWARDSTATE_MORE", "%s has reached award level %s.", "%s hat die Auszeichnungsstufe %s erreicht."),
    ("ID_FREEPLAY_EVENT_FAILED", "Failed: %s", "Gescheitert: %s"),
    ("ID_FREEPLAY_POINTS", "%s points: %s", "%s Punkte: %s"),
    ("ID_FREEPLAY_MISSION_FINISHED", "The free play has ended.", "Das freie Spiel ist beendet."),
    # the multiplayer screens
    ("ID_MULTIPLAYER_TAB_CLIENT", "Join a game", "Einem Spiel beitreten"),
    ("ID_MULTIPLAYER_PLAYERNAME", "Player name", "Spielername"),
    ("ID_MULTIPLAYER_SERVERNAME", "Server name", "Servername"),
    ("ID_MULTIPLAYER_PASSWORD", "Password", "Passwort"),
    ("ID_MULTIPLAYER_CREATE", "Create", "Erstellen"),
    ("ID_MULTIPLAYER_PUBLICSERVER", "Public server", "Öffentlicher Server"),
    ("ID_MULTIPLAYER_PRIVATSERVER", "Private server", "Privater Server"),
    ("ID_MULTIPLAYER_NUMBER_OF_PLAYERS_2", "2 players", "2 Spieler"),
    ("ID_MULTIPLAYER_NUMBER_OF_PLAYERS_3", "3 players", "3 Spieler"),
    ("ID_MULTIPLAYER_NUMBER_OF_PLAYERS_4", "4 players", "4 Spieler"),
    ("ID_MULTIPLAYER_CREATESERVER_TITLE_IP", "Your address:", "Ihre Adresse:"),
    ("ID_MULTIPLAYER_TAB_SERVER", "Host a game", "Ein Spiel leiten"),
    ("ID_MULTIPLAYER_LAN", "Local network", "Lokales Netzwerk"),
    ("ID_MULTIPLAYER_INTERNET", "Internet", "Internet"),
    ("ID_MULTIPLAYER_DIRECTIP", "Address", "Adresse"),
    ("ID_MULTIPLAYER_ADDRESS", "Address of the host", "Adresse des Hosts"),
    ("ID_MULTIPLAYER_SLOTS", "Players", "Spieler"),
    ("ID_MULTIPLAYER_MODE", "Mode", "Modus"),
    ("ID_MULTIPLAYER_PINGCOLUMN", "Ping", "Ping"),
    ("ID_MULTIPLAYER_REFRESH", "Refresh", "Aktualisieren"),
    ("ID_MULTIPLAYER_JOIN", "Join", "Beitreten"),
    ("ID_MULTIPLAYER_NOSERVERS", "No games found.", "Keine Spiele gefunden."),
    ("ID_MULTIPLAYER_NOSERVERLIST", "The internet server list is not set up (master_server_addr is empty).",
     "Die Internet-Serverliste ist nicht eingerichtet (master_server_addr ist leer)."),
    ("ID_MULTIPLAYER_RUNNING", "The game has started.", "Das Spiel hat begonnen."),
    ("ID_MULTIPLAYER_PROTECTED", "Password:", "Passwort:"),
    ("ID_MULTIPLAYER_NATIONALITY", "Language:", "Sprache:"),
    ("ID_MULTIPLAYER_NEXT", "Pass on", "Weitergeben"),
    ("ID_MULTIPLAYER_FINISH", "Back to the menu", "Zurück zum Menü"),
    ("ID_MULTIPLAYER_WAIT_FOR_PUBLISHING_SCORE", "The host decides whether the score is published...",
     "Der Host entscheidet, ob die Punktzahl veröffentlicht wird..."),
    ("ID_MULTIPLAYER_CONNECTING", "Connecting...", "Verbindung wird aufgebaut..."),
    ("ID_MULTIPLAYER_KICK", "Kick", "Entfernen"),
    ("ID_MULTIPLAYER_SEND", "Send", "Senden"),
    ("ID_MULTIPLAYER_READY", "Ready", "Bereit"),
    ("ID_MULTIPLAYER_START", "Start", "Starten"),
    ("ID_MULTIPLAYER_WELCOME", "Welcome to", "Willkommen bei"),
    ("ID_MULTIPLAYER_TITLE_SERVERPASSWORD", "Password:", "Passwort:"),
    ("ID_MULTIPLAYER_SERVERNOTFOUND", "The game was not found.", "Das Spiel wurde nicht gefunden."),
    # the end of a free play: finished and quit dialogs, high-score entry, publishing, local high scores
    ("ID_FREEPLAY_FINISHED_BY_USER", "You have finished the free play.", "Sie haben das freie Spiel beendet."),
    ("ID_CHALLENGE_INFO", "Score: %d, play time: %d min %d s", "Punkte: %d, Spielzeit: %d min %d s"),
    ("ID_FREEPLAY_QUIT_TITLE", "Free play", "Freies Spiel"),
    ("ID_FREEPLAY_FINISH", "Finish the free play", "Freies Spiel beenden"),
    ("ID_FREEPLAY_FINISH_MPSERVER", "Finish the match", "Partie beenden"),
    ("ID_FREEPLAY_FINISH_MPCLIENT", "Leave the match", "Partie verlassen"),
    ("ID_STATIC_MAINMENU", "Main menu", "Hauptmenü"),
    ("ID_CHALLENGE_NEWHIGHSCORE_TITLE", "Congratulations!", "Herzlichen Glückwunsch!"),
    ("ID_CHALLENGE_NEWHIGHSCORE_MESSAGE", "Your score enters the high scores.",
     "Ihre Punktzahl kommt in die Bestenliste."),
    ("ID_CHALLENGE_NEWHIGHSCORE_ENTERNAME", "Please enter your name:", "Bitte geben Sie Ihren Namen ein:"),
    ("ID_MULTIPLAYER_NEWHIGHSCORE_MESSAGE", "Your team's score enters the high scores.",
     "Die Punktzahl Ihres Teams kommt in die Bestenliste."),
    ("ID_MULTIPLAYER_NEWHIGHSCORE_ENTERNAME", "Please enter your team's name:",
     "Bitte geben Sie den Namen Ihres Teams ein:"),
    ("ID_CHALLENGE_PUBLISH_QUESTION", "Publish your score on the ranking page?",
     "Ihre Punktzahl auf der Ranglistenseite veröffentlichen?"),
    ("ID_SINGLEPLAYER_RANKING_FREEPLAY", "High scores: endless free play", "Bestenliste: endloses freies Spiel"),
    ("ID_SINGLEPLAYER_RANKING_CHALLENGE", "High scores: challenge", "Bestenliste: Herausforderung"),
    ("ID_MULTIPLAYER_RANKING_FREEPLAY_2", "High scores: endless free play, 2 players",
     "Bestenliste: endloses freies Spiel, 2 Spieler"),
    ("ID_MULTIPLAYER_RANKING_FREEPLAY_3", "High scores: endless free play, 3 players",
     "Bestenliste: endloses freies Spiel, 3 Spieler"),
    ("ID_MULTIPLAYER_RANKING_FREEPLAY_4", "High scores: endless free play, 4 players",
     "Bestenliste: endloses freies Spiel, 4 Spieler"),
    ("ID_MULTIPLAYER_RANKING_CHALLENGE_2", "High scores: challenge, 2 players", "Bestenliste: Herausforderung, 2 Spieler"),
    ("ID_MULTIPLAYER_RANKING_CHALLENGE_3", "High scores: challenge, 3 players", "Bestenliste: Herausforderung, 3 Spieler"),
    ("ID_MULTIPLAYER_RANKING_CHALLENGE_4", "High scores: challenge, 4 players", "Bestenliste: Herausforderung, 4 Spieler"),
    ("ID_MULTIPLAYER_LOBBY", "To the lobby", "Zur Lobby"),
    ("ID_MULTIPLAYER_KICKED", "The host has removed you from the game.", "Der Host hat Sie aus dem Spiel entfernt."),
    # the in-game windows: the base window's tabs and pages, the briefing map, objectives, radar, info bar
    ("ID_STATIC_MAP", "Map", "Karte"),
    ("ID_STATIC_OBJECTIVES", "Objectives", "Aufgaben"),
    ("ID_STATIC_BRIEFING", "Briefing", "Briefing"),
    ("ID_STATIC_TIPS", "Tips", "Tipps"),
    ("ID_STATIC_QUESTS", "Quests", "Aufträge"),
    ("ID_STATIC_SCORES", "Scores", "Punkte"),
    ("ID_TOOLTIP_MAP", "The map with the base, the mission and the ordered vehicles",
     "Die Karte mit der Wache, dem Einsatzort und den angeforderten Fahrzeugen"),
    ("ID_TOOLTIP_OBJECTIVES", "The mission's objectives", "Die Aufgaben des Einsatzes"),
    ("ID_TOOLTIP_BRIEFING", "The mission's briefing", "Die Einsatzbesprechung"),
    ("ID_TOOLTIP_TIPS", "Tips for this mission", "Tipps zu diesem Einsatz"),
    ("ID_TOOLTIP_QUESTS", "Quests you can take on", "Aufträge, die Sie übernehmen können"),
    ("ID_TOOLTIP_SCORES", "The players' scores", "Die Punkte der Spieler"),
    ("ID_STATIC_BASE", "Base", "Wache"),
    ("ID_STATIC_ETA", "ETA", "Ank."),
    ("ID_STATIC_AWARDS", "awards", "Auszeichnungen"),
    ("ID_SOLVED", "solved", "erledigt"),
    ("ID_FAILED", "failed", "gescheitert"),
    ("ID_RUNNING", "running", "läuft"),
    ("ID_NOT_CLASSIFIED", "not classified", "nicht eingestuft"),
    ("ID_VICTIM_UNKNOWN", "Unknown injuries", "Unbekannte Verletzungen"),
    ("ID_CAMP_QUESTBUY", "Take on", "Übernehmen"),
    ("ID_CAMP_QUESTBUY_TIPP", "Take on this quest", "Diesen Auftrag übernehmen"),
    ("ID_TOOLTIP_RADAR_POSITION1", "Camera position 1 (Ctrl+click stores it)",
     "Kameraposition 1 (Strg+Klick speichert sie)"),
    ("ID_TOOLTIP_RADAR_POSITION2", "Camera position 2 (Ctrl+click stores it)",
     "Kameraposition 2 (Strg+Klick speichert sie)"),
    ("ID_TOOLTIP_RADAR_POSITION3", "Camera position 3 (Ctrl+click stores it)",
     "Kameraposition 3 (Strg+Klick speichert sie)"),
    ("ID_TOOLTIP_RADAR_POSITION_SET", "Ctrl+click stores the camera position here",
     "Strg+Klick speichert hier die Kameraposition"),
    ("ID_TOOLTIP_TRANSPRTW", "Unload the patients", "Patienten ausladen"),
    ("ID_TOOLTIP_NO_TRANSPRTW", "No patient to unload", "Kein Patient zum Ausladen"),
    ("ID_TOOLTIP_TRANSPRHC", "Unload the patients from the helicopter", "Patienten aus dem Hubschrauber ausladen"),
    ("ID_TOOLTIP_NO_TRANSPRHC", "No patient in the helicopter", "Kein Patient im Hubschrauber"),
    # ordering units and free-play buying
    ("ID_PLANE_DURATION", "Back in %d:%d", "Zurück in %d:%d"),
    ("ID_STATIC_HELP_ADD_CREW", "Click a crew member to add them to the vehicle.",
     "Klicken Sie auf ein Besatzungsmitglied, um es dem Fahrzeug hinzuzufügen."),
    ("ID_STATIC_HELP_REMOVE_CREW", "Click a seat to take the crew member off again.",
     "Klicken Sie auf einen Sitz, um das Besatzungsmitglied wieder zu entfernen."),
    ("ID_STATIC_PARKING", "Parking spaces", "Stellplätze"),
    ("ID_STATIC_REMAINING_BUDGET", "Remaining budget", "Verbleibendes Budget"),
    ("ID_STATIC_VEHICLE_NAME", "Vehicle", "Fahrzeug"),
    ("ID_STATIC_TRANSEVAC_INFO", "Put together the squad for the transport within the budget.",
     "Stellen Sie den Trupp für den Transport im Rahmen des Budgets zusammen."),
    ("ID_STATIC_NEW_CAMPAIGN", "New campaign", "Neue Kampagne"),
    ("ID_STATIC_CONTINUE_CAMPAIGN", "Continue the campaign", "Kampagne fortsetzen"),
    ("ID_STATIC_REALLY_START_NEW_CAMPAIGN", "Start a new campaign? Your progress is lost.",
     "Eine neue Kampagne beginnen? Ihr Fortschritt geht verloren."),
    ("ID_TOOLTIP_SQUADNOTAVAILABLE", "This unit is not available for this mission.",
     "Diese Einheit steht für diesen Einsatz nicht zur Verfügung."),
    ("ID_FREEPLAY_BUY", "Buy", "Kaufen"),
    ("ID_FREEPLAY_SELL", "Sell", "Verkaufen"),
    ("ID_TOOLTIP_BUY", "Buy this vehicle", "Dieses Fahrzeug kaufen"),
    ("ID_TOOLTIP_SELL", "Sell this vehicle", "Dieses Fahrzeug verkaufen"),
    ("ID_FREEPLAY_BUYSELL_BUDGET", "Budget", "Budget"),
    ("ID_FREEPLAY_BUYSELL_VEHICLE", "Vehicle", "Fahrzeug"),
    ("ID_FREEPLAY_BUY_PRICE", "Price", "Preis"),
    ("ID_FREEPLAY_SELL_PRICE", "Sale price", "Verkaufspreis"),
    ("ID_FREEPLAY_BUY_VEHICLE_MESSAGE", "Buy this vehicle?", "Dieses Fahrzeug kaufen?"),
    ("ID_FREEPLAY_SELL_VEHICLE_MESSAGE", "Sell this vehicle?", "Dieses Fahrzeug verkaufen?"),
    ("ID_FREEPLAY_EARNING", "Income: %d has arrived.", "Einnahmen: %d sind eingegangen."),
    # the ticker's line for an order that is dropped
    ("ID_ORDER_DROPPED_MONEY", "Not enough money: the vehicle was not sent.",
     "Nicht genug Geld: Das Fahrzeug wurde nicht losgeschickt."),
    ("ID_ORDER_DROPPED_NOT_IN_BASE", "No vehicle of this kind stands in the base: buy one first.",
     "Kein Fahrzeug dieser Art steht in der Wache: Kaufen Sie zuerst eines."),
    ("ID_ORDER_DROPPED_UNKNOWN", "The game's data lacks this vehicle: it was not sent.",
     "Den Spieldaten fehlt dieses Fahrzeug: Es wurde nicht losgeschickt."),
    # the vehicle abbreviations of the briefing map's boxes
    ("ID_ABBR_ASF", "ASF", "ASF"),
    ("ID_ABBR_DEKON", "DEKON", "DEKON"),
    ("ID_ABBR_DLK", "DLK", "DLK"),
    ("ID_ABBR_FGRB", "FGRB", "FGRB"),
    ("ID_ABBR_FGRI", "FGRI", "FGRI"),
    ("ID_ABBR_FGRR", "FGRR", "FGRR"),
    ("ID_ABBR_FGRT", "FGRT", "FGRT"),
    ("ID_ABBR_FLB", "FLB", "FLB"),
    ("ID_ABBR_FLIGHT", "Flight", "Flug"),
    ("ID_ABBR_FMB", "FMB", "FMB"),
    ("ID_ABBR_GTF", "GTF", "GTF"),
    ("ID_ABBR_GTW", "GTW", "GTW"),
    ("ID_ABBR_ITW", "ITW", "ITW"),
    ("ID_ABBR_LF", "LF", "LF"),
    ("ID_ABBR_LPF", "LPF", "LPF"),
    ("ID_ABBR_MTW", "MTW", "MTW"),
    ("ID_ABBR_NEF", "NEF", "NEF"),
    ("ID_ABBR_PHC", "PHC", "PHC"),
    ("ID_ABBR_RHC", "RHC", "RHC"),
    ("ID_ABBR_RHF", "RHF", "RHF"),
    ("ID_ABBR_RL", "RL", "RL"),
    ("ID_ABBR_RTW", "RTW", "RTW"),
    ("ID_ABBR_RW", "RW", "RW"),
    ("ID_ABBR_STW", "STW", "STW"),
    ("ID_ABBR_SW", "SW", "SW"),
    ("ID_ABBR_TFMB", "TFMB", "TFMB"),
    ("ID_ABBR_TLF", "TLF", "TLF"),
    ("ID_ABBR_TRANSEVAC", "TransEvac", "TransEvac"),
    ("ID_ABBR_TRL", "TRL", "TRL"),
    ("ID_ABBR_WAW", "WAW", "WAW"),
    ("ID_SUPERV_AWARD01", "You have earned the rescue service medal.", "Sie haben die Medaille des Rettungsdienstes erhalten."),
    ("ID_SUPERV_AWARD02", "You have earned the police medal.", "Sie haben die Polizeimedaille erhalten."),
    ("ID_SUPERV_AWARD03", "You have earned the fire brigade medal.", "Sie haben die Feuerwehrmedaille erhalten."),
    ("ID_SUPERV_AWARD04", "You have earned the rescue dog medal.", "Sie haben die Rettungshundemedaille erhalten."),
    ("ID_SUPERV_AWARD05", "You have earned the civil protection medal.", "Sie haben die Medaille des Katastrophenschutzes erhalten."),
    ("ID_SUPERV_AWARD06", "You have earned the special medal.", "Sie haben die Sondermedaille erhalten."),
    # the mission result screens
    ("ID_STATIC_MISSION_FAILED", "Mission failed", "Einsatz gescheitert"),
    ("ID_STATIC_MISSION_SUCCEEDED", "Mission accomplished", "Einsatz erfüllt"),
    ("ID_STATIC_REPEAT_MISSION", "Repeat mission", "Einsatz wiederholen"),
    ("ID_STATIC_NEXT_MISSION", "Next mission", "Nächster Einsatz"),
    ("ID_STATIC_BACK", "Back", "Zurück"),
    ("ID_STATIC_RESULT_TIME", "Time", "Zeit"),
    ("ID_STATIC_RESULT_BUDGET", "Money spent", "Ausgaben"),
    ("ID_STATIC_RESULT_PERSONS", "Persons", "Personen"),
    ("ID_STATIC_RESULT_PROPERTY", "Property", "Sachschaden"),
    ("ID_STATIC_RESULT_EFFICIENCY", "Efficiency", "Effizienz"),
    ("ID_STATIC_AWARD_AMBULANCE", "You have earned the rescue service medal.",
     "Sie haben die Medaille des Rettungsdienstes erhalten."),
    ("ID_STATIC_AWARD_POLICE", "You have earned the police medal.", "Sie haben die Polizeimedaille erhalten."),
    ("ID_STATIC_AWARD_FIRE", "You have earned the fire brigade medal.", "Sie haben die Feuerwehrmedaille erhalten."),
    ("ID_STATIC_AWARD_DOG", "You have earned the rescue dog medal.", "Sie haben die Rettungshundemedaille erhalten."),
    ("ID_STATIC_AWARD_CIVILPROTECTION", "You have earned the civil protection medal.",
     "Sie haben die Medaille des Katastrophenschutzes erhalten."),
    ("ID_STATIC_AWARD_SPECIAL", "You have earned the special medal of the campaign.",
     "Sie haben die Sondermedaille der Kampagne erhalten."),
]

# Free play: the events' names (the ticker's, the quests' and the scores' texts), the supervisor's
# word at an event's start, the campaign's free-play mission and the challenge's end.
FREEPLAY_STRINGS = [
    # id, English, German
    ("ID_FREEPLAY_EVENT_ARSONIST", "Arsonist", "Brandstifter"),
    ("ID_FREEPLAY_EVENT_AUTO_IGNITION", "Fire by spontaneous combustion", "Brand durch Selbstentzündung"),
    ("ID_FREEPLAY_EVENT_BANKROBBERY", "Bank robbery", "Banküberfall"),
    ("ID_FREEPLAY_EVENT_BOMBER", "Bomber", "Bombenleger"),
    ("ID_FREEPLAY_EVENT_BOMB_EXPLOSION", "Bomb explosion", "Bombenexplosion"),
    ("ID_FREEPLAY_EVENT_CARACCIDENT", "Car accident", "Verkehrsunfall"),
    ("ID_FREEPLAY_EVENT_CAR_ACCIDENT_NO_WATER", "Car accident", "Verkehrsunfall"),
    ("ID_FREEPLAY_EVENT_CARTHEFT", "Car theft", "Autodiebstahl"),
    ("ID_FREEPLAY_EVENT_CIGARETTE", "Fire from a cigarette", "Brand durch eine Zigarette"),
    ("ID_FREEPLAY_EVENT_CIRCULATORY_COLLAPSE", "Circulatory collapse", "Kreislaufkollaps"),
    ("ID_FREEPLAY_EVENT_CIVILCARDEFECT", "Broken-down car", "Liegengebliebenes Auto"),
    ("ID_FREEPLAY_EVENT_DEFECTIVERAILWAYGATE", "Faulty level crossing", "Defekter Bahnübergang"),
    ("ID_FREEPLAY_EVENT_DEFECTIVETRAFFICLIGHT", "Faulty traffic lights", "Defekte Ampel"),
    ("ID_FREEPLAY_EVENT_DEMONSTRATION", "Demonstration", "Demonstration"),
    ("ID_FREEPLAY_EVENT_EARTHQUAKE", "Earthquake", "Erdbeben"),
    ("ID_FREEPLAY_EVENT_ELECTRIC_DEFECT", "Fire from an electrical fault", "Brand durch einen Elektrodefekt"),
    ("ID_FREEPLAY_EVENT_EXPLOSION", "Gas explosion", "Gasexplosion"),
    ("ID_FREEPLAY_EVENT_FALL", "Fall", "Sturz"),
    ("ID_FREEPLAY_EVENT_FIREWORKS", "Fire from fireworks", "Brand durch Feuerwerk"),
    ("ID_FREEPLAY_EVENT_FLAMMABLE_LIQUID", "Fire from a flammable liquid", "Brand durch eine brennbare Flüssigkeit"),
    ("ID_FREEPLAY_EVENT_FLASHSTRIKE", "Lightning strike", "Blitzeinschlag"),
    ("ID_FREEPLAY_EVENT_FOOD_POISONING", "Food poisoning", "Lebensmittelvergiftung"),
    ("ID_FREEPLAY_EVENT_FORESTFIRE", "Forest fire", "Waldbrand"),
    ("ID_FREEPLAY_EVENT_HEARTATTACK", "Heart attack", "Herzinfarkt"),
    ("ID_FREEPLAY_EVENT_HOSTAGETAKING", "Hostage-taking", "Geiselnahme"),
    ("ID_FREEPLAY_EVENT_IMPLODINGTV_HOUSE", "Imploding television: a house on fire",
     "Implodierender Fernseher: ein Haus in Brand"),
    ("ID_FREEPLAY_EVENT_IMPLODINGTV_HOUSEANDPERSON", "Imploding television: a house on fire and an injured person",
     "Implodierender Fernseher: ein Haus in Brand und ein Verletzter"),
    ("ID_FREEPLAY_EVENT_IMPLODINGTV_PERSON", "Imploding television: an injured person",
     "Implodierender Fernseher: ein Verletzter"),
    ("ID_FREEPLAY_EVENT_MASS_CARAMBOLAGE", "Pile-up", "Massenkarambolage"),
    ("ID_FREEPLAY_EVENT_MURDER", "Murder", "Mord"),
    ("ID_FREEPLAY_EVENT_OPEN_FIRE", "Fire from an open fire", "Brand durch ein offenes Feuer"),
    ("ID_FREEPLAY_EVENT_PICKPOCKETING", "Pickpocketing", "Taschendiebstahl"),
    ("ID_FREEPLAY_EVENT_PUNCHFEST", "Brawl", "Schlägerei"),
    ("ID_FREEPLAY_EVENT_RABIDDOG", "Rabid dog", "Tollwütiger Hund"),
    ("ID_FREEPLAY_EVENT_RANDOMFIRE", "Fire", "Brand"),
    ("ID_FREEPLAY_EVENT_RANDOMFIRE_UNKNOWN", "Fire of unknown cause", "Brand unbekannter Ursache"),
    ("ID_FREEPLAY_EVENT_RIOT_MOB", "Riot", "Krawall"),
    ("ID_FREEPLAY_EVENT_ROWDY", "Rowdy", "Randalierer"),
    ("ID_FREEPLAY_EVENT_RUNNINGAMOK", "Person running amok", "Amokläufer"),
    ("ID_FREEPLAY_EVENT_SEWERAGE_EXPLOSION", "Explosion in the sewers", "Explosion in der Kanalisation"),
    ("ID_FREEPLAY_EVENT_SHOCK", "Shock", "Schock"),
    ("ID_FREEPLAY_EVENT_SHOPLIFTING", "Shoplifting", "Ladendiebstahl"),
    ("ID_FREEPLAY_EVENT_SHORTCIRCUIT_HOUSE", "Short circuit: a house on fire", "Kurzschluss: ein Haus in Brand"),
    ("ID_FREEPLAY_EVENT_SHORTCIRCUIT_HOUSEANDPERSON", "Short circuit: a house on fire and an injured person",
     "Kurzschluss: ein Haus in Brand und ein Verletzter"),
    ("ID_FREEPLAY_EVENT_SHORTCIRCUIT_PERSON", "Short circuit: an injured person", "Kurzschluss: ein Verletzter"),
    ("ID_FREEPLAY_EVENT_STROKE", "Stroke", "Schlaganfall"),
    ("ID_FREEPLAY_EVENT_SUICIDE", "Suicide attempt at the water", "Suizidversuch am Wasser"),
    ("ID_FREEPLAY_EVENT_SUICIDE_TRACK", "Suicide attempt on the tracks", "Suizidversuch auf den Gleisen"),
    ("ID_FREEPLAY_EVENT_SUICIDE_WINDOW", "Suicide attempt at a window", "Suizidversuch am Fenster"),
    ("ID_FREEPLAY_EVENT_SYLVESTER", "New Year's Eve", "Silvester"),
    ("ID_FREEPLAYPELUNE_EVENT_AMOKDRIVER", "Reckless driver", "Amokfahrer"),
    ("ID_FREEPLAYPELUNE_EVENT_BIRDS", "Bird flu", "Vogelgrippe"),
    ("ID_FREEPLAYPELUNE_EVENT_ELECTRICITY", "Electric shock", "Stromschlag"),
    ("ID_FREEPLAYPELUNE_EVENT_HAILSTORM", "Hailstorm", "Hagelsturm"),
    ("ID_FREEPLAYPELUNE_EVENT_HALLOWEEN", "Halloween", "Halloween"),
    ("ID_FREEPLAYPELUNE_EVENT_HYDRANT", "Damaged hydrant", "Beschädigter Hydrant"),
    ("ID_FREEPLAYPELUNE_EVENT_MISSING_PERSON", "Missing person", "Vermisste Person"),
    ("ID_FREEPLAYPELUNE_EVENT_MURDER_VICTIM", "Homicide", "Tötungsdelikt"),
    ("ID_FREEPLAYPELUNE_EVENT_RADIOACTIVE_CLOUD", "Radioactive cloud", "Radioaktive Wolke"),
    ("ID_FREEPLAYPELUNE_EVENT_SABOTEUR", "Saboteur", "Saboteur"),
    ("ID_FREEPLAYPELUNE_EVENT_SNIPER", "Sniper", "Heckenschütze"),
    ("ID_FREEPLAYPELUNE_EVENT_TRAFFICJAM", "Traffic jam", "Stau"),
    # the supervisor at an event's start
    ("ID_SUPERV_EVENT03", "A short circuit has set a house on fire.", "Ein Kurzschluss hat ein Haus in Brand gesetzt."),
    ("ID_SUPERV_EVENT04", "A short circuit has injured someone.", "Ein Kurzschluss hat einen Menschen verletzt."),
    ("ID_SUPERV_EVENT06", "An imploding television has set a house on fire.",
     "Ein implodierender Fernseher hat ein Haus in Brand gesetzt."),
    ("ID_SUPERV_EVENT07", "An imploding television has injured someone.",
     "Ein implodierender Fernseher hat einen Menschen verletzt."),
    ("ID_SUPERV_EVENT08", "An imploding television has set a house on fire and injured someone.",
     "Ein implodierender Fernseher hat ein Haus in Brand gesetzt und einen Menschen verletzt."),
    ("ID_SUPERV_EVENT28", "A carelessly dropped cigarette has started a fire.",
     "Eine achtlos weggeworfene Zigarette hat einen Brand ausgelöst."),
    ("ID_SUPERV_EVENT29", "A flammable liquid has caught fire.", "Eine brennbare Flüssigkeit hat Feuer gefangen."),
    ("ID_SUPERV_EVENT30", "Fireworks have started a fire.", "Feuerwerk hat einen Brand ausgelöst."),
    ("ID_SUPERV_EVENT31", "A faulty electrical appliance has started a fire.",
     "Ein defektes Elektrogerät hat einen Brand ausgelöst."),
    ("ID_SUPERV_EVENT33", "A fire has broken out; its cause is unknown.",
     "Ein Feuer ist ausgebrochen, die Ursache ist unbekannt."),
    ("ID_SUPERV_EVENT34", "Something has caught fire by itself.", "Etwas hat sich von selbst entzündet."),
    ("ID_SUPERV_EVENT35", "An open fire has got out of control.", "Ein offenes Feuer ist außer Kontrolle geraten."),
    ("ID_SUPERV_EVENT41", "A bomb has gone off!", "Eine Bombe ist explodiert!"),
    ("ID_SUPERV_EVENT42", "Gas has exploded in the sewers!", "In der Kanalisation ist Gas explodiert!"),
    # the campaign's free-play mission and the challenge's end
    ("ID_CAMP_INTRO_01", "Keep the town safe: handle the emergencies as they come in.",
     "Sorgen Sie für die Sicherheit der Stadt: Bewältigen Sie die Einsätze, wie sie hereinkommen."),
    ("ID_CAMP_SOLVED_01", "The town is safe again. Well done!", "Die Stadt ist wieder sicher. Gut gemacht!"),
    ("ID_CAMP_TASK_MEDICAL", "Look after two people who have had a heart attack.",
     "Versorgen Sie zwei Menschen mit Herzinfarkt."),
    ("ID_CAMP_CREDITS", "%s credited for: %s", "%s gutgeschrieben für: %s"),
    ("ID_CHALLENGE_LOST_CONTROL", "Too many emergencies went wrong: the town is out of control.",
     "Zu viele Einsätze sind misslungen: Die Stadt ist außer Kontrolle."),
    ("ID_FLIGHT_CAR", "The hostage-takers demand a getaway car.", "Die Geiselnehmer verlangen ein Fluchtauto."),
]


def xml_escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace('"', "&quot;")


def strings_file(column, rows=None):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', '<strings version="1">']
    for row in STRINGS if rows is None else rows:
        lines.append('    <string name="%s">%s</string>' % (row[0], xml_escape(row[column])))
    lines.append("</strings>")
    return "\n".join(lines) + "\n"


META = """<?xml version="1.0" encoding="UTF-8"?>
<metastrings version="1">
    <file name="mod:Specs/strings.xml"/>
    <file name="mod:Specs/strings_game.xml"/>
    <file name="mod:Specs/strings_sample.xml"/>
    <file name="mod:Specs/strings_campaign.xml"/>
    <file name="mod:Specs/strings_freeplay.xml"/>
    <file name="mod:Specs/strings_tools.xml"/>
</metastrings>
"""

# ---------------------------------------------------------------- surfaces

SURFACES = {
    "grass": (350.0, 0.1, 0.1, 0, "grass", "grass", "default"),
    "stone": (250.0, 0.3, 0.1, 0, "stone", "stone", "default"),
    "road": (300.0, 0.2, 0.1, 0, "road", "asphalt", "default"),
    # Water: collision mode 6, no contacts; it gives bodies their immersion.
    "water": (0.0, 0.0, 0.0, 6, "water", "water", "water"),
}


def surface_file(friction, bounce, velocity, mode, name, footstep, impact):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<surface version="1">\n'
            '    <physics friction="%g" bounce="%g" bounce_velocity="%g" collision_mode="%d" name="%s"/>\n'
            '    <sound footstep="%s" impact="%s"/>\n</surface>\n'
            % (friction, bounce, velocity, mode, name, footstep, impact))


# ---------------------------------------------------------------- maps

def make_empty_map():
    """Nothing at all: the world the program starts with. A map's own terrain is the ground; a
    plate here would lie in the terrain's plane and fight with it."""
    g = fx.Gltf()
    g.add_node({"name": "empty"})
    return g.text()


def plate(g, material, x0, y0, x1, y1, z, cells_x, cells_y):
    """A flat rectangle at height z, facing up, cells_x by cells_y squares, uvs every 250 units."""
    pos, nrm, uv, idx = [], [], [], []
    for j in range(cells_y + 1):
        for i in range(cells_x + 1):
            x, y = x0 + (x1 - x0) * i / cells_x, y0 + (y1 - y0) * j / cells_y
            pos.append((x, y, z))
            nrm.append((0, 0, 1))
            uv.append((x / 250, y / 250))
    for j in range(cells_y):
        for i in range(cells_x):
            a = j * (cells_x + 1) + i
            idx += [a, a + 1, a + cells_x + 2, a, a + cells_x + 2, a + cells_x + 1]
    return g.add_mesh(pos, nrm, uv, idx, material)


def fan(g, material, corners, normal):
    """One polygon drawn as a triangle fan (the engine keeps it as a collision polygon)."""
    mesh = g.add_mesh(corners, [normal] * len(corners), [(c[0] / 250, c[1] / 250) for c in corners],
                      list(range(len(corners))), material)
    g.doc["meshes"][mesh]["primitives"][0]["mode"] = 6
    return mesh


def ramp(g, material, x0, x1, x2, x3, y0, y1, height):
    """A ridge along x: a 30 degree slope up from x0 to x1, a top from x1 to x2 and a slope down
    to x3, with its two sides; the top faces are fans."""
    h = height
    ups = [("up", [(x0, y0, 0), (x1, y0, h), (x1, y1, h), (x0, y1, 0)]),
           ("top", [(x1, y0, h), (x2, y0, h), (x2, y1, h), (x1, y1, h)]),
           ("down", [(x2, y0, h), (x3, y0, 0), (x3, y1, 0), (x2, y1, h)])]
    meshes = []
    for name, corners in ups:
        a, b, c = corners[0], corners[1], corners[3]
        u = [b[k] - a[k] for k in range(3)]
        v = [c[k] - a[k] for k in range(3)]
        n = [u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]]
        length = math.sqrt(sum(x * x for x in n))
        meshes.append(fan(g, material, corners, [x / length for x in n]))
    side_s = [(x0, y0, 0), (x3, y0, 0), (x2, y0, h), (x1, y0, h)]
    side_n = [(x0, y1, 0), (x1, y1, h), (x2, y1, h), (x3, y1, 0)]
    meshes.append(fan(g, material, side_s, (0, -1, 0)))
    meshes.append(fan(g, material, side_n, (0, 1, 0)))
    return meshes


def make_default_map():
    """A small town square: ground of grass and a road, two houses of stone, a pavement with a
    kerb of 10, a step of 20 on it, a ridge with 30 degree ramps, a closed water tank, the sun and
    a street lamp."""
    g = fx.Gltf()
    grass = g.add_material("Grass", colour=[0.3, 0.55, 0.25, 1.0], userdata="grass")
    stone = g.add_material("Stone", colour=[0.62, 0.6, 0.58, 1.0], userdata="stone")
    road = g.add_material("Road", colour=[0.25, 0.25, 0.27, 1.0], userdata="road")
    water = g.add_material("Water", colour=[0.2, 0.35, 0.6, 1.0], userdata="water")
    # The ground: grass south and north of a road running along x.
    g.add_node({"name": "ground_south", "mesh": plate(g, grass, -3000, -3000, 3000, -1200, 0, 6, 2)})
    g.add_node({"name": "road", "mesh": plate(g, road, -3000, -1200, 3000, -800, 0, 6, 1)})
    g.add_node({"name": "ground_north", "mesh": plate(g, grass, -3000, -800, 3000, 3000, 0, 6, 4)})
    for name, lo, hi in (("house_a", (-900, -400, 0), (-500, 0, 450)), ("house_b", (400, 300, 0), (900, 700, 600))):
        pos, nrm, uv, idx = fx.box_geometry(lo, hi)
        g.add_node({"name": name, "mesh": g.add_mesh(pos, nrm, uv, idx, stone)})
    # A pavement 10 high east of house a, and on it a step 20 high.
    for name, lo, hi in (("pavement", (-350, -700, 0), (1500, 200, 10)), ("step", (0, -700, 10), (100, 200, 30))):
        pos, nrm, uv, idx = fx.box_geometry(lo, hi)
        g.add_node({"name": name, "mesh": g.add_mesh(pos, nrm, uv, idx, stone)})
    for i, mesh in enumerate(ramp(g, stone, 0, 600, 1200, 1800, -2000, -1600, 600 * math.tan(math.radians(30)))):
        g.add_node({"name": "ridge%d" % i, "mesh": mesh})
    # A closed tank of water standing on the grass.
    pos, nrm, uv, idx = fx.box_geometry((-1400, -2000, 0), (-1000, -1600, 150))
    g.add_node({"name": "water", "mesh": g.add_mesh(pos, nrm, uv, idx, water)})
    g.doc["extensionsUsed"] = ["KHR_lights_punctual"]
    g.doc["extensions"] = {"KHR_lights_punctual": {"lights": [
        {"type": "directional", "color": [1.0, 0.96, 0.88], "intensity": 1.0},
        {"type": "point", "color": [1.0, 0.85, 0.6], "intensity": 1.0, "range": 600.0}]}}
    g.add_node({"name": "sun", "rotation": fx.quat_x(35), "extensions": {"KHR_lights_punctual": {"light": 0}}})
    g.add_node({"name": "lamp", "translation": [0, 0, 300], "extensions": {"KHR_lights_punctual": {"light": 1}}})
    return g.text()


# ---------------------------------------------------------------- main

# The window opens at 1024 x 768 (the program takes the largest size that fits a smaller desktop).
CONFIG = """<?xml version="1.0" encoding="UTF-8"?>
<config>
    <var name="s_startupconsole" value="1"/>
    <var name="p_showfps" value="0"/>
    <var name="p_showtricount" value="0"/>
    <var name="r_xres" value="1024"/>
    <var name="r_yres" value="768"/>
</config>
"""


def main():
    fx.write(os.path.join(BASE, "Specs", "metastrings.xml"), META)
    fx.write(os.path.join(BASE, "Specs", "strings.xml"), strings_file(1))
    fx.write(os.path.join(LANG, "de", "Specs", "strings.xml"), strings_file(2))
    fx.write(os.path.join(BASE, "Specs", "strings_freeplay.xml"), strings_file(1, FREEPLAY_STRINGS))
    fx.write(os.path.join(LANG, "de", "Specs", "strings_freeplay.xml"), strings_file(2, FREEPLAY_STRINGS))

    fx.write(os.path.join(BASE, "Textures", "gamma.tga"), fx.tga(256, 1, [[(i, i, i) for i in range(256)]]))
    blue, light = (40, 70, 140), (90, 120, 190)
    fx.write(os.path.join(BASE, "Textures", "save_dummy.tga"),
             fx.tga(64, 48, [[fx.checker(x, y, 8, blue, light) for x in range(64)] for y in range(48)]))

    fx.write(os.path.join(BASE, "Maps", "empty.v3d"), make_empty_map())
    fx.write(os.path.join(BASE, "Maps", "default", "default.v3d"), make_default_map())

    for name, values in SURFACES.items():
        fx.write(os.path.join(BASE, "Surfaces", name + ".xml"), surface_file(*values))
    fx.write(os.path.join(BASE, "Templates", "Surface.xml"), surface_file(300.0, 0.2, 0.1, 0, "", "default", "default"))

    fx.write(os.path.join(DATA, "kv4.cfg"), CONFIG)
    fx.write(os.path.join(DATA, "mods", ".keep"), "")
    # metastrings.xml is one of the files the integrity key covers.
    if all(xmlkey.find(os.path.join(BASE, "Specs"), name) for name in xmlkey.FILES):
        xmlkey.write_key()


if __name__ == "__main__":
    main()
