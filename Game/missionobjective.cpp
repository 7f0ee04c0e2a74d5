/*
 * Keeps a mission's objectives by name, each with its text, its state and the names of two
 * comments to play. The list owns the objectives: removing, clearing or destroying it deletes
 * them, so pointers it hands out last no longer than the entry. Saving writes a count, then each
 * objective's name followed by its own record, and loading reads the same order back.
 */
#include "Game/missionobjective.h"

#include <memory>

#include "Game/ecommentplayer.h"
#include "app/stringsmetalist.h"
#include "baselib/streams/archive.h"
#include "world/blockreader.h"

namespace {

BLWString LocalisedText(const BLString& id) {
  StringsMetaList* strings = StringsMetaList::IsDestroyed() ? nullptr : StringsMetaList::GetInstance();
  return strings != nullptr ? strings->GetString(id.Text()) : id.ToWide();
}

void QueueComment(const BLString& name) {
  if (name.IsEmpty()) return;
  if (ECommentPlayer* player = ECommentPlayer::GetInstance()) player->PlayComment(name.ToWide());
}

}  // namespace

// The localised text goes in as an argument to "%s", so percent signs in it are not taken as
// conversions.
MissionObjective::MissionObjective(const BLString& name)
    : mName(name),
      mText(BLWString::Printf(u"%s", LocalisedText(name).c_str())),
      mOpenComment(""),
      mAccomplishedComment("") {}

// Queues the matching comment on every call, even when the state does not change; an empty comment
// name queues nothing.
void MissionObjective::SetAccomplished(bool accomplished) {
  mAccomplished = accomplished;
  QueueComment(accomplished ? mAccomplishedComment : mOpenComment);
}

bool MissionObjective::SerializeTo(Archive& archive) const {
  return archive.Write(mAccomplished) > 0 && archive.Write(mName) > 0 && archive.Write(mText) > 0 &&
         archive.Write(mOpenComment) > 0 && archive.Write(mAccomplishedComment) > 0;
}

// Reads into locals first, so a failed read leaves the objective as it was. The flag is set
// directly rather than through SetAccomplished, so loading a game plays no comments.
bool MissionObjective::SerializeFrom(Archive& archive) {
  ArchiveBlockReader in(archive, "Objective");
  bool accomplished = false;
  BLString name, open, done;
  BLWString text;
  if (!in.Bool(accomplished, "the accomplished flag") || !in.Narrow(name, "the name") || !in.Wide(text, "the text") ||
      !in.Narrow(open, "the open comment") || !in.Narrow(done, "the accomplished comment"))
    return false;
  mAccomplished = accomplished;
  mName = name;
  mText = text;
  mOpenComment = open;
  mAccomplishedComment = done;
  return true;
}

MissionObjectiveList::~MissionObjectiveList() { RemoveAllObjectives(); }

// A name already in the list gives back the existing objective with its state and comments
// untouched.
MissionObjective* MissionObjectiveList::AddObjective(const BLString& name) {
  if (MissionObjective* existing = Find(name)) return existing;
  MissionObjective* objective = new MissionObjective(name);
  mObjectives.Insert(name, objective);
  return objective;
}

void MissionObjectiveList::MergeFrom(MissionObjectiveList& other) {
  for (auto* n = other.mObjectives.First(); n != nullptr; n = other.mObjectives.Next(n)) {
    if (mObjectives.Find(n->key) != nullptr) continue;
    mObjectives.Insert(n->key, n->value);
    // Ownership has moved to this list; without the null the clearing below would delete the
    // objective. Entries skipped as duplicates keep their pointer and are deleted there, so this
    // list's own version wins.
    n->value = nullptr;
  }
  other.RemoveAllObjectives();
}

MissionObjective* MissionObjectiveList::Find(const BLString& name) const {
  auto* node = mObjectives.Find(name);
  return node != nullptr ? node->value : nullptr;
}

void MissionObjectiveList::RemoveObjective(const BLString& name) {
  auto* node = mObjectives.Find(name);
  if (node == nullptr) return;
  delete node->value;
  node->value = nullptr;
  mObjectives.RemoveAt(node);
}

void MissionObjectiveList::RemoveAllObjectives() {
  for (auto* n = mObjectives.First(); n != nullptr; n = mObjectives.Next(n)) delete n->value;
  mObjectives.Clear();
}

void MissionObjectiveList::SetObjectiveAccomplished(const BLString& name, bool accomplished) {
  if (MissionObjective* objective = Find(name)) objective->SetAccomplished(accomplished);
}

// An unknown name counts as accomplished, so a removed objective does not hold anything up.
bool MissionObjectiveList::IsObjectiveAccomplished(const BLString& name) const {
  MissionObjective* objective = Find(name);
  return objective == nullptr || objective->IsAccomplished();
}

// True for an empty list as well, since nothing in it is open.
bool MissionObjectiveList::AllObjectivesAccomplished() const { return CountAccomplished(false) == 0; }

int MissionObjectiveList::CountAccomplished(bool accomplished) const {
  int count = 0;
  for (auto* n = mObjectives.First(); n != nullptr; n = mObjectives.Next(n))
    if (n->value != nullptr && n->value->IsAccomplished() == accomplished) ++count;
  return count;
}

bool MissionObjectiveList::SerializeTo(Archive& archive) const {
  if (archive.Write(static_cast<unsigned int>(mObjectives.GetCount())) == 0) return false;
  for (auto* n = mObjectives.First(); n != nullptr; n = mObjectives.Next(n)) {
    if (archive.Write(n->value->GetName()) == 0 || !n->value->SerializeTo(archive)) return false;
  }
  return true;
}

// Adds to what the list already holds rather than replacing it. A failure part way returns false
// but keeps the objectives read so far.
bool MissionObjectiveList::SerializeFrom(Archive& archive) {
  ArchiveBlockReader in(archive, "Objectives");
  uint32_t count = 0;
  // Each holds at least a name, a flag, a text and two comments.
  if (!in.Count(count, kMaxObjectives, 21, "objectives")) return false;
  for (uint32_t i = 0; i < count; ++i) {
    BLString name;
    if (!in.Narrow(name, "an objective's name")) return false;
    auto objective = std::make_unique<MissionObjective>(name);
    if (!objective->SerializeFrom(archive)) return false;
    // On a duplicate name the first entry stays and the unique_ptr frees the one just read;
    // release hands over ownership only on insertion.
    if (mObjectives.Find(name) == nullptr) mObjectives.Insert(name, objective.release());
  }
  return true;
}
