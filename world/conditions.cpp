/*
 * Compares mission counters and trigger flags with fixed values, and keeps the conditions in two
 * lists that own them, positives and negatives. One query asks whether all positives hold, the
 * other whether a single negative does, and both stop at the first condition that settles the
 * answer. The lists are stored in two forms: a versioned map file, whose records carry their
 * polarity, and a save stream with one counted run for each list, negatives first. Writer and
 * reader of a form must keep the same field order.
 */
#include "world/conditions.h"

#include <new>

#include "baselib/console/console.h"
#include "baselib/filesystem/blfile.h"
#include "baselib/streams/archive.h"
#include "world/blockreader.h"
#include "world/escene.h"
#include "world/etrigger.h"
#include "world/scenelink.h"

// ---------------------------------------------------------------- MapCondition

bool MapCondition::Holds(int32_t operation, int32_t v, int32_t c) {
  switch (operation) {
    case kAlways: return true;
    case kEqual: return v == c;
    case kNotEqual: return v != c;
    case kLess: return v < c;
    case kGreater: return v > c;
    default: return false;
  }
}

bool MapCondition::Evaluate() {
  const SceneLink& link = GetSceneLink();
  if (mOperation == kAlways || !link.HasGame() || mTarget.IsEmpty()) {
    mUnfulfilled = false;
    return false;
  }
  int32_t v = 0;
  if (mSourceType == kCounter) {
    int counter = 0;
    // When the counter cannot be had, the condition does not hold and mUnfulfilled keeps the value
    // of the last full evaluation. The same goes for a missing trigger and an unknown source type.
    if (link.missionCounterValue == nullptr || !link.missionCounterValue(mTarget.ToNarrow().Text(), &counter))
      return false;
    v = counter;
  } else if (mSourceType == kTrigger) {
    bool found = false;
    if (gScene != nullptr)
      for (auto* n = gScene->mTriggers.First(); n != nullptr; n = gScene->mTriggers.Next(n))
        if (n->value != nullptr && n->value->GetWideName() == mTarget) {
          found = true;
          // The flag becomes 1 or 0 so that it can be compared like a counter: kEqual with a
          // compare value of 1 holds while the flag is set.
          v = n->value->mReserved ? 1 : 0;
        }
    if (!found) return false;
  } else {
    return false;
  }
  const bool holds = Holds(mOperation, v, mCompareValue);
  mUnfulfilled = !holds;
  return holds;
}

bool MapCondition::WriteMap(BLFile* file) const {
  FileBlockWriter out(file);
  out.UInt(kMapVersion);
  out.Narrow(mConditionName);
  out.Int(mOperation);
  out.Wide(mTarget);
  out.Int(mSourceType);
  out.Int(mCompareValue);
  out.Int(mPositive);
  out.Narrow(mObjectiveID);
  out.Byte(mIsObjective ? 1 : 0);
  return out.Ok();
}

bool MapCondition::ReadMap(BLFile* file) {
  FileBlockReader in(file, "Conditions");
  uint32_t version = 0;
  if (!in.UInt(version, "a condition's version")) return false;
  if (version > kMapVersion) return in.Fail("condition version %u is newer than %u", version, kMapVersion);
  // The version decides which fields are present. A record of version 257 has no name, a narrow
  // target, a polarity and no objective fields; reading a field that is not there would shift all
  // that follow.
  if (version >= 258 && !in.Narrow(mConditionName, "a condition's name")) return false;
  if (!in.Int(mOperation, "a condition's operation")) return false;
  if (version >= 260) {
    if (!in.Wide(mTarget, "a condition's target")) return false;
  } else {
    // A narrow target is widened here, so that Evaluate compares trigger names in one form only.
    BLString target;
    if (!in.Narrow(target, "a condition's target")) return false;
    mTarget = target.ToWide();
  }
  if (!in.Int(mSourceType, "a condition's source") || !in.Int(mCompareValue, "a condition's value")) return false;
  // Records below version 257 store no polarity and count as positive.
  mPositive = 1;
  if (version >= 257 && !in.Int(mPositive, "a condition's polarity")) return false;
  if (version >= 259) {
    uint8_t objective = 0;
    if (!in.Narrow(mObjectiveID, "a condition's objective id") || !in.Byte(objective, "a condition's objective flag"))
      return false;
    mIsObjective = objective != 0;
  }
  return true;
}

bool MapCondition::SerializeTo(Archive& a) const {
  a.Write(mConditionName);
  a.Write(static_cast<int>(mOperation));
  a.Write(mTarget);
  a.Write(static_cast<int>(mSourceType));
  a.Write(static_cast<int>(mCompareValue));
  a.Write(static_cast<int>(mPositive));
  a.Write(mObjectiveID);
  // The save stream carries this evaluation state, which the map file leaves out.
  a.Write(mUnfulfilled);
  a.Write(mIsObjective);
  return true;
}

bool MapCondition::SerializeFrom(Archive& a) {
  ArchiveBlockReader in(a, "Conditions");
  // The chain stops at the first failed read, and its order has to match SerializeTo, since the
  // stream holds no version by which to tell the fields apart.
  return in.Narrow(mConditionName, "a condition's name") && in.Int(mOperation, "a condition's operation") &&
         in.Wide(mTarget, "a condition's target") && in.Int(mSourceType, "a condition's source") &&
         in.Int(mCompareValue, "a condition's value") && in.Int(mPositive, "a condition's polarity") &&
         in.Narrow(mObjectiveID, "a condition's objective id") && in.Bool(mUnfulfilled, "a condition's state") &&
         in.Bool(mIsObjective, "a condition's objective flag");
}

