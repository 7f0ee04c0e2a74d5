/*
 * Records chosen objects of the scene into two archives and plays them back. The state archive
 * holds the object count, a snapshot of each object and then, for each step, its number and one
 * pose record per object; the action archive holds each step's actions, closed by "endstep". Pose
 * records carry no lookup here: the order of mObjects decides which record goes to which object.
 * Objects are picked with AddObjects before BeginRecording, while StartPlayback takes them from
 * the snapshots, and Step then advances whichever mode is on. The two modes exclude each other.
 */
#include "Game/gamerecorder.h"

#include <algorithm>

#include "Game/game.h"
#include "baselib/console/console.h"
#include "baselib/filesystem/blfile.h"
#include "baselib/streams/archive.h"
#include "baselib/strings/textutil.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/blockreader.h"
#include "world/efireobject.h"
#include "world/egenericobject.h"
#include "world/escene.h"

namespace {

// The own fire of a vehicle or person, null for none.
EFireObject* OwnFire(EGenericObject* object) {
  if (object->mType == ACTOR_VEHICLE) return static_cast<EVehicle*>(object)->GetFireObject();
  if (object->mType == ACTOR_PERSON) return static_cast<EPerson*>(object)->GetFireObject();
  return nullptr;
}

// An actor read from a snapshot, filed only once every snapshot was read.
struct ReadActor {
  // Owned by ReadSnapshots until the scene takes it; deleted there if the reading or the insertion
  // fails.
  EActor* actor = nullptr;
  // True for the recorded objects themselves, false for their fires, which enter the world but get
  // no pose records.
  bool recorded = false;
};

}  // namespace

GameRecorder::GameRecorder() = default;

// Detaches the objects from the action archive before that archive is destroyed.
GameRecorder::~GameRecorder() { StopRecording(); }

// A base without a colon is put under "save:", so "run1" with ".rec" becomes "save:run1.rec",
// while a base that names its own root keeps it. Only the part behind the first colon is tested as
// a plain name. On refusal the output string is left as it was.
bool GameRecorder::FileName(const BLString& base, const char* extension, BLString& file) {
  BLString name = base;
  if (name.Find(':') < 0) name = BLString("save:") + name;
  const int colon = name.Find(':');
  const BLString path = name.Mid(colon + 1, name.Length() - colon - 1);
  if (base.IsEmpty() || !VI3::Game::IsPlainMissionName(path)) {
    LogPrintf("?The recording \"%s\" leaves its folder", base.Text());
    return false;
  }
  file = name + extension;
  return true;
}

bool GameRecorder::OpenWrite(Archive& archive, const BLString& file) {
  std::vector<uint8_t> header(kHeaderSize, 0);
  // The header is a 1 followed by zeros; OpenRead accepts only this size and these first four
  // bytes, so both must change together.
  header[0] = 1;
  return archive.OpenWrite(file.Text(), header.data(), kHeaderSize, BLFM_WRITE);
}

bool GameRecorder::OpenRead(Archive& archive, const BLString& file) {
  uint8_t* header = nullptr;
  int size = 0;
  if (!archive.OpenRead(file.Text(), &header, &size, BLFM_READ, true)) return false;
  const bool fits = size == kHeaderSize && header != nullptr && header[0] == 1 && header[1] == 0 && header[2] == 0 &&
                    header[3] == 0;
  // The buffer belongs to the caller after OpenRead; it is freed only after the test above has
  // read it.
  delete[] header;
  if (!fits) LogPrintf("?%s is no recording (a header of %d bytes)", file.Text(), size);
  return fits;
}

int GameRecorder::AddObjects(const BLWString& name) {
  if (gScene == nullptr) return 0;
  int added = 0;
  for (auto* n = gScene->mActors.First(); n != nullptr; n = gScene->mActors.Next(n)) {
    EActor* actor = n->value;
    if (!IsModelActorType(actor->mType) || BLWStrICmp(actor->GetWideName().Text(), name.Text()) != 0) continue;
    // The id is kept rather than the pointer, so that an object which has left the world is found
    // missing instead of being reached through a dead pointer. All actors sharing the name are
    // added.
    mObjects.push_back(actor->mID);
    mResolvedValid = false;
    ++added;
  }
  return added;
}

