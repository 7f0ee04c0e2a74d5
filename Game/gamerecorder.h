#pragma once
// Recording and playback of chosen objects: the state file (".rec": a snapshot of each object,
// then one pose record per object and fixed step) and the action file (".reca": per step the
// action records pushed onto the objects, ended by "endstep"). Playback recreates the objects
// from the snapshots and replays poses and actions step by step. The objects are kept by id:
// an object that leaves the world ends the recording or playback with a line.
#include <cstdint>
#include <memory>
#include <vector>

#include "baselib/strings/blstring.h"

class Archive;
class EGenericObject;
class EScene;

class GameRecorder {
 public:
  static constexpr int kHeaderSize = 9756;
  static constexpr int kStreamVersion = 280;
  // Most objects and fire children a state file lists per object.
  static constexpr uint32_t kMaxObjects = 4096;
  static constexpr uint32_t kMaxFireChildren = 1024;

  GameRecorder();
  ~GameRecorder();
  GameRecorder(const GameRecorder&) = delete;
  GameRecorder& operator=(const GameRecorder&) = delete;

  // Appends every actor of the world of that name (ids in order, any case); the count added.
  int AddObjects(const BLWString& name);
  bool BeginRecording(const BLString& base);
  void StopRecording();
  void RecordStepEnd();
  bool StartPlayback(const BLString& base);
  void ReplayStep();
  // The fixed step's turn: the step's end while recording, else a replayed step.
  void Step();

  bool IsRecording() const { return mRecording; }
  bool IsPlaying() const { return mPlaying; }
  int GetRecordedStep() const { return mStep; }
  const std::vector<int32_t>& GetObjects() const { return mObjects; }

  // The file name of a base name: in the save folder unless a device is named; false (with a
  // line) for a name that leaves its folder.
  static bool FileName(const BLString& base, const char* extension, BLString& file);

 private:
  bool OpenWrite(Archive& archive, const BLString& file);
  bool OpenRead(Archive& archive, const BLString& file);
  bool WriteSnapshot(int32_t id);
  bool ReadSnapshots();
  // Playback ends at its first fault with a line naming the file and the step.
  void StopPlayback(const char* file, const char* reason);
  // The recorded object at index i, null when it left the world. The ids' objects are looked up
  // again only after the scene filed, unfiled or deleted an actor.
  EGenericObject* ObjectAt(size_t i);

  std::vector<int32_t> mObjects;
  std::vector<EGenericObject*> mResolved;
  const EScene* mResolvedScene = nullptr;
  bool mResolvedValid = false;
  uint32_t mResolvedChanges = 0;
  std::unique_ptr<Archive> mState;
  std::unique_ptr<Archive> mActions;
  bool mRecording = false;
  bool mPlaying = false;
  int32_t mStep = 0;
  BLString mStateFile;
  BLString mActionFile;
};
