#pragma once
// The free-play end screens that live for the run: the finished and quit dialogs, the high-score
// entry, the publish question and the local high scores. The in-game interface opens them without
// a parent, hidden, and closes them when it goes.
class CVi3FreeplayFinished;
class CVi3FreeplayQuit;
class CVi3LocalHighscore;
class CVi3NewHighscore;
class CVi3PublishScore;
struct ControlScreenServices;
struct ScreenServices;

CVi3FreeplayFinished& GetFreeplayFinished();
CVi3FreeplayQuit& GetFreeplayQuit();
CVi3NewHighscore& GetNewHighscore();
CVi3PublishScore& GetPublishScore();
CVi3LocalHighscore& GetLocalHighscore();

namespace freeplayend {

void OpenEndScreens();
void CloseEndScreens();
// One of the result windows (finished, score screen, entry, publish question, local high
// scores) is up: the menu key then opens no quit dialog.
bool IsResultShown();
bool IsQuitShown();
// The end screens' entries: free play's end opens the finished dialog; the menu key's quit
// dialog.
void FillScreenServices(ScreenServices& services);
void FillControlScreenServices(ControlScreenServices& services);

}  // namespace freeplayend
