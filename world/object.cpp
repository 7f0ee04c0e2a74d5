/*
 * Saves and loads a plain scene object as the generic object's data followed by a version number,
 * and keeps its smoke effect in step with the replicated action. Reading also enters the object
 * into the scene, so gScene must exist by then. On a replica, each UpdateReplica starts, moves or
 * stops the smoke; mSmoke is null whenever no effect is held.
 */
#include "world/object.h"

#include "actions/eactionclasstable.h"
#include "app/loadtimeprofiler.h"
#include "baselib/console/console.h"
#include "baselib/filesystem/blfile.h"
#include "gfx/particleeffect.h"
#include "gfx/particlemanager.h"
#include "world/elementblock.h"
#include "world/escene.h"

bool WriteObjectVersion(BLFile* file, uint32_t version) {
  return file != nullptr && file->Write(&version, 4) == 4;
}

bool ReadObjectVersion(BLFile* file, const char* kind, int id) {
  uint32_t version = 0;
  if (file == nullptr || file->Read(&version, 4) != 4) {
    LogPrintf("?%s %d: block cut off before its version", kind, id);
    return false;
  }
  if (!AcceptBlockVersion(kind, id, version, Object::kMapVersion)) return false;
  // Blocks older than kMapVersion have a name after the version. It is read and dropped, so that
  // the file stands at the end of the block for whatever is read next.
  if (version < Object::kMapVersion) {
    BLString name;
    if (!ReadString(file, name)) {
      LogPrintf("?%s %d: block (version %u) cut off in its name", kind, id, version);
      return false;
    }
  }
  return true;
}

Object::Object() : EGenericObject(ACTOR_OBJECT) {}

Object::Object(Prototype* prototype, int id) : EGenericObject(ACTOR_OBJECT, prototype) {
  // A negative id keeps the one the base class set.
  if (id >= 0) mID = id;
}

// The particle manager holds the effect, so it has to be released before mSmoke is lost with the
// object.
Object::~Object() { StopSmokeEffect(); }

bool Object::WriteToMap(BLFile* file) { return EGenericObject::WriteToMap(file) && WriteObjectVersion(file, kMapVersion); }

bool Object::ReadFromMap(BLFile* file) {
  GetLoadTimeProfiler().Begin("Object");
  // The chain adds the object to the scene after both reads succeeded. The result is kept in a
  // variable so that End runs on failure too and matches Begin.
  const bool ok = EGenericObject::ReadFromMap(file) && ReadObjectVersion(file, "Object", mID) && gScene != nullptr &&
                  gScene->AddActor(this, false, true) != nullptr;
  GetLoadTimeProfiler().End("Object");
  return ok;
}

void Object::StartSmokeEffect() {
  // A second call while smoke is running does nothing, so no effect is lost by overwriting mSmoke.
  if (mSmoke != nullptr || ParticleManager::IsDestroyed()) return;
  ParticleManager* particles = ParticleManager::GetInstance();
  if (particles == nullptr) return;
  mSmoke = particles->CreateEffect("SmokeGrenade");
  if (mSmoke != nullptr) mSmoke->SetPosition(mPosition);
}

void Object::UpdateSmokeEffect() {
  if (mSmoke != nullptr) mSmoke->SetPosition(mPosition);
}

void Object::StopSmokeEffect() {
  if (mSmoke == nullptr) return;
  // At shutdown the manager may be destroyed before the object; then the pointer is just cleared.
  if (!ParticleManager::IsDestroyed())
    if (ParticleManager* particles = ParticleManager::GetInstance()) particles->DestroyEffect(mSmoke);
  mSmoke = nullptr;
}

void Object::SyncSmokeEffect() {
  EActionClassTable* table = EActionClassTable::GetInstance();
  // An unknown class has id 0, which no replicated action may match.
  const unsigned char id = table != nullptr ? table->Find("EActionFlashExplosion") : 0;
  // The id test comes first, so a missing table or an unknown class counts as no flash and stops
  // any running smoke.
  const bool flash = id != 0 && IsReplicatedAction(id);
  if (!flash) {
    StopSmokeEffect();
    return;
  }
  if (mSmoke == nullptr)
    StartSmokeEffect();
  else
    UpdateSmokeEffect();
}

bool Object::UpdateReplica() {
  // Runs before the base update, so the smoke is placed at the mPosition held at that moment.
  SyncSmokeEffect();
  return EGenericObject::UpdateReplica();
}
