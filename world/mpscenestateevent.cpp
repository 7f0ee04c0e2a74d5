// The scene-state events: the selection on the host, the weather, the
// hoses and the blood spots on a client.
#include "world/mpscenestateevent.h"

#include <cmath>

#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "units/eperson.h"
#include "world/ebloodspot.h"
#include "world/efirehose.h"
#include "world/escene.h"
#include "world/scenelink.h"
#include "world/weathermanager.h"

namespace {

// Common gate of the events that run on a client. Both conditions must hold: this side is a client
// and the sender is the host; otherwise the refusal is logged under the event's name.
bool FromHost(const MPEvent& event, int sender) {
  if (GetSceneLink().IsClient() && sender == MPEvent::kHost) return true;
  LogPrintf("?%s refused: it is taken on a client from its host only (sender %d)", event.GetName(), sender);
  return false;
}

}  // namespace

MPSelectionChangedEvent::MPSelectionChangedEvent(const int* ids, int count) : MPClientEvent(kType) {
  // A null list gives an empty selection, and ids beyond kMaxIds are cut off, so that Read on the
  // host does not refuse the count.
  for (int i = 0; ids != nullptr && i < count && i < kMaxIds; ++i) mIds.push_back(ids[i]);
}

void MPSelectionChangedEvent::Execute(int sender) {
  if (gScene == nullptr) return;
  // The reverse of FromHost: this event travels from client to host, so a message that claims the
  // host as its sender is refused.
  if (!GetSceneLink().IsServer() || sender == MPEvent::kHost) {
    LogPrintf("?MPSelectionChangedEvent refused: it is taken on the host from a client only (sender %d)", sender);
    return;
  }
  // The sender number goes along so that the scene can tell whose selection this is. An empty
  // selection is passed as null with a count of 0.
  gScene->ApplyClientSelection(sender, mIds.empty() ? nullptr : mIds.data(), static_cast<int>(mIds.size()));
}

// The count goes first because Read needs it to know how many ids follow.
bool MPSelectionChangedEvent::Write(Archive& stream) {
  if (stream.Write(static_cast<int>(mIds.size())) == 0) return false;
  for (int id : mIds)
    if (stream.Write(id) == 0) return false;
  return true;
}

bool MPSelectionChangedEvent::Read(Archive& stream) {
  int count = 0;
  if (stream.Read(count) == 0) return false;
  // Checked before the vector is sized, so a wrong count cannot cause a large allocation. Each id
  // takes 4 bytes: a count of 3 needs at least 12 bytes left in the stream. The product is formed
  // in 64 bits so that it cannot overflow.
  if (count < 0 || count > kMaxIds || int64_t(count) * 4 > stream.GetBytesLeft()) {
    LogPrintf("?MPSelectionChangedEvent: %d selected objects (at most %d)", count, kMaxIds);
    return false;
  }
  mIds.assign(static_cast<size_t>(count), -1);
  for (int& id : mIds)
    if (stream.Read(id) == 0) return false;
  return true;
}

void MPAddFirehoseEvent::Execute(int sender) {
  // The sender is checked before the scene, so a wrong sender is logged even when no scene exists.
  if (!FromHost(*this, sender) || gScene == nullptr) return;
  EPerson* person = gScene->GetPerson(mPersonId);
  EGenericObject* source = gScene->GetObject(mSourceId);
  // Person and source must both exist on this client, and the hose must carry the host's id, since
  // MPRemoveFirehoseEvent later finds it by that number. The default of -1 is refused.
  if (person == nullptr || source == nullptr || mHoseId < 0) {
    LogPrintf("?MPAddFirehoseEvent: hose %d names person %d and source %d, which do not exist", mHoseId, mPersonId,
              mSourceId);
    return;
  }
  gScene->AddHose(person, source, mHoseId);
}

bool MPAddFirehoseEvent::Write(Archive& stream) {
  return stream.Write(mPersonId) != 0 && stream.Write(mSourceId) != 0 && stream.Write(mHoseId) != 0;
}

bool MPAddFirehoseEvent::Read(Archive& stream) {
  return stream.Read(mPersonId) != 0 && stream.Read(mSourceId) != 0 && stream.Read(mHoseId) != 0;
}

void MPRemoveFirehoseEvent::Execute(int sender) {
  if (!FromHost(*this, sender) || gScene == nullptr) return;
  // Looked up first so that an unknown id leaves a log line and RemoveHose is not called for it.
  if (gScene->GetHose(mHoseId) == nullptr) {
    LogPrintf("?MPRemoveFirehoseEvent: hose %d does not exist", mHoseId);
    return;
  }
  gScene->RemoveHose(mHoseId);
}

bool MPRemoveFirehoseEvent::Write(Archive& stream) { return stream.Write(mHoseId) != 0; }
bool MPRemoveFirehoseEvent::Read(Archive& stream) { return stream.Read(mHoseId) != 0; }

void MPChangeWeatherEvent::Execute(int sender) {
  if (!FromHost(*this, sender)) return;
  // Works on the weather manager and not on the scene, hence no gScene check here.
  if (WeatherManager* weather = WeatherManager::GetInstance()) weather->SetStateByName(mState);
}

// A result of 0 still counts as success for an empty name, where it need not mean a failure.
bool MPChangeWeatherEvent::Write(Archive& stream) { return stream.Write(mState) != 0 || mState.IsEmpty(); }

bool MPChangeWeatherEvent::Read(Archive& stream) {
  mState = BLWString(u"");
  // Read may give 0 for an empty name too, so the bytes left decide: if the stream got shorter,
  // something was read and the event stands; if not, it fails.
  const int before = stream.GetBytesLeft();
  return stream.Read(mState) != 0 || stream.GetBytesLeft() < before;
}

void MPAddBloodspotEvent::Execute(int sender) {
  // The checks come before the allocation, so the early return leaves no spot behind.
  if (!FromHost(*this, sender) || gScene == nullptr) return;
  EBloodSpot* spot = new EBloodSpot();
  // The owner's lookup result is handed to Place unchecked. The spot is placed before it is added,
  // so the scene receives it with its position and size set.
  spot->Place(gScene->GetPerson(mOwnerId), mPosition, mSize, mStayTime, mAppearAtOnce);
  gScene->AddBloodSpot(spot);
}

bool MPAddBloodspotEvent::Write(Archive& stream) {
  return stream.Write(mOwnerId) != 0 && stream.Write(mPosition) != 0 && stream.Write(mSize) != 0 &&
         stream.Write(mStayTime) != 0 && stream.Write(mAppearAtOnce) != 0;
}

bool MPAddBloodspotEvent::Read(Archive& stream) {
  if (stream.Read(mOwnerId) == 0 || stream.Read(mPosition) == 0 || stream.Read(mSize) == 0 ||
      stream.Read(mStayTime) == 0 || stream.Read(mAppearAtOnce) == 0)
    return false;
  const bool finite = std::isfinite(mPosition.x) && std::isfinite(mPosition.y) && std::isfinite(mPosition.z);
  // Zero is accepted for size and stay time. The finite tests are needed beside >= 0, which
  // positive infinity would pass.
  if (finite && std::isfinite(mSize) && mSize >= 0.0f && std::isfinite(mStayTime) && mStayTime >= 0.0f) return true;
  LogPrintf("?MPAddBloodspotEvent refused: size %g, stay time %g or position %g %g %g is out of range",
            double(mSize), double(mStayTime), double(mPosition.x), double(mPosition.y), double(mPosition.z));
  return false;
}
