// Running a unit command for the selected units.
#include <vector>

#include "Game/emission.h"
#include "Game/game.h"
#include "Game/gamecommand.h"
#include "Game/gamecommandmanager.h"
#include "Game/screens.h"
#include "Game/sessionevents.h"
#include "app/registrations/appregistrations.h"
#include "app/registrations/gameregistrations.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/prototypeperson.h"

namespace VI3 {

namespace {

// A unit the acting player commands: its commandable flag and, in a
// multiplayer game, its owner.
bool Commands(const EGenericObject* unit, bool multiplayer, int player) {
  return unit->GetCommandableFlag() && (!multiplayer || unit->mPlayer == player);
}

// The scene's equipment holder nearest to the unit whose object flags share a bit with the
// command's wanted holder flag, or null.
EGenericObject* NearestEquipmentHolder(EGenericObject* unit, int32_t flags) {
  if (flags == 0) return nullptr;
  EGenericObject* nearest = nullptr;
  float best = 0.0f;
  for (auto* n = gScene->mObjects.First(); n != nullptr; n = gScene->mObjects.Next(n)) {
    EGenericObject* holder = n->value;
    if (holder == nullptr || holder == unit || (holder->GetFlags() & flags) == 0) continue;
    const float distance = unit->GetBoundingRadiusDistXYToObject(holder);
    if (nearest == nullptr || distance < best) {
      nearest = holder;
      best = distance;
    }
  }
  return nearest;
}

// The unit answers the command in its voice: its gender's voice set and its reply number;
// a vehicle answers a drive with reply 16 while voice control is on.
void PlayCommandVoice(UnitVoices& voices, const GameCommand* command, EGenericObject* unit) {
  int gender = 0, number = -1;
  if (unit->mType == ACTOR_PERSON) {
    auto* person = static_cast<EPerson*>(unit);
    if (person->mPrototype != nullptr && person->mPrototype->mCategory == Prototype::kPersons)
      gender = static_cast<const PrototypePerson*>(person->mPrototype)->mGender;
    number = person->GetVoiceNumber();
  } else if (unit->mType == ACTOR_VEHICLE) {
    auto* vehicle = static_cast<EVehicle*>(unit);
    gender = vehicle->mGender;
    number = vehicle->mSound;
    const BLString& name = command->GetName();
    if (cvar::z4_voiceenabled().GetBool() && (name == "MoveTo" || name == "FlyTo")) number = 16;
  }
  if (number == -1) return;
  voices.PlayCommandReply(command->GetName().ToWide(), BLString(Game::GetGenderName(gender)).ToWide(), number);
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

  // A get-equipment command needs no second click: the nearest holder is its target.
  EGenericObject* autoHolder = nullptr;
  int32_t autoHolderId = -1;
  if (cvar::z4_autogetequipment().GetBool() && command->GetGroup() == CGROUP_GETEQUIPMENT &&
      (noted || target == nullptr) && !selection.empty()) {
    if (EGenericObject* holder = NearestEquipmentHolder(selection.front(), command->mNeedsCarWithFlagSet)) {
      target = holder;
      noted = false;
      autoHolder = holder;
      autoHolderId = holder->mID;
    }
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
  const bool replaying = mRecorder.IsPlaying();
  if (voiceReply && !replaying)
    for (size_t i = 0; i < selection.size(); ++i)
      if (stillThere(selection[i], ids[i]) && Commands(selection[i], multiplayer, player)) {
        PlayCommandVoice(mCommandVoices, command, selection[i]);
        break;
      }
  GameCommandManager* commands = GameCommandManager::GetExisting();
  if (!replaying && commands != nullptr &&
      (command == commands->GetMoveCommand() || command == commands->GetFlyCommand()))
    ShowMoveEffect();
  if (autoHolder != nullptr && stillThere(autoHolder, autoHolderId)) screens::ShowTargetSign(autoHolder->GetPosition());
  return true;
}

}  // namespace VI3