// ---------------------------------------------------------------- Conditions

Conditions::Conditions() = default;

Conditions::~Conditions() { Clear(); }

MapCondition* Conditions::AddPositive() {
  MapCondition* condition = new (std::nothrow) MapCondition();
  if (condition == nullptr) return nullptr;
  // Remove chooses the list by this value, so it must agree with the list the condition is
  // appended to.
  condition->mPositive = 1;
  mPositives.Append(condition);
  return condition;
}

MapCondition* Conditions::AddNegative() {
  MapCondition* condition = new (std::nothrow) MapCondition();
  if (condition == nullptr) return nullptr;
  condition->mPositive = 0;
  mNegatives.Append(condition);
  return condition;
}

void Conditions::Remove(MapCondition* condition) {
  if (condition == nullptr) return;
  list<MapCondition*>* from = condition->mPositive == 1 ? &mPositives : condition->mPositive == 0 ? &mNegatives : nullptr;
  if (from == nullptr) return;
  // The condition is deleted only if the list holds it. Its polarity has been read by then, so the
  // pointer must refer to a living condition.
  if (auto* node = from->Find(condition)) {
    from->RemoveAt(node);
    delete condition;
  }
}

void Conditions::Clear() {
  // The lists hold plain pointers, so the conditions are deleted before the lists are emptied.
  for (auto* n = mPositives.GetHead(); n != nullptr; n = n->next) delete n->value;
  for (auto* n = mNegatives.GetHead(); n != nullptr; n = n->next) delete n->value;
  mPositives.Clear();
  mNegatives.Clear();
}

bool Conditions::AllPositivesHold() {
  // With no positives the answer is true. The conditions after the first failing one are not
  // evaluated and keep their earlier mUnfulfilled.
  for (auto* n = mPositives.GetHead(); n != nullptr; n = n->next)
    if (!n->value->Evaluate()) {
      mPositiveResult = false;
      return false;
    }
  return true;
}

bool Conditions::AnyNegativeHolds() {
  // With no negatives the answer is false. The walk ends at the first one that holds.
  for (auto* n = mNegatives.GetHead(); n != nullptr; n = n->next)
    if (n->value->Evaluate()) {
      mNegativeResult = true;
      return true;
    }
  return false;
}

bool Conditions::WriteMap(BLFile* file) const {
  if (file == nullptr) return false;
  FileBlockWriter out(file);
  out.UInt(kMapVersion);
  // One count covers both lists, because ReadMap sorts the records by the polarity stored in each.
  out.UInt(static_cast<uint32_t>(GetCount()));
  if (!out.Ok()) return false;
  for (auto* n = mNegatives.GetHead(); n != nullptr; n = n->next)
    if (!n->value->WriteMap(file)) return false;
  for (auto* n = mPositives.GetHead(); n != nullptr; n = n->next)
    if (!n->value->WriteMap(file)) return false;
  return true;
}

bool Conditions::ReadMap(BLFile* file) {
  if (file == nullptr) return false;
  // Reading replaces the present conditions. After a failure part way, the records already read
  // stay in the lists.
  Clear();
  FileBlockReader in(file, "Conditions");
  uint32_t version = 0;
  if (!in.UInt(version, "the version")) return false;
  if (version > kMapVersion) return in.Fail("version %u is newer than %u", version, kMapVersion);
  int32_t count = 0;
  // A record holds at least its version and four values.
  if (!in.Count(count, static_cast<int32_t>(kMaxConditions), 20, "records")) return false;
  for (int32_t i = 0; i < count; ++i) {
    MapCondition* condition = new (std::nothrow) MapCondition();
    if (condition == nullptr) return false;
    if (!condition->ReadMap(file)) {
      // The condition is not yet in a list, so nothing else would free it.
      delete condition;
      return false;
    }
    (condition->mPositive == 1 ? mPositives : mNegatives).Append(condition);
  }
  // The editor's conditions dialog lists the records read.
  const SceneLink& link = GetSceneLink();
  if (link.InEditor() && link.editorConditionsRead != nullptr) link.editorConditionsRead();
  return true;
}

bool Conditions::SerializeTo(Archive& a) const {
  a.WriteUInt(static_cast<unsigned int>(mNegatives.GetCount()));
  for (auto* n = mNegatives.GetHead(); n != nullptr; n = n->next)
    if (!n->value->SerializeTo(a)) return false;
  a.WriteUInt(static_cast<unsigned int>(mPositives.GetCount()));
  for (auto* n = mPositives.GetHead(); n != nullptr; n = n->next)
    if (!n->value->SerializeTo(a)) return false;
  a.Write(mPositiveResult);
  a.Write(mNegativeResult);
  return true;
}

bool Conditions::SerializeFrom(Archive& a) {
  ArchiveBlockReader in(a, "Conditions");
  // The order is that of SerializeTo. Unlike ReadMap, this adds to what the lists already hold, so
  // a caller who wants only the stream's conditions clears them first.
  for (list<MapCondition*>* target : {&mNegatives, &mPositives}) {
    uint32_t count = 0;
    // A condition in the stream takes at least eight of its values.
    if (!in.Count(count, kMaxConditions, 26, "conditions")) return false;
    for (uint32_t i = 0; i < count; ++i) {
      MapCondition* condition = new (std::nothrow) MapCondition();
      if (condition == nullptr) return false;
      if (!condition->SerializeFrom(a)) {
        delete condition;
        return false;
      }
      target->Append(condition);
    }
  }
  // Both results follow the two runs, so they can be read only after each condition has been read
  // whole.
  return in.Bool(mPositiveResult, "the positives' result") && in.Bool(mNegativeResult, "the negatives' result");
}
