#pragma once
// Clipboard: the editor's copies of the objects selected in the scene mode. Copy stores one
// description per selected object; Paste makes new objects of them around the floor point under
// the screen centre, selects them and records the paste as one group "Paste Objects". Entries
// hold prototypes: a modification switch clears the clipboard first.
#include <cstdint>
#include <utility>
#include <vector>

#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"
#include "engine/math/vismatrix3x3.h"
#include "engine/math/visvector.h"

class EGenericObject;
class Prototype;

struct ClipboardEntry {
  VisVector_cl position;
  float height = 0.0f;
  VisMatrix3x3_cl rotation;
  Prototype* prototype = nullptr;
  int placement = 0;
  std::vector<std::pair<int32_t, bool>> lights;    // light id, on
  std::vector<std::pair<int32_t, bool>> children;  // child id, enabled
  BLString animation;
  int32_t flags = 0;
  int modelVariant = 1;
  int actorType = 0;
  BLWString name;
};

class Clipboard {
 public:
  Clipboard() = default;
  Clipboard(const Clipboard&) = delete;
  Clipboard& operator=(const Clipboard&) = delete;

  void Copy();
  // The number of objects made.
  int Paste();
  void Clear() { mEntries.clear(); }
  const std::vector<ClipboardEntry>& GetEntries() const { return mEntries; }

  static ClipboardEntry Describe(EGenericObject& object);

 private:
  std::vector<ClipboardEntry> mEntries;
};
