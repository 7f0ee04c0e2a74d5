// The route finder's state that a saved game carries besides its block:
// the shapes' ids, kinds and boxes and the scheduling of the pending searches. A
// load builds the shapes anew and queues the searches by priority; with
// these records the loaded game goes on as the game that was saved.
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "router/ecollisionbox.h"
#include "router/ecollisionobject.h"
#include "router/eroutefinder.h"
#include "router/erouterenvironment.h"
#include "router/eroutersearch.h"
#include "router/routerworld.h"

namespace {

// Kinds come from the stream as plain ints, so a value that is none of these four is refused
// before a shape can take it.
bool IsKnownKind(int kind) {
  return kind == ECollisionObject::kStatic || kind == ECollisionObject::kStanding ||
         kind == ECollisionObject::kMoving || kind == ECollisionObject::kArea;
}

// A shape built at the load may take a saved kind of the same sort: areas
// stay areas, static shapes static, and a unit's shape is standing or moving.
bool SameSort(int built, int saved) {
  auto sort = [](int kind) { return kind == ECollisionObject::kMoving ? ECollisionObject::kStanding : kind; };
  return sort(built) == sort(saved);
}

// Tests a count before it sizes an array. The last argument is the least number of bytes one entry
// takes, so 100 owners at 8 bytes need 800 bytes left. The product is made in 64 bits so that it
// can't overflow an int.
bool CountFits(Archive& archive, int count, int most, int each) {
  return count >= 0 && count <= most && static_cast<int64_t>(count) * each <= archive.GetBytesLeft();
}

void WriteVector(Archive& archive, const VisVector_cl& v) {
  archive.Write(v.x);
  archive.Write(v.y);
  archive.Write(v.z);
}

void WriteMatrix(Archive& archive, const VisMatrix3x3_cl& m) {
  for (float f : m.m) archive.Write(f);
}

// The stream carries no field names, so ReadBox has to read the values in this very order.
void WriteBox(Archive& archive, const ECollisionBox::Geometry& g) {
  WriteVector(archive, g.centre);
  WriteMatrix(archive, g.rotation);
  WriteVector(archive, g.extents);
  WriteVector(archive, g.localOffset);
  WriteMatrix(archive, g.localRotation);
  archive.Write(static_cast<unsigned int>(g.placementStamp));
}

// False when cut off or when a value is not finite or out of its range (a
// position beyond 1e7, extents or an offset beyond 1e6, a rotation entry
// beyond 1.01).
bool ReadBox(Archive& archive, ECollisionBox::Geometry& g) {
  bool ok = true;
  // Once ok is false nothing more is read, so the first bad value ends the box. The box may then
  // be half filled, and the caller drops the whole record.
  auto value = [&](float& f, float bound, bool positive) {
    ok = ok && archive.Read(f) != 0 && std::isfinite(f) && std::fabs(f) <= bound && (!positive || f >= 0.0f);
  };
  auto vector = [&](VisVector_cl& v, float bound, bool positive) {
    value(v.x, bound, positive);
    value(v.y, bound, positive);
    value(v.z, bound, positive);
  };
  auto matrix = [&](VisMatrix3x3_cl& m) {
    // The entries of a rotation lie within -1 to 1; the extra hundredth leaves room for rounding.
    for (float& f : m.m) value(f, 1.01f, false);
  };
  vector(g.centre, 1e7f, false);
  matrix(g.rotation);
  vector(g.extents, 1e6f, true);
  vector(g.localOffset, 1e6f, false);
  matrix(g.localRotation);
  unsigned int stamp = 0;
  ok = ok && archive.Read(stamp) != 0;
  g.placementStamp = stamp;
  return ok;
}

}  // namespace

