// The object effect events: a client applies them to its own object.
#include "world/mpobjecteffectevent.h"

#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "baselib/streams/streamstringdictionary.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/scenelink.h"

// Shared by all the effect events: it checks the scene, the role and the sender, finds the object,
// then leaves the actual work to the subclass's Apply.
void MPObjectEffectEvent::Execute(int sender) {
  // Without a scene there is nothing to look the id up in; the event is dropped with no log line.
  if (gScene == nullptr) return;
  if (!GetSceneLink().IsClient() || sender != MPEvent::kHost) {
    LogPrintf("?%s refused: object effects are taken on a client from its host only (sender %d)", GetName(), sender);
    return;
  }
  // The object may already be gone on this client, so a failed lookup is passed over silently.
  if (EGenericObject* object = gScene->GetObject(mObjectId)) Apply(*object);
}

// The object id is the whole payload of events that do not override this; the others call it first
// and append their own fields.
bool MPObjectEffectEvent::Write(Archive& stream) { return stream.Write(mObjectId) != 0; }

bool MPObjectEffectEvent::Read(Archive& stream) { return stream.Read(mObjectId) != 0; }

void MPStartParticleEffectEvent::Apply(EGenericObject& object) { object.StartParticleEffect(); }
void MPStopParticleEffectEvent::Apply(EGenericObject& object) { object.StopParticleEffect(); }
void MPPauseParticleEffectEvent::Apply(EGenericObject& object) { object.PauseParticleEffect(); }
void MPResumeParticleEffectEvent::Apply(EGenericObject& object) { object.ResumeParticleEffect(); }
void MPAttachSoundEvent::Apply(EGenericObject& object) { object.AttachSound(mHandle); }
void MPUnattachSoundEvent::Apply(EGenericObject& object) { object.UnattachSound(mHandle); }
void MPChildEnabledEvent::Apply(EGenericObject& object) { object.SetChildEnabledById(mChildId, mEnabled); }
void MPChangePrototypeEvent::Apply(EGenericObject& object) { object.ChangePrototype(mFileName); }

// The id goes first and && stops at the first failed write; Read has to take the fields in this
// same order.
bool MPAttachSoundEvent::Write(Archive& stream) {
  return MPObjectEffectEvent::Write(stream) && stream.Write(mHandle) != 0;
}

bool MPAttachSoundEvent::Read(Archive& stream) { return MPObjectEffectEvent::Read(stream) && stream.Read(mHandle) != 0; }

bool MPUnattachSoundEvent::Write(Archive& stream) {
  return MPObjectEffectEvent::Write(stream) && stream.Write(mHandle) != 0;
}

bool MPUnattachSoundEvent::Read(Archive& stream) {
  return MPObjectEffectEvent::Read(stream) && stream.Read(mHandle) != 0;
}

// The flag travels as one unsigned char, 1 or 0, which Read takes back through the same type.
bool MPChildEnabledEvent::Write(Archive& stream) {
  return MPObjectEffectEvent::Write(stream) && stream.Write(mChildId) != 0 &&
         stream.Write(static_cast<unsigned char>(mEnabled ? 1 : 0)) != 0;
}

bool MPChildEnabledEvent::Read(Archive& stream) {
  unsigned char enabled = 0;
  if (!MPObjectEffectEvent::Read(stream) || stream.Read(mChildId) == 0 || stream.Read(enabled) == 0) return false;
  // Any non-zero byte counts as enabled. The flag is set after all three reads succeeded, so a
  // short stream leaves it as it was.
  mEnabled = enabled != 0;
  return true;
}

// The file name goes through the shared StreamStringDictionary, not straight into the archive, so
// WriteWide and ReadWide must be changed together.
bool MPChangePrototypeEvent::Write(Archive& stream) {
  return MPObjectEffectEvent::Write(stream) && StreamStringDictionary::GetInstance()->WriteWide(stream, mFileName);
}

bool MPChangePrototypeEvent::Read(Archive& stream) {
  return MPObjectEffectEvent::Read(stream) && StreamStringDictionary::GetInstance()->ReadWide(stream, mFileName);
}
