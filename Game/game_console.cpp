// The console commands of the game session.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "Game/emission.h"
#include "Game/game.h"
#include "Game/screens.h"
#include "app/registrations/gameregistrations.h"
#include "audio/musicmanager.h"
#include "baselib/commands/commandargs.h"
#include "baselib/commands/commandmanager.h"
#include "baselib/console/console.h"
#include "baselib/core/gamerandom.h"
#include "baselib/filesystem/blfile.h"
#include "baselib/filesystem/blfilesystem.h"
#include "engine/core/visglobals.h"
#include "engine/core/vision.h"
#include "engine/core/visprofiling.h"
#include "engine/scene/visgame.h"
#include "world/escene.h"

namespace VI3 {

namespace {

// The longest list randomlist prints.
constexpr int kMaxRandomList = 1000000;

// A draw of 30 bits from two draws of the game generator.
uint32_t WideRand() {
  // The draws stand in separate statements so that the first one always gives the high bits.
  // Inside one expression the compiler could take either first, and the same seed could then give
  // different numbers. Draws of 1 and then 2 give 32770.
  const uint32_t high = static_cast<uint32_t>(GameRand());
  return (high << 15) | static_cast<uint32_t>(GameRand());
}

}  // namespace

// Returns the numbers 0 to n, each exactly once, in random order, so the list has n + 1 entries. A
// negative n, or one that reaches kMaxRandomList, gives an empty list, and 0 gives the single
// number 0.
std::vector<int> Game::RandomList(int n) {
  std::vector<int> numbers;
  if (n < 0 || n >= kMaxRandomList) return numbers;
  numbers.resize(static_cast<size_t>(n) + 1);
  for (int i = 0; i <= n; ++i) numbers[static_cast<size_t>(i)] = i;
  // A shuffle from the back: place i swaps with a random place from 0 to i, itself included, and
  // is then final. For n = 3 the choice is among 4, then 3, then 2 places, and place 0 has nothing
  // left to swap with.
  for (int i = n; i > 0; --i)
    std::swap(numbers[static_cast<size_t>(i)], numbers[WideRand() % static_cast<uint32_t>(i + 1)]);
  return numbers;
}

bool Game::RandomListCommand(const BLString& args) {
  CommandArgs parsed(args.Text());
  if (parsed.GetCount() < 1) {
    LogPrintf("?usage: randomlist <n>");
    return false;
  }
  // Text that is not a number reads as 0 and prints just 0. A negative number passes the check
  // below, and RandomList then returns nothing to print.
  const int n = std::atoi(parsed.GetArg(0).Text());
  // RandomList would answer such a number with an empty list, which looks like no result at all,
  // so the limit is reported here. The largest accepted value is 999999.
  if (n >= kMaxRandomList) {
    LogPrintf("?randomlist: %d numbers are too many (at most %d)", n, kMaxRandomList - 1);
    return false;
  }
  for (int value : RandomList(n)) ConPrintf("%d", value);
  return true;
}

// Writes the profiling text to a file, by default perfsnapshot.txt in the save folder. A refused
// name and a failed write are told in the log, and the command returns true in these cases too.
bool Game::PerfSnapshotCommand(const BLString& args) {
  CommandArgs parsed(args.Text());
  BLString name = parsed.GetCount() > 0 ? parsed.GetArg(0) : BLString("perfsnapshot.txt");
  // The file stays in the save folder unless a device is named.
  if (name.Find(':') < 0) name = BLString("save:") + name;
  // A colon is present by now, since a name without one has just received "save:". For
  // "save:a.txt" it is at 4, and the 10 - 4 - 1 = 5 characters after it, "a.txt", are what gets
  // checked.
  const int colon = name.Find(':');
  if (!IsPlainMissionName(name.Mid(colon + 1, name.Length() - colon - 1))) {
    LogPrintf("?z4_perfsnapshot: %s leaves its folder", name.Text());
    return true;
  }
  std::string text;
  Vision::Profiling.GetPerformanceSnapshot(text);
  BLFileSystem* fs = BLFileSystem::GetExisting();
  BLFile* file = fs != nullptr ? fs->Open(name.ToWide(), BLFM_WRITE) : nullptr;
  // Open can also hand back a file that carries an error, so that one still has to be closed
  // before leaving.
  if (file == nullptr || file->HasError()) {
    LogPrintf("?z4_perfsnapshot: %s cannot be written", name.Text());
    if (file != nullptr) BLFileSystem::Close(file);
    return true;
  }
  file->Write(text.data(), static_cast<int32_t>(text.size()));
  BLFileSystem::Close(file);
  return true;
}

bool Game::RecordObjectCommand(const BLString& args) {
  // The whole argument text is the name, without its outer blanks.
  std::string name(args.Text());
  // A name of blanks only ends up empty: the first search finds nothing and everything is erased.
  // The second search then returns npos, and adding 1 wraps it to 0, a valid position in an empty
  // string.
  name.erase(0, name.find_first_not_of(" \t"));
  name.erase(name.find_last_not_of(" \t") + 1);
  if (gGame != nullptr) gGame->mRecorder.AddObjects(BLString(name.c_str()).ToWide());
  return true;
}

bool Game::BeginRecordCommand(const BLString& args) {
  CommandArgs parsed(args.Text());
  // The recorder is asked only when a game exists and a name was given; otherwise the command
  // returns false. The recorder's own answer is passed on.
  return gGame != nullptr && parsed.GetCount() > 0 && gGame->mRecorder.BeginRecording(parsed.GetArg(0));
}

bool Game::EndRecordCommand(const BLString&) {
  if (gGame != nullptr) gGame->mRecorder.StopRecording();
  return true;
}

bool Game::PlayCommand(const BLString& args) {
  CommandArgs parsed(args.Text());
  return gGame != nullptr && parsed.GetCount() > 0 && gGame->mRecorder.StartPlayback(parsed.GetArg(0));
}

bool Game::StartInterfaceCommand(const BLString&) {
  ConPrintf("Init interface...");
  screens::CreateIngameInterface();
  if (gGame != nullptr) gGame->UpdateMinimapBounds();
  return true;
}

// Prints one line for the actor: "none" when it is not found, "off" when its position cannot be
// projected, or else its two screen coordinates in whole pixels.
bool Game::ScreenPosCommand(const BLString& args) {
  std::string text(args.Text());
  text.erase(0, text.find_first_not_of(" \t"));
  text.erase(text.find_last_not_of(" \t") + 1);
  if (text.empty() || gScene == nullptr) {
    LogPrintf("?usage: screenpos <object name | id>");
    return false;
  }
  EActor* actor = nullptr;
  // The text is not empty at this point, so this means at least one digit and nothing else.
  const bool numeric = text.find_first_not_of("0123456789") == std::string::npos;
  if (numeric) actor = gScene->GetActor(std::atoi(text.c_str()));
  // The loop does not run when the id has already found an actor. When it has not, the digits are
  // tried as a name too, and the first actor with that name is taken.
  for (auto* n = gScene->mActors.First(); actor == nullptr && n != nullptr; n = gScene->mActors.Next(n))
    if (n->value != nullptr && n->value->GetName() == text.c_str()) actor = n->value;
  if (actor == nullptr) {
    ConPrintf("screenpos %s none", text.c_str());
    return true;
  }
  float x = 0.0f, y = 0.0f;
  if (!Vision::IsInitialized() || !Vision::Game.Project2D(actor->GetPosition(), x, y)) {
    ConPrintf("screenpos %s off", text.c_str());
    return true;
  }
  // Rounds to the nearest pixel where a plain cast would cut off the fraction: 12.7 prints as 13,
  // not 12.
  ConPrintf("screenpos %s %d %d", text.c_str(), static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
  return true;
}

bool Game::PlayMusicCommand(const BLString& args) {
  if (gGame == nullptr) {
    LogPrintf("?Start the game first");
    return false;
  }
  CommandArgs parsed(args.Text());
  if (MusicManager* music = MusicManager::GetInstance())
    music->PlaySoundtrack(parsed.GetCount() > 0 ? parsed.GetArg(0) : BLString(""), 0.0f);
  return true;
}

// The handlers are plain functions without an object, and those that work on the session look up
// gGame when they are called. They can therefore be installed before a game exists.
void Game::InstallCommands() {
  CommandManager* commands = CommandManager::GetInstance();
  if (commands == nullptr) return;
  commands->SetHandler("mission", MissionCommand);
  commands->SetHandler("campaign", CampaignCommand);
  commands->SetHandler("z4_showscores", ShowScoresCommand);
  commands->SetHandler("z4_perfsnapshot", PerfSnapshotCommand);
  commands->SetHandler("StartInterface", StartInterfaceCommand);
  commands->SetHandler("playmusic", PlayMusicCommand);
  commands->SetHandler("randomlist", RandomListCommand);
  commands->SetHandler("z4_recordobj", RecordObjectCommand);
  commands->SetHandler("z4_beginrecord", BeginRecordCommand);
  commands->SetHandler("z4_endrecord", EndRecordCommand);
  commands->SetHandler("z4_play", PlayCommand);
  commands->SetHandler("printcounters", EMission::PrintCountersCommand);
  commands->SetHandler("screenpos", ScreenPosCommand);
  commands->SetHandler("cursorinfo", CursorInfoCommand);
  commands->SetHandler("startserver", StartServerCommand);
  commands->SetHandler("startclient", StartClientCommand);
  commands->SetHandler("stopserver", StopServerCommand);
  commands->SetHandler("stopclient", StopClientCommand);
  commands->SetHandler("netstat", NetStatCommand);
  commands->SetHandler("server_name", ServerNameCommand);
  commands->SetHandler("startmatch", StartMatchCommand);
  commands->SetHandler("query_game_server", QueryGameServerCommand);
  commands->SetHandler("query_master_server", QueryMasterServerCommand);
  commands->SetHandler("join_master_server", JoinMasterServerCommand);
  commands->SetHandler("leave_master_server", LeaveMasterServerCommand);
  cvar::cheat_endlessmoney().SetChangeHandler(EMission::OnEndlessMoneyChanged);
}

}  // namespace VI3
