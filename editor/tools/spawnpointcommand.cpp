/*
 * Carries out undo and redo for spawn point edits by flipping between two states. The constructor
 * copies the point's values, so a change has to be recorded before it is made. Each toggle
 * reverses what the last one did and refreshes the spawn point tool if there is one.
 */
#include "editor/tools/spawnpointcommand.h"

#include <utility>

#include "baselib/strings/blstring.h"
#include "editor/editor.h"
#include "editor/tools/spawnpointeditor.h"
#include "world/escene.h"

namespace {

SpawnPointEditor* SpawnTool() { return gEditor != nullptr ? gEditor->GetSpawnPointEditor() : nullptr; }

std::vector<SpawnEntry> EntriesOf(const ESpawnPoint& point) {
  std::vector<SpawnEntry> entries;
  for (int i = 0; i < point.Entries().GetCount(); ++i) entries.push_back(point.Entries()[i]);
  return entries;
}

}  // namespace

SpawnPointCommand::SpawnPointCommand(const char* name, ESpawnPoint* point, int kind)
    : UndoCommand(BLString(name)),
      mKind(kind),
      mPoint(point),
      mOwned(kind == kDeleted),
      mType(point->mSpawnType),
      mInterval(point->mInterval),
      mVariation(point->mIntervalVariation),
      mEnabled(point->IsEnabled()),
      mOnPath(point->mSpawnOnPath),
      mStandardPath(point->mStandardPathId),
      mEscapePath(point->mEscapePathId),
      mPosition(point->mPosition),
      mRadius(point->mRadius),
      mSpeed(point->mSpeed),
      mBehaviour(point->mCivilianBehaviour),
      mEntries(EntriesOf(*point)) {}

SpawnPointCommand::~SpawnPointCommand() {
  // mOwned is set only while the command keeps the point out of the scene.
  if (mOwned) delete mPoint;
}

void SpawnPointCommand::Exchange() {
  ESpawnPoint& p = *mPoint;
  std::swap(mType, p.mSpawnType);
  std::swap(mInterval, p.mInterval);
  std::swap(mVariation, p.mIntervalVariation);
  std::swap(mOnPath, p.mSpawnOnPath);
  std::swap(mStandardPath, p.mStandardPathId);
  std::swap(mEscapePath, p.mEscapePathId);
  std::swap(mPosition, p.mPosition);
  std::swap(mRadius, p.mRadius);
  std::swap(mSpeed, p.mSpeed);
  std::swap(mBehaviour, p.mCivilianBehaviour);
  const bool enabled = p.IsEnabled();
  p.SetEnabled(mEnabled);
  mEnabled = enabled;
  // The point's own entries are copied before the clear, so they can become the snapshot for the
  // next toggle.
  std::vector<SpawnEntry> entries = EntriesOf(p);
  p.ClearEntries();
  for (const SpawnEntry& e : mEntries) p.AddEntry(e.prototype, e.weight);
  mEntries = std::move(entries);
}

bool SpawnPointCommand::Toggle() {
  if (mPoint == nullptr || gScene == nullptr) return true;
  SpawnPointEditor* tool = SpawnTool();
  switch (mKind) {
    case kCreated:
      gScene->RemoveActor(mPoint);
      if (tool != nullptr) {
        // Deselecting comes first, because RebuildList selects the tool's current point again.
        if (tool->GetCurrent() == mPoint) tool->Select(nullptr);
        tool->RebuildList();
      }
      mKind = kDeleted;
      mOwned = true;
      return true;
    case kDeleted:
      gScene->AddActor(mPoint, false);
      if (tool != nullptr) {
        tool->RebuildList();
        // Select looks up the point's row, so the list has to be rebuilt before.
        tool->Select(mPoint);
      }
      mKind = kCreated;
      mOwned = false;
      return true;
    default:
      Exchange();
      // Selecting again reloads the dialog with the exchanged values.
      if (tool != nullptr) tool->Select(mPoint);
      return true;
  }
}