// Writes the id counter and the number of owners, then for each owner its id and shape count, and
// for each shape its id, kind and filed step. With boxes, a flag of 0 or 1 follows and, after a 1,
// the box. The stream does not say whether boxes are in it, so the reader has to be given the same
// withBoxes.
bool ERouterEnvironment::WriteShapeRecords(Archive& archive, bool withBoxes) {
  archive.Write(static_cast<int>(ECollisionObject::GetIdCounter()));
  archive.Write(mShapes.GetCount());
  for (ShapeNode* node = mShapes.First(); node != nullptr; node = mShapes.Next(node)) {
    archive.Write(static_cast<int>(node->key.id));
    const growarray<ECollisionObject*>& shapes = node->value.shapes;
    archive.Write(shapes.GetCount());
    for (int i = 0; i < shapes.GetCount(); ++i) {
      archive.Write(static_cast<int>(shapes[i]->GetId()));
      archive.Write(shapes[i]->GetKind());
      archive.Write(static_cast<unsigned int>(shapes[i]->mFiledStep));
      if (!withBoxes) continue;
      ECollisionBox* box = shapes[i]->AsBox();
      archive.Write(box != nullptr ? 1 : 0);
      if (box != nullptr) WriteBox(archive, box->GetGeometry());
    }
  }
  return true;
}

// Only checks and keeps the record; the shapes change in RestoreShapeRecords, which has to run
// once they are built.
bool ERouterEnvironment::ReadShapeRecords(Archive& archive, bool withBoxes) {
  // An earlier record is dropped first, so after a failed read RestoreShapeRecords finds none and
  // leaves the shapes alone.
  mRecordRead.clear();
  mHasRecordRead = false;
  int counter = 0, owners = 0;
  if (archive.Read(counter) == 0 || archive.Read(owners) == 0) {
    LogPrintf("?ERouterEnvironment::ReadShapeRecords: the record is cut off");
    return false;
  }
  if (counter < 0 || counter > ECollisionObject::kMaxShapeId || !CountFits(archive, owners, kMaxRecordOwners, 8)) {
    LogPrintf("?ERouterEnvironment::ReadShapeRecords: counter %d or %d owners out of range", counter, owners);
    return false;
  }
  std::vector<ShapeRecord> read(static_cast<size_t>(owners));
  std::vector<int32_t> ids;
  for (ShapeRecord& record : read) {
    int count = 0;
    if (archive.Read(record.owner) == 0 || archive.Read(count) == 0) {
      LogPrintf("?ERouterEnvironment::ReadShapeRecords: the record is cut off");
      return false;
    }
    // A shape takes at least three ints, 12 bytes, and the box flag makes it 16; the box is not
    // counted, as it may be absent.
    if (!CountFits(archive, count, kMaxRecordShapes, withBoxes ? 16 : 12)) {
      LogPrintf("?ERouterEnvironment::ReadShapeRecords: %d shapes of actor %d out of range", count, record.owner);
      return false;
    }
    record.shapes.resize(static_cast<size_t>(count));
    for (ShapeRecord::Shape& shape : record.shapes) {
      unsigned int filed = 0;
      if (archive.Read(shape.id) == 0 || archive.Read(shape.kind) == 0 || archive.Read(filed) == 0) {
        LogPrintf("?ERouterEnvironment::ReadShapeRecords: the record is cut off");
        return false;
      }
      // An id above the counter could clash with the new ids that RestoreShapeRecords hands out
      // from the counter on.
      if (shape.id <= 0 || shape.id > counter || !IsKnownKind(shape.kind)) {
        LogPrintf("?ERouterEnvironment::ReadShapeRecords: shape %d of kind %d out of range", shape.id, shape.kind);
        return false;
      }
      shape.filedStep = filed;
      ids.push_back(shape.id);
      if (!withBoxes) continue;
      int hasBox = 0;
      if (archive.Read(hasBox) == 0) {
        LogPrintf("?ERouterEnvironment::ReadShapeRecords: the record is cut off");
        return false;
      }
      if (hasBox != 0 && hasBox != 1) {
        LogPrintf("?ERouterEnvironment::ReadShapeRecords: shape %d has a box flag %d", shape.id, hasBox);
        return false;
      }
      shape.hasBox = hasBox == 1;
      if (shape.hasBox && !ReadBox(archive, shape.box)) {
        LogPrintf("?ERouterEnvironment::ReadShapeRecords: the box of shape %d is cut off or damaged", shape.id);
        return false;
      }
    }
  }
  // Ids have to be unique across all owners, as the id index looks shapes up by them. Sorting puts
  // equal ids side by side: 7, 3, 7 becomes 3, 7, 7, and the pair of sevens refuses the record.
  std::sort(ids.begin(), ids.end());
  if (std::adjacent_find(ids.begin(), ids.end()) != ids.end()) {
    LogPrintf("?ERouterEnvironment::ReadShapeRecords: a shape id is listed twice");
    return false;
  }
  mRecordRead = std::move(read);
  mRecordCounter = counter;
  mHasRecordRead = true;
  return true;
}

