#include "multiplayer/mpobjectdataevent.h"

#include "Game/game.h"
#include "baselib/console/console.h"
#include "multiplayer/mpsender.h"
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

bool MPObjectDataEvent::Write(Archive& stream) { return stream.WriteStream(&mStates) >= 0; }

bool MPObjectDataEvent::Read(Archive& stream) { return stream.ReadStream(&mStates) > 0; }