// Writes id, type, the fire children, the own fire for vehicles and persons, and the object's own
// data last. ReadSnapshots reads in exactly this order, so a change here needs the same change
// there.
bool GameRecorder::WriteSnapshot(int32_t id) {
  EActor* actor = gScene != nullptr ? gScene->GetActor(id) : nullptr;
  if (actor == nullptr || !IsModelActorType(actor->mType)) return false;
  EGenericObject* object = static_cast<EGenericObject*>(actor);
  Archive& a = *mState;
  a.Write(static_cast<int>(object->mID));
  a.Write(static_cast<int>(object->mType));
  a.Write(static_cast<int>(object->mFireChildren.GetCount()));
  for (int i = 0; i < object->mFireChildren.GetCount(); ++i) {
    EFireObject* fire = object->mFireChildren[i];
    a.Write(static_cast<int>(fire->mID));
    fire->SerializeTo(a);
  }
  if (object->mType == ACTOR_VEHICLE || object->mType == ACTOR_PERSON) {
    EFireObject* own = OwnFire(object);
    // An id of -1 says that there is no own fire and that no fire data follows.
    a.Write(static_cast<int>(own != nullptr ? own->mID : -1));
    if (own != nullptr) own->SerializeTo(a);
  }
  return object->SerializeTo(a) && !a.IsDamaged();
}

bool GameRecorder::BeginRecording(const BLString& base) {
  if (mObjects.empty()) return false;
  // StopRecording clears mObjects when a recording is running, so the selection is saved across
  // the call.
  std::vector<int32_t> objects = mObjects;
  StopRecording();
  mObjects = objects;
  BLString stateFile, actionFile;
  if (!FileName(base, ".rec", stateFile) || !FileName(base, ".reca", actionFile)) return false;
  mState = std::make_unique<Archive>();
  mActions = std::make_unique<Archive>();
  mPlaying = false;
  if (!OpenWrite(*mState, stateFile) || !OpenWrite(*mActions, actionFile)) {
    mRecording = false;
    return false;
  }
  mStateFile = stateFile;
  mActionFile = actionFile;
  mState->SetVersion(kStreamVersion);
  mActions->SetVersion(kStreamVersion);
  // Set before the snapshots are written, because StopRecording does nothing while it is false and
  // could not clean up after a failed snapshot.
  mRecording = true;
  mStep = 0;
  mState->Write(static_cast<int>(mObjects.size()));
  for (int32_t id : mObjects) {
    if (!WriteSnapshot(id)) {
      LogPrintf("?Recording %s: object %d cannot be written", mStateFile.Text(), id);
      StopRecording();
      return false;
    }
    // The object gets a borrowed pointer to the action archive, which StopRecording must take back
    // before the archive goes.
    static_cast<EGenericObject*>(gScene->GetActor(id))->SetRecording(true, mActions.get());
  }
  return true;
}

// Does nothing unless a recording runs, so a playback and the objects picked for a coming
// recording are left alone. The objects are detached first, since they hold a pointer to mActions.
// The picked objects are forgotten, so a further recording needs AddObjects again.
void GameRecorder::StopRecording() {
  if (!mRecording) return;
  if (mState == nullptr) {
    mRecording = false;
    return;
  }
  for (int32_t id : mObjects) {
    EActor* actor = gScene != nullptr ? gScene->GetActor(id) : nullptr;
    if (actor != nullptr && IsModelActorType(actor->mType)) static_cast<EGenericObject*>(actor)->SetRecording(false, nullptr);
  }
  mObjects.clear();
  mResolvedValid = false;
  mState.reset();
  mActions.reset();
  mRecording = false;
}

EGenericObject* GameRecorder::ObjectAt(size_t i) {
  // The pointers are looked up again when the scene, the display change count or the number of
  // objects differs, or when mResolvedValid was cleared. An object that is missing or carries no
  // model resolves to null; the index must lie below the size of mObjects.
  if (!mResolvedValid || mResolvedScene != gScene || mResolvedChanges != EActor::GetDisplayChanges() || mResolved.size() != mObjects.size()) {
    mResolved.clear();
    for (int32_t id : mObjects) {
      EActor* actor = gScene != nullptr ? gScene->GetActor(id) : nullptr;
      mResolved.push_back(actor != nullptr && IsModelActorType(actor->mType) ? static_cast<EGenericObject*>(actor) : nullptr);
    }
    mResolvedScene = gScene;
    mResolvedValid = true;
    mResolvedChanges = EActor::GetDisplayChanges();
  }
  return mResolved[i];
}

