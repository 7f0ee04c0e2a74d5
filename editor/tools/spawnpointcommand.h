#pragma once
// SpawnPointCommand: a spawn point created (kind 0), changed (1) or deleted (2) in the editor.
// Undo and redo are one toggle: a creation takes the point out of the scene and owns it, a
// deletion brings it back under its id, a change exchanges every parameter with the snapshot
// taken when the command was made.
#include <cstdint>
#include <vector>

#include "engine/math/visvector.h"
#include "world/espawnpoint.h"
#include "world/undocommand.h"

class SpawnPointCommand : public UndoCommand {
 public:
  enum Kind { kCreated = 0, kChanged = 1, kDeleted = 2 };

  SpawnPointCommand(const char* name, ESpawnPoint* point, int kind);
  ~SpawnPointCommand() override;

  bool Undo() override { return Toggle(); }
  bool Redo() override { return Toggle(); }
  int GetSize() const override { return 308; }
  int GetKind() const { return mKind; }
  bool OwnsSpawnPoint() const { return mOwned; }
  ESpawnPoint* GetSpawnPoint() const { return mPoint; }

 private:
  bool Toggle();
  void Exchange();

  int mKind;
  ESpawnPoint* mPoint;
  bool mOwned;
  // The snapshot.
  int32_t mType;
  float mInterval, mVariation;
  bool mEnabled, mOnPath;
  int32_t mStandardPath, mEscapePath;
  VisVector_cl mPosition;
  float mRadius, mSpeed;
  int32_t mBehaviour;
  std::vector<SpawnEntry> mEntries;
};
