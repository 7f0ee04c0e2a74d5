#pragma once
// The element lists of the editor's map-object tools: every map element read
// while the editor runs joins its tool's list as a row with its name and
// stays there until it leaves the scene. The waiting-point tool also makes
// the point it takes its current one.
#include <vector>

#include "baselib/strings/blstring.h"

class EActor;

class EditorToolList {
 public:
  struct Row {
    BLString name;
    EActor* element;
  };
  // The new row's index.
  int Add(EActor* element);
  void Remove(EActor* element);
  const std::vector<Row>& GetRows() const { return mRows; }
  // Forgets every row and the current element.
  void Clear() {
    mRows.clear();
    mCurrent = nullptr;
  }
  EActor* GetCurrent() const { return mCurrent; }
  void SetCurrent(EActor* element) { mCurrent = element; }

 private:
  std::vector<Row> mRows;
  EActor* mCurrent = nullptr;
};

class EditorToolLists {
 public:
  // The tool list of an actor type (null for a kind without a tool list).
  EditorToolList* ListOf(int actorType);
  // Files the element in its kind's list.
  void Add(EActor* element);
  // Takes it out of every list.
  void Remove(EActor* element);
  // Every list empty (before a map replaces the world).
  void Clear();

 private:
  EditorToolList mDetailPolygons, mLiquids, mStoppingPoints, mTriggers, mVirtualObjects, mWaitingPoints, mDecals;
  EditorToolList mFireObjects;
};
