// Running a unit command for the selected units.
#include <vector>

#include "Game/emission.h"
#include "Game/game.h"
#include "Game/gamecommand.h"
#include "Game/gamecommandmanager.h"
#include "Game/screens.h"
#include "Game/sessionevents.h"
#include "units/eperson.h"
#include "world/egenericobject.h"
#include "world/escene.h"

namespace VI3 {

namespace {

// A unit the acting player commands: its commandable flag and, in a
// multiplayer game, its owner.
bool Commands(const EGenericObject* unit, bool multiplayer, int player) {
  return unit->GetCommandableFlag() && (!multiplayer || unit->mPlayer == player);
}

}  // namespace

bool Game::ExecuteCommand(GameCommand* command, EActor* target, int childId, bool voiceReply) {
  if (command == nullptr || gScene == nullptr) return false;
  // A client's request runs with that player's selection and units.
  const int player = GetCurrentPlayerIndex();
  const bool multiplayer = IsMultiplayerMode();
  std::vector<EGenericObject*> selection;
  for (auto* n = gScene->GetSelectionOf(player).GetHead(); n != nullptr; n = n->next)
    if (n->value != nullptr) selection.push_back(n->value);
  auto stillThere = [](EGenericObject* object, int32_t id) { return gScene->GetObject(id) == object; };
  std::vector<int32_t> ids;
  for (EGenericObject* unit : selection) ids.push_back(unit->mID);

  bool noted = false;
  for (EGenericObject* unit : selection) {
    const bool self = Commands(unit, multiplayer, player) && static_cast<EActor*>(unit) == target;
    bool personTarget = false;
    if (target != nullptr && target->mType == ACTOR_PERSON) personTarget = static_cast<EPerson*>(target)->mArrested;
    if (!self && !personTarget) continue;
    noted = true;
    if (command->mSelfClickActivation) {
      screens::SetCurrentCommand(command);
      return true;
    }
    break;
  }

  bool taken = false;
  for (size_t i = 0; i < selection.size(); ++i) {
    EGenericObject* unit = selection[i];
    if (!stillThere(unit, ids[i])) continue;
    if (!Commands(unit, multiplayer, player) || !unit->CanStopAction() || !unit->HasCommandObject(command)) continue;
    EActor* unitTarget = noted && screens::ActOnSelf() ? unit : target;
    if (!command->CheckTarget(unit, unitTarget, childId)) continue;
    if (mMission != nullptr && !mMission->OnCheckCommand(command->GetName().Text(), unit, unitTarget)) continue;
    if (SendsCommandsToHost(mGameMode)) {
      gScene->SendSelection();
      const SessionEvents& events = GetSessionEvents();
      if (events.command != nullptr) {
        // The click relative to the target (the host adds the target's position there), or the
        // click itself without a target.
        VisVector_cl click, offset;
        if (screens::CommandClickPosition(click)) {
          offset = click;
          if (unitTarget != nullptr) {
            const VisVector_cl p = unitTarget->GetPosition();
            offset = VisVector_cl(click.x - p.x, click.y - p.y, click.z - p.z);
          }
        }
        events.command(command->GetName().Text(), unitTarget != nullptr ? unitTarget->mID : -1, offset, childId);
      }
    }
    if (ExecutesCommandsLocally(mGameMode)) {
      if (mMission != nullptr) mMission->OnPreCommand(command->GetName().Text(), unit, unitTarget);
      command->PushActions(unit, unitTarget, childId);
      if (mMission != nullptr && stillThere(unit, ids[i]))
        mMission->OnPostCommand(command->GetName().Text(), unit, unitTarget);
    }
    taken = true;
  }
  if (!taken) return false;
  (void)voiceReply;
  GameCommandManager* commands = GameCommandManager::GetExisting();
  if (commands != nullptr && (command == commands->GetMoveCommand() || command == commands->GetFlyCommand()))
    ShowMoveEffect();
  return true;
}

}  // namespace VI3