void ERouterEnvironment::RestoreShapeRecords() {
  if (!mHasRecordRead) return;
  mHasRecordRead = false;
  std::unordered_map<int32_t, const ShapeRecord*> byOwner;
  // The map points into mRecordRead, which therefore has to stay as it is until the matching is
  // done.
  for (const ShapeRecord& record : mRecordRead) byOwner[record.owner] = &record;
  growarray<ECollisionObject*> unmatched;
  int mismatches = 0;
  for (ShapeNode* node = mShapes.First(); node != nullptr; node = mShapes.Next(node)) {
    growarray<ECollisionObject*>& shapes = node->value.shapes;
    auto found = byOwner.find(node->key.id);
    // An owner matches only as a whole, with the same number of shapes and the same sort at each
    // index, because saved and present shapes are paired by position. A single difference sends
    // all its shapes to unmatched.
    bool match = found != byOwner.end() && static_cast<int>(found->second->shapes.size()) == shapes.GetCount();
    for (int i = 0; match && i < shapes.GetCount(); ++i)
      match = SameSort(shapes[i]->GetKind(), found->second->shapes[i].kind);
    if (!match) {
      ++mismatches;
      for (int i = 0; i < shapes.GetCount(); ++i) unmatched.Add(shapes[i]);
      continue;
    }
    for (int i = 0; i < shapes.GetCount(); ++i) {
      const ShapeRecord::Shape& saved = found->second->shapes[i];
      if (ECollisionBox* box = shapes[i]->AsBox(); box != nullptr && saved.hasBox) RestoreBox(box, saved.box);
      // Comes after RestoreBox, so the saved filed step stands even if filing the box again has
      // touched it.
      shapes[i]->RestoreRecord(saved.id, saved.kind, saved.filedStep);
    }
    byOwner.erase(found);
  }
  mismatches += static_cast<int>(byOwner.size());
  int32_t last = mRecordCounter;
  // New ids start above the saved counter and so above every saved id: with a counter of 500,
  // three unmatched shapes get 501 to 503, and the counter goes on from 503. They keep their kind
  // and filed step.
  for (int i = 0; i < unmatched.GetCount(); ++i)
    unmatched[i]->RestoreRecord(++last, unmatched[i]->GetKind(), unmatched[i]->mFiledStep);
  ECollisionObject::SetIdCounter(last);
  mRecordRead.clear();
  if (mismatches > 0)
    LogPrintf("ERouterEnvironment: %d owners' shapes differ from the saved game's; they take new ids", mismatches);
  // The id index and everything that copied ids before start again.
  mShapeIds.Clear();
  for (ShapeNode* node = mShapes.First(); node != nullptr; node = mShapes.Next(node))
    for (int i = 0; i < node->value.shapes.GetCount(); ++i)
      mShapeIds.Insert(node->value.shapes[i]->GetId(), node->value.shapes[i]);
  OnGridCleared();
}

