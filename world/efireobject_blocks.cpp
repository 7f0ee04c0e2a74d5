// EFireObject: the "FireObject" map block (version 260, every older one
// read), the save state and the multiplayer change record. Readers read into
// locals first: a block cut short or damaged leaves the fire as it was.
#include <cmath>
#include <utility>
#include <vector>

#include "baselib/console/console.h"
#include "baselib/filesystem/blfile.h"
#include "baselib/streams/archive.h"
#include "baselib/streams/memoryarchive.h"
#include "baselib/streams/streamstringdictionary.h"
#include "gfx/particleeffect.h"
#include "gfx/particlemanager.h"
#include "world/archiveblock.h"
#include "world/blockreader.h"
#include "world/efireobject.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/material.h"
#include "world/scenelink.h"

namespace {

// One emitter record of a block as read, before the fire takes it.
struct FireEmitterRecord {
  BLString name;
  VisVector_cl offset;
  VisVector_cl angles;
  // Only the save state reader sets this; a record from a map block leaves it false.
  bool hasInstance = false;
  // The effect's own state as raw bytes. Empty means that none was stored or that it was dropped,
  // and the effect then starts anew.
  std::vector<uint8_t> state;
};

// "?Fire object <id>: block version N is newer than M".
bool RefuseNewerFireBlock(const char* block, int id, uint32_t version, uint32_t newest) {
  // True means that reading may go on: version 260 against a newest of 260 passes, while 261 is
  // logged and refused.
  if (version <= newest) return true;
  LogPrintf("?Fire object %d: %s version %u is newer than %u, which this reader knows", id, block, version, newest);
  return false;
}

// Appends to out as it goes, so a failure at the third record leaves two behind. That does no harm
// because the caller passes a local list and gives up on false.
bool ReadMapEmitters(FileBlockReader& in, std::vector<FireEmitterRecord>& out, const char* field) {
  int32_t count = 0;
  if (!in.Count(count, EFireObject::kMaxEmitters, 4 + 1 + 24, field)) return false;
  for (int32_t i = 0; i < count; ++i) {
    FireEmitterRecord record;
    if (!in.Narrow(record.name, field) || !in.Vector(record.offset, field) || !in.Vector(record.angles, field))
      return false;
    out.push_back(std::move(record));
  }
  return true;
}

// Writes the count, then name, offset and angles for each emitter, in the order ReadMapEmitters
// takes them. The group's state and its live effects are not stored, so a fire read from a map
// starts with both groups stopped.
void WriteMapEmitters(FileBlockWriter& out, const std::vector<FireEmitter>& group) {
  out.Int(static_cast<int32_t>(group.size()));
  for (const FireEmitter& emitter : group) {
    out.Narrow(emitter.mEffect);
    out.Vector(emitter.mOffset);
    out.Vector(emitter.mAngles);
  }
}

// NaN needs its own test: a comparison such as inner < 0.0f is false for it, so a range check
// alone would let it through.
bool FiniteVector(const VisVector_cl& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

// ---------------------------------------------------------------- map block

bool EFireObject::WriteToMap(BLFile* file) {
  // The actor part comes first here and in ReadFromMap; the fire's version number follows it and
  // covers the fire's fields only.
  if (!EActor::WriteToMap(file)) return false;
  FileBlockWriter out(file);
  out.UInt(kMapVersion);
  out.Vector(mFirePosition);
  out.Float(mInnerRadius);
  out.Float(mOuterRadius);
  // The material's own name: an unknown name was replaced by "Standard".
  out.Narrow(mMaterial != nullptr ? mMaterial->mName : BLString(""));
  out.Float(mSmutIntensity);
  WriteMapEmitters(out, mSmallEmitters);
  WriteMapEmitters(out, mLargeEmitters);
  return out.Ok();
}

bool EFireObject::ReadFromMap(BLFile* file) {
  if (!EActor::ReadFromMap(file)) return false;
  BLString blockName;
  blockName.Format("Fire object %d", mID);
  FileBlockReader in(file, blockName.Text());
  uint32_t version = 0;
  if (!in.UInt(version, "the version")) return false;
  if (!RefuseNewerFireBlock("block", mID, version, kMapVersion)) return false;
  VisVector_cl position;
  float inner = 0.0f, outer = 0.0f, smut = 0.0f;
  BLString material;
  if (!in.Vector(position, "the position") || !in.Float(inner, "the inner radius") ||
      !in.Float(outer, "the outer radius") || !in.Narrow(material, "the material name"))
    return false;
  // Blocks before 257 end at the material name, so soot stays at 0 for them and reading on would
  // run into whatever follows.
  if (version >= 257 && !in.Float(smut, "the soot intensity")) return false;
  std::vector<FireEmitterRecord> small, large;
  // Versions 258 and 259 hold exactly one small and one large emitter without a count. In 259 the
  // two angle vectors come after both name and offset pairs, not next to their own emitter, so
  // they are read in a second step. Version 257 matches neither branch and gets no emitters; from
  // 260 on the groups are counted lists.
  if (version == 258 || version == 259) {
    FireEmitterRecord s, l;
    if (!in.Narrow(s.name, "the small emitter") || !in.Vector(s.offset, "the small emitter") ||
        !in.Narrow(l.name, "the large emitter") || !in.Vector(l.offset, "the large emitter"))
      return false;
    if (version == 259 && (!in.Vector(s.angles, "the small emitter") || !in.Vector(l.angles, "the large emitter")))
      return false;
    // The old layouts have no count, so an empty name is how they say that a group has no emitter.
    if (s.name.Length() > 0) small.push_back(s);
    if (l.name.Length() > 0) large.push_back(l);
  } else if (version >= 260) {
    if (!ReadMapEmitters(in, small, "the small emitters") || !ReadMapEmitters(in, large, "the large emitters"))
      return false;
  }
  // The last check before the members change. Everything up to here went into locals, so each
  // return above leaves the fire's own fields untouched.
  if (!FiniteVector(position) || !std::isfinite(inner) || !std::isfinite(outer) || !std::isfinite(smut) ||
      inner < 0.0f || outer < 0.0f)
    return in.Fail("position %g %g %g or radii %g, %g are no place for a fire", double(position.x),
                   double(position.y), double(position.z), double(inner), double(outer));

  mFirePosition = position;
  // Keeps the inner radius within the outer one: a block with inner 80 and outer 60 gives 60 and
  // 60.
  mInnerRadius = std::min(inner, outer);
  mOuterRadius = outer;
  mMaterialName = material;
  RefreshMaterial();
  // Needs the new position and inner radius, since the box is made from them.
  UpdateBounds();
  UpdateRing();
  // Intensity and target are set to the same value, so the soot has no step left to make after
  // loading. A stored 1.4 becomes 1.
  mSmutIntensity = mSmutTarget = std::clamp(smut, 0.0f, 1.0f);
  if (mSmutIntensity > 0.0f) BuildSmutMesh();
  // The effects have to go before the records are cleared, because the records hold the only
  // pointers used here to destroy them. The states return to stopped before the add calls, which
  // take the state of their group.
  DestroyInstances(mSmallEmitters);
  DestroyInstances(mLargeEmitters);
  mSmallEmitters.clear();
  mLargeEmitters.clear();
  mSmallState = mLargeState = kStopped;
  for (const FireEmitterRecord& r : small) AddSmallEmitter(r.name, r.offset, r.angles);
  for (const FireEmitterRecord& r : large) AddLargeEmitter(r.name, r.offset, r.angles);
  const SceneLink& link = GetSceneLink();
  if (link.InEditor() && link.editorAddFireObject != nullptr) link.editorAddFireObject(this);
  return true;
}

// ---------------------------------------------------------------- save state

namespace {

// Writes state and count, then the records. The reader must use the same twin value, because the
// stream does not say whether effect states follow.
void WriteSaveEmitters(Archive& a, const std::vector<FireEmitter>& group, int32_t state, bool twin) {
  a.Write(static_cast<int>(state));
  a.Write(static_cast<int>(group.size()));
  for (const FireEmitter& emitter : group) {
    a.Write(emitter.mEffect);
    a.Write(emitter.mOffset);
    a.Write(emitter.mAngles);
    // The flag is written for a twin too, although no state follows it there. For other fires it
    // announces exactly one state block.
    a.Write(emitter.mInstance != nullptr);
    if (emitter.mInstance == nullptr || twin) continue;
    // A memory stream carries no effect states: an empty block keeps the
    // reader in step.
    if (dynamic_cast<MemoryArchive*>(&a) != nullptr)
      a.Write(static_cast<const void*>(nullptr), 0);
    else
      a.Write(emitter.mInstance);
  }
}

bool ReadSaveEmitters(Archive& a, ArchiveBlockReader& in, int32_t& state, std::vector<FireEmitterRecord>& out,
                      bool twin, const char* field) {
  uint32_t count = 0;
  if (!in.Int(state, field) || !in.Count(count, EFireObject::kMaxEmitters, 4 + 12 + 12 + 1, field)) return false;
  // Checked before any record is read, since the number is later stored as the group's state: 0, 1
  // and 2 pass, 3 fails the whole read.
  if (state < EFireObject::kStopped || state > EFireObject::kRunning) return in.Fail("%s in state %d", field, state);
  for (uint32_t i = 0; i < count; ++i) {
    FireEmitterRecord record;
    if (!in.Narrow(record.name, field) || !in.Vector(record.offset, field) || !in.Vector(record.angles, field) ||
        !in.Bool(record.hasInstance, field))
      return false;
    // The instance's own state: at most the particle system's 250,000 bytes,
    // checked before the effect reads it; a larger one is dropped and the
    // effect starts anew.
    if (record.hasInstance && !twin && ReadDataBlock(a, record.state) &&
        record.state.size() > size_t(EGenericObject::kMaxEmitterState)) {
      LogPrintf("?%s: the state of the effect \"%s\" holds %zu bytes (at most %d); the effect starts anew",
                field, record.name.Text(), record.state.size(), EGenericObject::kMaxEmitterState);
      // The block has already been consumed by the condition above, so the stream stays in step.
      // With no bytes left, the rebuild skips ReadState for this effect.
      record.state.clear();
    }
    out.push_back(std::move(record));
  }
  return true;
}

}  // namespace

bool EFireObject::SerializeTo(Archive& a) {
  // While the scene makes a state copy, effect states and the registered flag are left out.
  // SerializeFrom leaves out the same items, so a change to one side has to be made on the other.
  const bool twin = gScene != nullptr && gScene->mCreatingStateCopy[1];
  if (!EActor::SerializeTo(a)) return false;
  a.Write(mFirePosition);
  a.Write(mFireRotation);
  a.Write(mInnerRadius);
  a.Write(mOuterRadius);
  a.Write(mMaterialName);
  a.Write(mRingWanted);
  a.Write(mRingShown);
  a.Write(mTemperature);
  a.Write(mHeatInput);
  a.Write(mEnergy);
  a.Write(mBurning);
  a.Write(mSmutIntensity);
  a.Write(mSmutTarget);
  a.Write(mSmutPosition);
  a.Write(mSmutRotation);
  a.Write(mInside);
  a.Write(mExploded);
  WriteSaveEmitters(a, mSmallEmitters, mSmallState, twin);
  WriteSaveEmitters(a, mLargeEmitters, mLargeState, twin);
  a.Write(static_cast<int>(mFireChildId));
  a.Write(mSmutTexture);
  a.Write(mActive);
  a.Write(mFollowsOwner);
  a.Write(mEffectsFinished);
  a.Write(static_cast<int>(mStarter));
  // Last on purpose of layout: it is the one field a twin lacks, and the reader takes it after the
  // common chain.
  if (!twin) a.Write(mRegistered);
  return true;
}

bool EFireObject::SerializeFrom(Archive& a) {
  // Also true for an object already marked as a twin, whatever the scene is doing at the time.
  const bool twin = mIsTwin || (gScene != nullptr && gScene->mCreatingStateCopy[1]);
  // Has to come before the actor part is read: that read replaces mGridCells, which tell where the
  // fire is filed now.
  if (!twin && gScene != nullptr) gScene->GetSceneGrid().RemoveActor(this, true);
  if (!EActor::SerializeFrom(a)) return false;
  // The grid cells read belong to the saved world: the fire files itself anew.
  for (int32_t& cell : mGridCells) cell = -1;
  BLString blockName;
  blockName.Format("Fire object %d", mID);
  ArchiveBlockReader in(a, blockName.Text());
  VisVector_cl position, smutPosition;
  VisMatrix3x3_cl rotation, smutRotation;
  float inner = 0.0f, outer = 0.0f, temperature = 0.0f, heat = 0.0f, energy = 0.0f, smut = 0.0f, target = 0.0f;
  BLString material, texture;
  bool ringWanted = false, ringShown = false, burning = false, inside = false, exploded = false;
  bool active = true, follows = false, finished = false, registered = false;
  int32_t smallState = kStopped, largeState = kStopped, childId = -1, starter = -1;
  std::vector<FireEmitterRecord> small, large;
  // The chain must name the fields in exactly the order SerializeTo writes them. The && stops at
  // the first failure, so nothing is read from a stream that has lost its place.
  bool ok = in.Vector(position, "the position") && a.Read(rotation) != 0 && in.Float(inner, "the inner radius") &&
            in.Float(outer, "the outer radius") && in.Narrow(material, "the material name") &&
            in.Bool(ringWanted, "the ring") && in.Bool(ringShown, "the ring") &&
            in.Float(temperature, "the temperature") && in.Float(heat, "the heat input") &&
            in.Float(energy, "the energy") && in.Bool(burning, "the burning flag") &&
            in.Float(smut, "the soot intensity") && in.Float(target, "the soot target") &&
            in.Vector(smutPosition, "the soot position") && a.Read(smutRotation) != 0 &&
            in.Bool(inside, "the inside flag") && in.Bool(exploded, "the exploded flag") &&
            ReadSaveEmitters(a, in, smallState, small, twin, "the small emitters") &&
            ReadSaveEmitters(a, in, largeState, large, twin, "the large emitters") &&
            in.Int(childId, "the fire-child id") && in.Narrow(texture, "the soot texture") &&
            in.Bool(active, "the active flag") && in.Bool(follows, "the follow flag") &&
            in.Bool(finished, "the finished flag") && in.Int(starter, "the starter");
  if (ok && !twin) ok = in.Bool(registered, "the registered flag");
  if (!ok) return false;
  // Only NaN and infinity are refused. Ranges are not checked, and a negative temperature is
  // normal: a fire that was put out has -3000.
  const float values[] = {inner, outer, temperature, heat, energy, smut, target};
  for (float value : values)
    if (!std::isfinite(value)) return in.Fail("a value that is no number");
  if (!FiniteVector(position) || !FiniteVector(smutPosition)) return in.Fail("a position that is no number");

  mFirePosition = position;
  mFireRotation = rotation;
  mInnerRadius = inner;
  mOuterRadius = outer;
  mMaterialName = material;
  RefreshMaterial();
  mRingWanted = ringWanted;
  // A saved ring counts as shown only if this object has a marker; the read makes none.
  mRingShown = ringShown && mRing != nullptr;
  mTemperature = temperature;
  mHeatInput = heat;
  mEnergy = energy;
  mBurning = burning;
  mSmutIntensity = smut;
  mSmutTarget = target;
  mSmutPosition = smutPosition;
  mSmutRotation = smutRotation;
  mInside = inside;
  mExploded = exploded;
  mFireChildId = childId;
  mActive = active;
  NoteDisplayChange();
  mFollowsOwner = follows;
  mEffectsFinished = finished;
  mStarter = starter;
  // Shared by both groups. It replaces the records and makes new effects for those that had one
  // when saved.
  const auto rebuild = [&](std::vector<FireEmitter>& group, int32_t& state, int32_t readState,
                           const std::vector<FireEmitterRecord>& records) {
    DestroyInstances(group);
    group.clear();
    // A twin gets no particle manager, so its records keep their names and placement but a null
    // instance.
    ParticleManager* particles = twin ? nullptr : ParticleManager::GetInstance();
    for (const FireEmitterRecord& r : records) {
      FireEmitter emitter{r.name, r.offset, r.angles, nullptr};
      if (r.hasInstance && particles != nullptr) {
        emitter.mInstance = particles->CreateEffect(r.name);
        if (emitter.mInstance != nullptr && !r.state.empty() &&
            emitter.mInstance->ReadState(r.state.data(), int(r.state.size())) < 0)
          LogPrintf("?Fire object %d: the stored state of the effect \"%s\" is damaged; the effect starts anew", mID,
                    r.name.Text());
        // The group's state does not reach a new effect by itself, so each effect of a fading
        // group is paused here.
        if (emitter.mInstance != nullptr && readState == kFading) emitter.mInstance->Pause();
      }
      group.push_back(std::move(emitter));
    }
    // Set directly, after the effects are rebuilt, so the state matches what was saved without
    // starting or fading anything.
    state = readState;
  };
  rebuild(mSmallEmitters, mSmallState, smallState, small);
  rebuild(mLargeEmitters, mLargeState, largeState, large);
  // The saved flag is not copied into mRegistered. Register enters the fire in the scene's list
  // and sets the flag itself, so the two agree. For a twin the flag was never read and is still
  // false.
  if (registered) Register();
  // A twin serves as data for comparison, so it gets no soot mesh and no place in the grid.
  if (twin) return true;
  SetSmutTexture(texture);
  // The saved target stays: soot gathered since the mesh was last shown is
  // not lost with the save.
  mSmutTarget = std::clamp(mSmutTarget, 0.0f, 1.0f);
  // The owner may have handed the soot grid over already.
  if (HasSmutGrid() && mSmutIntensity > 0.0f) BuildSmutMesh();
  // Files the fire in the grid again after the removal at the start. An inactive fire stays out.
  if (mActive) UpdateBounds();
  return true;
}

// ---------------------------------------------------------------- change record

namespace {

// Which side of the three marks of the maximum temperature a value lies on.
int TemperatureBand(float t, float m) { return (t > 0.9f * m ? 1 : 0) + (t > m ? 1 : 0) + (t > 0.0f ? 1 : 0); }

}  // namespace

int EFireObject::WriteNetUpdate(MemoryArchive* s, int mode) {
  EFireObject* twin = static_cast<EFireObject*>(mStateTwin);
  // The fire's own items are judged before the actor part copies its burning
  // flag into the twin.
  const bool burning = twin != nullptr && mBurning != twin->mBurning;
  const int actorResult = EActor::WriteNetUpdate(s, mode);
  // Without a twin there is nothing to compare with, so only the actor part is judged or written.
  if (twin == nullptr) return actorResult;
  const float m = mMaterial != nullptr ? mMaterial->mMaxTemperature : 0.0f;
  // Temperature counts only when it changes band, which keeps a steadily heating fire quiet. With
  // a maximum of 1000, 800 is band 1, 950 is band 2 and 1100 is band 3: going from 800 to 880 is
  // no change, going on to 950 is one.
  const bool temperature = mBurning && TemperatureBand(mTemperature, m) != TemperatureBand(twin->mTemperature, m);
  // Only the step between spent and not spent matters, so a fall from 0.8 to 0.3 is not reported.
  const bool energy = (mEnergy > 0.0f) != (twin->mEnergy > 0.0f);
  const bool active = mActive != twin->mActive;
  const float smutChange = std::fabs(mSmutIntensity - twin->mSmutIntensity);
  // Measured against the value last sent, so small steps add up until they pass 0.02.
  const bool smut = mSmutObject != nullptr && smutChange > 0.02f;
  const bool material = mMaterial != twin->mMaterial;
  if (mode == 0) {
    // Mode 0 only judges. With a soot mesh, a step from 0.30 to 0.35 is minor and gives 1, while
    // one from 0.30 to 0.55 exceeds 0.2 and gives 2.
    if (energy || burning || active || material || (smut && smutChange > 0.2f)) return 2;
    int result = actorResult;
    if ((temperature || smut) && result < 1) result = 1;
    return result;
  }
  if (s == nullptr) return actorResult;
  int result = actorResult;
  const auto flag = [&](bool changed) {
    // Each item starts with a byte of 1 or 0, and a value follows only after 1. The byte goes out
    // for unchanged items too, because the reader knows the items by their order alone.
    s->Write(static_cast<unsigned char>(changed ? 1 : 0));
    if (!changed) return false;
    mNetStaleness = 0;
    result = 1;
    return true;
  };
  if (flag(temperature)) {
    s->Write(mTemperature);
    // The twin takes a value only once it is written, so it holds what was last sent and the next
    // comparison starts there.
    twin->mTemperature = mTemperature;
  }
  if (flag(energy)) {
    s->Write(mEnergy);
    twin->mEnergy = mEnergy;
  }
  if (flag(burning)) {
    s->Write(static_cast<unsigned char>(mBurning ? 1 : 0));
    twin->mBurning = mBurning;
  }
  if (flag(active)) {
    s->Write(static_cast<unsigned char>(mActive ? 1 : 0));
    twin->mActive = mActive;
  }
  if (flag(smut)) {
    s->Write(mSmutIntensity);
    twin->mSmutIntensity = mSmutIntensity;
  }
  // The name goes in the sending mode only, where the reader's dictionary
  // follows the writer's.
  if (flag(material && mode == 1)) {
    StreamStringDictionary::GetInstance()->Write(*s, mMaterial != nullptr ? mMaterial->mName : BLString(""));
    // In other modes a 0 byte was written and the twin keeps its old material, so the difference
    // is still there for the next call in mode 1.
    twin->mMaterialName = mMaterialName;
    twin->mMaterial = mMaterial;
  }
  return result;
}

void EFireObject::ReadNetUpdate(MemoryArchive* s) {
  if (s == nullptr) return;
  // The actor part can change mBurning as well, so the old value is kept to notice a fire that has
  // just started.
  const bool wasBurning = mBurning;
  EActor::ReadNetUpdate(s);
  if (!wasBurning && mBurning) Register();
  const auto present = [s]() {
    unsigned char flag = 0;
    // A failed read counts as "not present", so a record that ends early leaves the remaining
    // fields as they are.
    return s->Read(flag) != 0 && flag == 1;
  };
  const auto finite = [this](float value, const char* field) {
    if (std::isfinite(value)) return true;
    LogPrintf("?Fire object %d: the change record's %s is no number; the rest of the record is dropped", mID, field);
    return false;
  };
  float value = 0.0f;
  unsigned char byte = 0;
  if (present()) {
    // Fields are applied one by one. Returning here keeps those already taken and skips the rest,
    // whose place in the stream can no longer be relied on.
    if (s->Read(value) == 0 || !finite(value, "temperature")) return;
    mTemperature = value;
  }
  if (present()) {
    if (s->Read(value) == 0 || !finite(value, "energy")) return;
    mEnergy = value;
  }
  if (present()) {
    if (s->Read(byte) == 0) return;
    mBurning = byte != 0;
    // May be the second call for the same record; Register does nothing for a fire already in the
    // list.
    if (mBurning) Register();
  }
  if (present()) {
    if (s->Read(byte) == 0) return;
    const bool wasActive = mActive;
    mActive = byte != 0;
    NoteDisplayChange();
    // Only the change from active to inactive fades the groups. A repeated 0 does nothing, and a 1
    // starts no effects here.
    if (wasActive && !mActive) {
      FadeSmall();
      FadeLarge();
    }
  }
  if (present()) {
    if (s->Read(value) == 0 || !finite(value, "soot intensity")) return;
    // The twin takes the received value too, so a later WriteNetUpdate does not measure the soot
    // against an outdated one.
    if (mStateTwin != nullptr) static_cast<EFireObject*>(mStateTwin)->mSmutIntensity = value;
    SetSmutIntensity(value);
  }
  if (present()) {
    BLString name;
    if (!StreamStringDictionary::GetInstance()->Read(*s, name)) return;
    // An unknown name ends in "Standard" through RefreshMaterial, while the received name stays
    // stored.
    SetMaterial(name);
  }
}
