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

// A vehicle's own settings in the clipboard.
struct ClipboardVehicle {
  bool parking = false;
  bool smoking = false;  // ignores damage while set
  float energy = 0.0f;
  BLWString standardPath;
  BLWString secondPath;
  float shotResistance = 0.0f;
};

// A person's role settings: the role number, the fleeing flag every role has, and the values of
// the role's own class as its map block keeps them.
struct ClipboardRole {
  int role = 0;
  bool fleeing = false;
  int32_t behaviour = 0;  // civilian, squad, gangster, animal
  float warningRange = 0.0f, shootRange = 0.0f, spreadAngle = 0.0f, shootPower = 0.0f;  // gangster
  int32_t shootFrequency = 0;
  float sightAngle = 0.0f, civilsFleeRange = 0.0f;
};

// A person's own settings in the clipboard.
struct ClipboardPerson {
  float life = 0.0f;
  float health = 0.0f;
  int32_t state = 0;
  int32_t injuryReason = 0;
  bool contamination[3] = {false, false, false};  // atomic, chemical, biological
  float injuredLifeDrain = 0.0f;
  float contaminationDamage = 0.0f;
  float medicalLifeGain = 0.0f;
  bool bloodPuddle = false;
  int32_t equipment = 0;
  BLWString standardPath;
  BLWString escapePath;
  ClipboardRole role;
};

struct ClipboardEntry {
  VisVector_cl position;
  float height = 0.0f;
  VisMatrix3x3_cl rotation;
  Prototype* prototype = nullptr;
  int placement = 0;
  std::vector<std::pair<int32_t, bool>> lights;    // light id, on
  std::vector<std::pair<int32_t, bool>> children;  // child id, enabled
  std::vector<BLString> commands;
  BLString animation;
  bool physicsEnabled = false;
  bool commandable = false;
  int32_t flags = 0;
  int modelVariant = 1;
  bool burning = false;
  bool startFrozen = true;
  bool waitingPointCreation = false;
  int actorType = 0;
  BLWString name;
  // By actor type: a vehicle's or a person's own settings.
  bool hasVehicle = false;
  ClipboardVehicle vehicle;
  bool hasPerson = false;
  ClipboardPerson person;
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
  // The entry's settings onto a new object of its prototype, placed at the position.
  static void Apply(const ClipboardEntry& entry, EGenericObject& object, const VisVector_cl& position);

 private:
  std::vector<ClipboardEntry> mEntries;
};