void GameRecorder::RecordStepEnd() {
  if (!mRecording || mState == nullptr) return;
  // Closes the actions written since the previous step; playback reads up to this mark.
  mActions->Write("endstep");
  mState->Write(static_cast<int>(mStep));
  for (size_t i = 0; i < mObjects.size(); ++i) {
    EGenericObject* object = ObjectAt(i);
    if (object == nullptr) {
      // The step record would lack the object: the recording ends with the steps so far.
      LogPrintf("?Recording %s stopped at step %d: object %d left the world", mStateFile.Text(), mStep, mObjects[i]);
      // Comes after the log line, which still reads mObjects.
      StopRecording();
      return;
    }
    object->WriteRecordStep(*mState);
  }
  ++mStep;
}

// Works in two phases: all snapshots are first read into actors outside the world, and only then
// exchanged for the world's objects. A damaged recording therefore fails before the world's
// objects are touched.
bool GameRecorder::ReadSnapshots() {
  Archive& a = *mState;
  ArchiveBlockReader in(a, BLString::Printf("the recording %s", mStateFile.Text()));
  uint32_t count = 0;
  if (!in.Count(count, kMaxObjects, 12, "the objects")) return false;
  std::vector<ReadActor> read;
  auto readActor = [&](int type, int32_t id, bool recorded) -> EActor* {
    // Fires and objects share one range of ids, so a fire listed with an object's id is refused
    // too; inserted later, the second would push the first out of the world.
    const bool taken = std::any_of(read.begin(), read.end(), [&](const ReadActor& r) { return r.actor->mID == id; });
    if (taken) {
      in.Fail("actor %d is listed twice", id);
      return nullptr;
    }
    EActor* actor = gScene->CreateActor(type, id, false);
    if (actor == nullptr) {
      in.Fail("actor %d has the unknown type %d", id, type);
      return nullptr;
    }
    // Listed before its data is read, so that the clean-up below also deletes an actor whose block
    // is damaged.
    read.push_back({actor, recorded});
    if (!actor->SerializeFrom(a) || a.IsDamaged()) {
      in.Fail("the block of actor %d is damaged", id);
      return nullptr;
    }
    return actor;
  };
  bool ok = true;
  for (uint32_t i = 0; i < count && ok; ++i) {
    int32_t id = 0, type = 0;
    uint32_t fires = 0;
    ok = in.Int(id, "an object's id") && in.Int(type, "an object's type");
    if (ok && !IsModelActorType(type)) ok = in.Fail("object %d has the type %d, which carries no model", id, type);
    if (ok) ok = in.Count(fires, kMaxFireChildren, 4, "the fire children");
    for (uint32_t f = 0; f < fires && ok; ++f) {
      int32_t fire = 0;
      ok = in.Int(fire, "a fire child's id") && readActor(ACTOR_FIREOBJECT, fire, false) != nullptr;
    }
    if (ok && (type == ACTOR_VEHICLE || type == ACTOR_PERSON)) {
      // -1 means no own fire, and then no fire block follows.
      int32_t fire = -1;
      ok = in.Int(fire, "the own fire's id") && (fire == -1 || readActor(ACTOR_FIREOBJECT, fire, false) != nullptr);
    }
    if (ok) ok = readActor(type, id, true) != nullptr;
  }
  if (!ok) {
    for (ReadActor& r : read) delete r.actor;
    return false;
  }
  // Every snapshot was read: the world's objects of those ids give way to them.
  gScene->ClearSelection(false);
  mObjects.clear();
  for (ReadActor& r : read) {
    // The old holder of the id has to go first to make room for the one read.
    if (EActor* old = gScene->GetActor(r.actor->mID)) gScene->RemoveActor(old);
    if (gScene->InsertActor(r.actor, r.actor->mID >= EScene::kHighIdBase) == nullptr) {
      delete r.actor;
      continue;
    }
    gScene->RegisterLoadedActor(r.actor);
    // Kept in the order of the snapshots, as the pose records of each step follow the same order.
    if (r.recorded) mObjects.push_back(r.actor->mID);
  }
  // The ids can be the same as before while the actors behind them are new, so the cached pointers
  // no longer hold.
  mResolvedValid = false;
  // The snapshots' fires stand in the world now: their owners take them over.
  for (int32_t id : mObjects)
    if (EActor* actor = gScene->GetActor(id); actor != nullptr && IsModelActorType(actor->mType))
      static_cast<EGenericObject*>(actor)->RelinkFireChildren();
  return true;
}