void ERouterEnvironment::RestoreBox(ECollisionBox* box, const ECollisionBox::Geometry& saved) {
  // A box already in its saved place is left alone, which spares the grid a needless refiling.
  if (box->HasGeometry(saved)) return;
  const bool filed = box->mFiledCells[0] >= 0 && box->mFiledBox;
  // The grid has to let go of the box while it still has its old geometry, and files it again with
  // the new one. A box that was not filed just gets the geometry.
  if (filed) mGrid.LeaveForChange(box);
  box->SetGeometry(saved);
  if (filed) mGrid.FileAfterMove(box);
}

bool ERouteFinder::WriteSchedule(Archive& archive) const {
  RouterWorld& world = GetRouterWorld();
  // A search is saved by its owner's id, since a pointer would mean nothing after a load; -1
  // stands for no search or no owner.
  auto ownerId = [&world](const ERouterSearch* search) {
    EActor* owner = search != nullptr ? world.ActorOf(search->GetOwner()) : nullptr;
    return owner != nullptr ? world.GetId(owner) : -1;
  };
  archive.Write(mPending.GetCount());
  for (const auto* node = mPending.GetHead(); node != nullptr; node = node->next) {
    archive.Write(static_cast<int>(ownerId(node->value)));
    archive.Write(static_cast<int64_t>(node->value->GetWorkCredit()));
  }
  archive.Write(static_cast<int>(ownerId(mStepNext)));
  return true;
}

bool ERouteFinder::ReadSchedule(Archive& archive) {
  int count = 0;
  // An entry takes 12 bytes, 4 for the owner's id and 8 for the work credit.
  if (archive.Read(count) == 0 || !CountFits(archive, count, kMaxSavedSearches, 12)) {
    LogPrintf("?ERouteFinder::ReadSchedule: %d pending searches out of range", count);
    return false;
  }
  // The whole record is read before the queue is touched, so one that is cut off leaves the
  // schedule as it was.
  std::vector<std::pair<int32_t, int64_t>> order(static_cast<size_t>(count));
  for (auto& [owner, credit] : order)
    if (archive.Read(owner) == 0 || archive.Read(credit) == 0) {
      LogPrintf("?ERouteFinder::ReadSchedule: the record is cut off");
      return false;
    }
  int next = -1;
  if (archive.Read(next) == 0) {
    LogPrintf("?ERouteFinder::ReadSchedule: the record is cut off");
    return false;
  }
  RouterWorld& world = GetRouterWorld();
  // A search has to be in mPending to count. Once UnlinkPending has taken it out it is no longer
  // found, so an owner listed twice is placed only once.
  auto pendingOf = [&](int32_t id) -> ERouterSearch* {
    ERouterSearch* search = id != -1 ? GetSearch(world.GetObject(id)) : nullptr;
    for (auto* node = mPending.GetHead(); search != nullptr && node != nullptr; node = node->next)
      if (node->value == search) return search;
    return nullptr;
  };
  // The saved order first; a pending search the record does not name keeps
  // its place behind them.
  list<ERouterSearch*> pending;
  for (const auto& [owner, credit] : order) {
    ERouterSearch* search = pendingOf(owner);
    if (search == nullptr) continue;
    UnlinkPending(search);
    // Adding the difference brings the credit to the saved value: 700 saved and 200 present adds
    // 500.
    search->AddWorkCredit(credit - search->GetWorkCredit());
    pending.Append(search);
  }
  // With the searches of owners 1, 2, 3 and 4 queued and 3 and 1 in the record, the order becomes
  // 3, 1, 2, 4.
  for (auto* node = mPending.GetHead(); node != nullptr; node = node->next) pending.Append(node->value);
  mPending.Clear();
  for (auto* node = pending.GetHead(); node != nullptr; node = node->next) mPending.Append(node->value);
  // Looked up last, because pendingOf walks mPending, which is complete again only now; -1 or a
  // search that is not pending gives null.
  mStepNext = pendingOf(next);
  return true;
}
