// GameObject's identity, visibility, flags, selection, commands and owning player.
#include "Game/game.h"
#include "Scripting/scripthandles.h"
#include "baselib/strings/blstring.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/prototype.h"
#include "world/scenelink.h"

namespace ScriptApi {

// Translates the engine's actor types for scripts. A type without a case here becomes
// TYPE_UNKNOWN, which GetObjectType also gives for an invalid handle, so a new actor type needs
// its own case to be told apart.
GameObjectType ActorTypeToObjectType(int type) {
  switch (type) {
    case ACTOR_OBJECT: return TYPE_OBJECT;
    case ACTOR_PERSON: return TYPE_PERSON;
    case ACTOR_HOUSE: return TYPE_HOUSE;
    case ACTOR_VEHICLE: return TYPE_VEHICLE;
    case ACTOR_OPEN_HOUSE: return TYPE_OPEN_HOUSE;
    default: return TYPE_UNKNOWN;
  }
}

GameObjectType GameObject::GetObjectType() const {
  return IsValid() ? ActorTypeToObjectType(mObject->mType) : TYPE_UNKNOWN;
}

const char* GameObject::GetPrototypeName() {
  // No prototype gives null, not an empty text, so the caller has to test the result before using
  // it. The two members below keep the same rule.
  if (!IsValid() || mObject->mPrototype == nullptr) return nullptr;
  return mObject->mPrototype->GetNarrowName().Text();
}

const char* GameObject::GetPrototypeFileName() {
  if (!IsValid() || mObject->mPrototype == nullptr) return nullptr;
  return mObject->mPrototype->GetNarrowFileName().Text();
}

const char* GameObject::GetModelFileName() {
  if (!IsValid() || mObject->mPrototype == nullptr) return nullptr;
  return mObject->mPrototype->GetNarrowModelName().Text();
}

void GameObject::ChangePrototype(const char* Proto_) {
  // Prototype names are wide text, so the script's name is widened here; ChangeModel hands its
  // name on as narrow text.
  if (IsValid() && Proto_ != nullptr) mObject->ChangePrototype(BLWString(Proto_));
}

void GameObject::ChangeModel(const char* Model_) {
  if (IsValid() && Model_ != nullptr) mObject->ChangeModel(Model_);
}

void GameObject::Show() {
  if (IsValid()) mObject->Show();
}

void GameObject::Hide() {
  if (IsValid()) mObject->Hide();
}

// An invalid handle counts as hidden, while the neighbouring queries answer false for it.
bool GameObject::IsHidden() const { return IsValid() ? mObject->mHidden : true; }
bool GameObject::IsShooted() const { return IsValid() && mObject->mShot; }
bool GameObject::IsInsideWater() const { return IsValid() && mObject->mInsideWater; }

void GameObject::SetInsideWater(bool inWater_) {
  if (IsValid()) mObject->SetInsideWater(inWater_);
}

// ---- flags

int GameObject::GetFlags() const { return IsValid() ? mObject->GetFlags() : 0; }

void GameObject::SetFlags(int flags_) {
  if (IsValid()) mObject->SetFlags(flags_);
}

void GameObject::ClearFlags() {
  if (IsValid()) mObject->ClearFlags();
}

bool GameObject::IsFlagSet(int flag_) const { return IsValid() && mObject->IsFlagSet(flag_); }

void GameObject::SetFlag(int flag_) {
  if (IsValid()) mObject->SetFlag(flag_);
}

void GameObject::ClearFlag(int flag_) {
  if (IsValid()) mObject->ClearFlag(flag_);
}

void GameObject::ToggleFlag(int flag_) {
  if (IsValid()) mObject->ToggleFlag(flag_);
}

// ---- selection of the local player

bool GameObject::IsSelected() const { return IsValid() && mObject->IsSelected(); }

void GameObject::Select() {
  // Selecting goes through the scene, not the object alone, so nothing happens without a scene. An
  // object already selected is not handed to the scene a second time.
  if (IsValid() && !mObject->IsSelected() && gScene != nullptr) gScene->Select(mObject);
}

// Deselecting takes two steps. The scene is told first, while the object has not yet been asked to
// deselect itself; the object's own call follows even when there is no scene, so its state does
// not depend on one.
void GameObject::Deselect() {
  if (!IsValid() || !mObject->IsSelected()) return;
  if (gScene != nullptr) gScene->Deselect(mObject);
  mObject->Deselect();
}

void GameObject::SetSelectable(bool selectable_) {
  // Writes the field and nothing more: an object that is selected at this moment is not deselected
  // by this call.
  if (IsValid()) mObject->mSelectable = selectable_;
}

void GameObject::SetHighlighted(bool enable_) {
  if (IsValid()) mObject->SetHighlighted(enable_);
}

// ---- commands

bool GameObject::AssignCommand(const char* Command_) {
  // The result tells whether the handle was valid, not whether the object accepted the command.
  if (!IsValid()) return false;
  // Null is turned into an empty name and still reaches the object. RemoveCommand and
  // EnableCommand do the same, while the two queries below answer false for null without asking
  // the object.
  mObject->AssignCommand(BLString(Command_ != nullptr ? Command_ : ""), true);
  return true;
}

void GameObject::RemoveCommand(const char* Command_) {
  if (IsValid()) mObject->RemoveCommand(BLString(Command_ != nullptr ? Command_ : ""));
}

void GameObject::EnableCommand(const char* Command_, bool Enabled_) {
  if (IsValid()) mObject->EnableCommand(BLString(Command_ != nullptr ? Command_ : ""), Enabled_);
}

void GameObject::DisableAllCommands() {
  if (IsValid()) mObject->DisableAllCommands();
}

bool GameObject::IsCommandEnabled(const char* Command_) {
  return IsValid() && Command_ != nullptr && mObject->IsCommandEnabled(BLString(Command_));
}

bool GameObject::HasCommand(const char* Command_) {
  return IsValid() && Command_ != nullptr && mObject->HasCommand(Command_);
}

void GameObject::SetCommandable(bool Commandable_) {
  if (IsValid()) mObject->SetCommandable(Commandable_);
}

bool GameObject::IsCommandable() const { return IsValid() && mObject->IsCommandable(); }

// ---- the owning player of a multiplayer game

int GameObject::GetPlayerMP() const {
  // Outside multiplayer the stored player is not reported. The -1 cannot be mistaken for a player
  // set through SetPlayerMP, which accepts ids from 0 up.
  if (!IsValid() || !GetSceneLink().IsMultiplayer()) return -1;
  return mObject->mPlayer;
}

void GameObject::SetPlayerMP(int playerID_) {
  // gGame is tested here because the range check on the next line reads the number of players from
  // it.
  if (!IsValid() || !GetSceneLink().IsMultiplayer() || gGame == nullptr) return;
  // Ids count from 0: with 4 players, 0 to 3 pass, while -1 and 4 are dropped and the old owner
  // stays.
  if (playerID_ < 0 || playerID_ >= gGame->GetNumPlayers()) return;
  mObject->SetPlayerMP(playerID_);
}

}  // namespace ScriptApi