bool GameRecorder::StartPlayback(const BLString& base) {
  StopRecording();
  if (gScene == nullptr) return false;
  gScene->ClearSelection(false);
  BLString stateFile, actionFile;
  if (!FileName(base, ".rec", stateFile) || !FileName(base, ".reca", actionFile)) return false;
  mState = std::make_unique<Archive>();
  mActions = std::make_unique<Archive>();
  // Both archives are needed; if either cannot be opened, both are dropped and nothing is played.
  if (!OpenRead(*mState, stateFile) || !OpenRead(*mActions, actionFile)) {
    mState.reset();
    mActions.reset();
    mPlaying = false;
    return false;
  }
  mStateFile = stateFile;
  mActionFile = actionFile;
  mState->SetVersion(kStreamVersion);
  mActions->SetVersion(kStreamVersion);
  mObjects.clear();
  mStep = 0;
  if (!ReadSnapshots()) {
    LogPrintf("?Playback of %s refused: its snapshots cannot be read", mStateFile.Text());
    mState.reset();
    mActions.reset();
    mPlaying = false;
    return false;
  }
  // Set only once the snapshots stand in the world, so ReplayStep never runs on a half-opened
  // recording.
  mPlaying = true;
  if (gGame != nullptr) gGame->SetFireCursor(-1);
  return true;
}

// Ends playback after a fault; the file named is the archive in which it showed. The replayed
// objects stay in the world.
void GameRecorder::StopPlayback(const char* file, const char* reason) {
  LogPrintf("?Playback of %s stopped at step %d: %s", file, mStep, reason);
  mPlaying = false;
  mState.reset();
  mActions.reset();
}

void GameRecorder::ReplayStep() {
  if (mRecording || mState == nullptr || !mPlaying) return;
  // Tested only between steps, where no bytes left means the regular end of the recording, so no
  // fault is logged.
  if (mState->GetBytesLeft() <= 0) {
    mPlaying = false;
    mState.reset();
    mActions.reset();
    return;
  }
  // The recording is read ahead into memory: each record is checked straight from there and
  // applied when whole and sound. The first record that is not (and every one after it) goes
  // through the archive's own reads, which report the fault.
  size_t i = 0;
  int ahead = 0;
  const uint8_t* bytes = mState->GetBytesAhead(ahead);
  if (bytes != nullptr && ahead >= 4) {
    // The step number is stored with its lowest byte first: the bytes 2, 1, 0, 0 give 2 + 256 =
    // 258.
    mStep = static_cast<int32_t>(static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
                                 (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24));
    // Setting a pose files no actor anew: the objects resolved for the first hold for all.
    if (!mObjects.empty()) ObjectAt(0);
    // Counts the bytes used so far, starting behind the step number.
    int taken = 4;
    const size_t count = mObjects.size();
    for (; i < count; ++i) {
      EGenericObject* object = mResolved[i];
      if (object == nullptr) break;
      const int used = object->PlayRecordStep(bytes + taken, ahead - taken);
      // Zero means the record could not be applied from memory; it is not counted as taken, so the
      // archive read below meets it again.
      if (used == 0) break;
      taken += used;
    }
    // Moves the archive past exactly what was applied. If the second of three records fails, it
    // stands at that record and i is 1, which is where the loop below goes on.
    mState->Advance(taken);
  } else {
    int32_t step = 0;
    if (mState->Read(step) == 0 || mState->IsDamaged())
      return StopPlayback(mStateFile.Text(), "the step number is cut off");
    mStep = step;
  }
  // Continues with the i left by the fast path, and does nothing when that path applied all
  // records.
  for (; i < mObjects.size(); ++i) {
    EGenericObject* object = ObjectAt(i);
    if (object == nullptr) return StopPlayback(mStateFile.Text(), "a recorded object left the world");
    if (!object->ReadRecordStep(*mState)) return StopPlayback(mStateFile.Text(), "a pose record is damaged");
  }
  // Runs the step's actions after its poses are set, until "endstep"; a step without actions holds
  // just that mark. Another word means the two archives can no longer be matched, so playback
  // stops.
  for (;;) {
    BLString text;
    if (mActions->Read(text) == 0 || mActions->IsDamaged())
      return StopPlayback(mActionFile.Text(), "the step's actions are cut off");
    if (text != "action") {
      if (text != "endstep") return StopPlayback(mActionFile.Text(), "an unknown record");
      return;
    }
    if (ReplayActionRecord(*mActions) == nullptr) return StopPlayback(mActionFile.Text(), "an action record is damaged");
  }
}

// Call once per simulation step: each call writes or consumes one step record, and does nothing
// when neither mode is on.
void GameRecorder::Step() {
  if (mRecording)
    RecordStepEnd();
  else if (mPlaying)
    ReplayStep();
}
