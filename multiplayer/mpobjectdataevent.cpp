#include "multiplayer/mpobjectdataevent.h"

#include "Game/game.h"
#include "baselib/console/console.h"
#include "multiplayer/mpfield.h"
#include "multiplayer/mpsender.h"

#include <vector>
#include "world/eactor.h"
#include "world/escene.h"

MPObjectDataEvent::MPObjectDataEvent(MemoryArchive& states) : MPEvent(kType) { mStates.AppendStream(&states); }

void MPObjectDataEvent::Execute(int sender) {
  if (!mpevents::TakenOnClient(GetName(), sender)) return;
  if (gScene == nullptr) return;
  int id = 0;
  while (mStates.Read(id) != 0) {
    EActor* actor = gScene->GetActor(id);
    if (actor == nullptr) {
      LogPrintf("?%s: no actor %d; the rest of the states is dropped", GetName(), id);
      return;
    }
    actor->ReadNetUpdate(&mStates);
  }
}

// The states travel as a byte block of the whole bytes their bits fill; the reader takes every
// bit of those bytes.
bool MPObjectDataEvent::Write(Archive& stream) {
  std::vector<uint8_t> bytes(static_cast<size_t>((mStates.GetSize() + 7) / 8));
  if (!bytes.empty()) mStates.GetData(bytes.data());
  return mpfield::WriteBytes(stream, bytes);
}

bool MPObjectDataEvent::Read(Archive& stream) {
  std::vector<uint8_t> bytes;
  if (!mpfield::ReadBytes(stream, bytes)) return false;
  // Read once, into the event's empty states.
  if (!bytes.empty()) mStates.SetData(bytes.data(), static_cast<int>(bytes.size()) * 8);
  return true;
}
