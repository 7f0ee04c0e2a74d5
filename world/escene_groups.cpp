// EScene: the six numbered unit groups and the voice numbers of the unit
// vehicles.
#include "units/evehicle.h"
#include "world/escene.h"
#include "world/scenelink.h"

namespace {

constexpr int kMaxPlainVoiceNumber = 50;

// Numbering by role: free play (not the campaign kind) or a multiplayer game.
bool NumberByRole(const SceneLink& link) {
  const bool freeplay = link.isFreeplay != nullptr && link.isFreeplay();
  // Kind 2 is tested last and wins, so such a game numbers plainly even when it is also
  // multiplayer.
  const bool campaign = freeplay && link.freeplayKind != nullptr && link.freeplayKind() == 2;
  return (freeplay || link.IsMultiplayer()) && !campaign;
}

bool ReleaseByRole(const SceneLink& link) {
  const bool freeplay = link.isFreeplay != nullptr && link.isFreeplay();
  return freeplay && !(link.freeplayKind != nullptr && link.freeplayKind() == 2);
}

}  // namespace

void EScene::AddToGroup(EGenericObject* object, int group) {
  // Groups are 0 to 5 and hold actor ids, not pointers.
  if (object == nullptr || group < 0 || group > 5) return;
  mGroups[group].Append(object->mID);
}

bool EScene::RemoveFromGroup(EGenericObject* object, int group) {
  if (object == nullptr || group < 0 || group > 5) return false;
  return mGroups[group].Remove(object->mID);
}

void EScene::StoreGroup(int group) {
  if (group < 0 || group > 5) return;
  mLastSelectedGroup = -1;
  // The old members go first, so storing an empty selection leaves the group empty.
  mGroups[group].Clear();
  for (auto* n = GetSelection().GetHead(); n != nullptr; n = n->next) mGroups[group].Append(n->value->mID);
}

// Maps a vehicle type to its list in mFreeVoiceNumbers: 1 to 24 become 0 to 23, then the sparse
// codes follow, so 100 gives 24 and 400 gives 29. A type without a list gives -1.
int EScene::VoiceListIndex(int role) {
  if (role >= 1 && role <= 24) return role - 1;
  switch (role) {
    case 100: return 24;
    case 101: return 25;
    case 102: return 26;
    case 200: return 27;
    case 300: return 28;
    case 400: return 29;
    default: return -1;
  }
}

bool EScene::AssignVoiceNumber(EVehicle* vehicle) {
  const SceneLink& link = GetSceneLink();
  if (!link.HasGame() || vehicle == nullptr || vehicle->IsCivil() || !vehicle->mSelectable) return false;
  if (!NumberByRole(link)) {
    // Plain numbering uses up the counter before it reuses returned numbers: at 50 it hands out 50
    // and moves to 51, and from then on list 0 supplies them. If that is empty too, the vehicle
    // keeps its old value.
    if (mNextVoiceNumber <= kMaxPlainVoiceNumber) {
      vehicle->mVoiceNumber = mNextVoiceNumber++;
      return true;
    }
    list<int32_t>& free = mFreeVoiceNumbers[0];
    if (free.GetHead() == nullptr) return false;
    vehicle->mVoiceNumber = free.GetHead()->value;
    auto* head = free.GetHead();
    free.RemoveAt(head);
    return true;
  }
  const int index = VoiceListIndex(vehicle->GetVehicleType());
  if (index < 0) return false;
  // The reverse order of plain numbering: a number returned for the same role goes first, and the
  // counter shared by the roles moves only when that list is empty.
  list<int32_t>& free = mFreeVoiceNumbers[index];
  if (auto* head = free.GetHead()) {
    vehicle->mVoiceNumber = head->value;
    free.RemoveAt(head);
  } else {
    vehicle->mVoiceNumber = mNextVoiceNumber++;
  }
  return true;
}

// By role the answer is false even when the number went back; callers rely
// on it.
bool EScene::ReleaseVoiceNumber(EVehicle* vehicle, bool undo) {
  const SceneLink& link = GetSceneLink();
  if (!link.HasGame() || vehicle == nullptr || vehicle->IsCivil()) return false;
  const int number = vehicle->mVoiceNumber;
  // Also stops a second release, because a returned number leaves -1 in the vehicle and so cannot
  // enter a free list twice.
  if (number < 1 || number > kMaxPlainVoiceNumber) return false;
  if (ReleaseByRole(link)) {
    const int index = VoiceListIndex(vehicle->GetVehicleType());
    if (index >= 0) {
      mFreeVoiceNumbers[index].Append(number);
      vehicle->mVoiceNumber = -1;
    }
    return false;
  }
  // Undo steps the counter back instead of listing the number: after 7 was issued the counter is
  // 8, returns to 7, and 7 is next again.
  if (undo) {
    vehicle->mVoiceNumber = -1;
    if (mNextVoiceNumber > 1) --mNextVoiceNumber;
  } else {
    mFreeVoiceNumbers[0].Append(number);
    vehicle->mVoiceNumber = -1;
  }
  return true;
}
