/*
 * Keeps each actor's collision shapes in step across the obstacle grid, an id map, a keyed map and
 * an address index, and answers placement queries against them. Registering builds shapes, files
 * them and enters them; removing takes them out of each of these before they are deleted. The
 * grid's callbacks feed a change counter, a log of filings and the connectivity labellings. A
 * query copies a registered box into a temporary, grows and places the copy and asks the grid, or
 * asks the candidates of a collision run while the change counter stands still. Container volumes
 * have a serial of their own, and the house list and its squares are rebuilt from them when it has
 * moved.
 */
#include "router/erouterenvironment.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "baselib/console/console.h"
#include "engine/core/vision.h"
#include "engine/math/vcolorref.h"
#include "engine/scene/visgame.h"
#include "router/ecollisionvobject.h"
#include "router/routerprofiling.h"
#include "router/routershapeset.h"
#include "router/routerworld.h"

namespace {

// What an owner of each size class surely fills (see RouterConnectivity):
// persons stand at least 12 wide either side of their centre, vehicles 80;
// both reach from 10 to 100 above their placement, their box's centre 50 to
// 150 above it.
RouterConnectivity::Profile SizeProfile(int sizeClass, int terrainClass) {
  RouterConnectivity::Profile profile;
  profile.terrainClass = terrainClass;
  profile.radius = sizeClass == ERouterEnvironment::kSizeVehicles ? 80.0f : 12.0f;
  profile.bottom = 10.0f;
  profile.top = 100.0f;
  profile.centreLow = 50.0f;
  profile.centreHigh = 150.0f;
  return profile;
}

// The rare parts of a filing's bookkeeping, kept out of its way: the older
// half of a full filing log forgotten, and the labellings told of a shape.
[[gnu::noinline]] void ForgetOlderHalf(std::vector<ERouterEnvironment::FilingRecord>& log, uint32_t& base) {
  // The oldest records stand at the front. A log of 8192 loses 4096 and the base rises by 4096, so
  // that base plus log size stays equal to the filing serial, which GetFilingsSince counts on.
  const size_t drop = log.size() / 2;
  log.erase(log.begin(), log.begin() + static_cast<std::ptrdiff_t>(drop));
  base += static_cast<uint32_t>(drop);
}

// Slots of the table that nobody has asked for yet are null and are passed over.
template <class Labellings>
[[gnu::noinline]] void TellLabellings(Labellings& labellings, ECollisionObject* shape, bool changed) {
  for (auto& size : labellings)
    for (auto& connectivity : size)
      if (connectivity != nullptr) connectivity->NoteShape(shape, changed);
}

}  // namespace

// Only the obstacle grid gets this listener; the area grid has none, so the filing log follows
// mGrid alone.
ERouterEnvironment::ERouterEnvironment() { mGrid.SetListener(this); }

// Clear runs while the listener is still set and the labellings still live; the listener is cut
// afterwards so that the grid's own destruction cannot call back into an object that is going
// away.
ERouterEnvironment::~ERouterEnvironment() {
  Clear();
  mGrid.SetListener(nullptr);
}

// Both arguments are forced into the table's bounds: a size class other than vehicles counts as
// persons, and a terrain class outside 0 to 15 shares the labelling of class 0. The reference
// stays good as long as the environment, since a labelling once made is never replaced here.
RouterConnectivity& ERouterEnvironment::GetConnectivity(int sizeClass, int terrainClass) {
  const int size = sizeClass == kSizeVehicles ? kSizeVehicles : kSizePersons;
  const int terrain = terrainClass >= 0 && terrainClass < 16 ? terrainClass : 0;
  std::unique_ptr<RouterConnectivity>& made = mConnectivity[size][terrain];
  if (made == nullptr) {
    // The function holds this environment's address and reads the id map, so it hands out the
    // shapes in id order. The labellings are declared after mShapeIds and mGrid and are thus
    // destroyed before them.
    auto collect = [this](std::vector<ECollisionObject*>& shapes) {
      shapes.clear();
      for (auto* node = mShapeIds.First(); node != nullptr; node = mShapeIds.Next(node)) shapes.push_back(node->value);
    };
    made = std::make_unique<RouterConnectivity>(SizeProfile(size, terrain), mGrid, collect);
  }
  return *made;
}

// The counter rises ahead of the early return: a moving unit filed again is no matter for the
// labellings, but it does make the candidates of a running collision run stale. A changed shape is
// passed on without asking CanBeWall, which sees it only as it is now.
void ERouterEnvironment::NoteShape(ECollisionObject* shape, bool changed) {
  ++mShapeChanges;
  // A moving unit's shape filed again is no labelling's news.
  if (!changed && !RouterConnectivity::CanBeWall(shape)) return;
  TellLabellings(mConnectivity, shape, changed);
}

void ERouterEnvironment::NoteShapeChanged(ECollisionObject* shape) { NoteShape(shape, true); }

void ERouterEnvironment::RecordFiling(ECollisionObject* shape, bool filed) {
  // Trimmed before the new record goes in, so the log never holds more than kFilingLogSize
  // records.
  if (mFilingLog.size() >= kFilingLogSize) ForgetOlderHalf(mFilingLog, mFilingLogBase);
  // The id is copied beside the pointer, since it stays readable after the shape has been deleted.
  mFilingLog.push_back(FilingRecord{shape->GetId(), shape, filed});
  ++mFilingSerial;
}

// The pointer leads into the log's own storage and is good only until the next filing or clearing.
// A caller must compare the epoch as well: after the grid was emptied an up-to-date serial still
// gets true with no records.
bool ERouterEnvironment::GetFilingsSince(uint32_t serial, const FilingRecord*& first, int& count) const {
  first = nullptr;
  count = 0;
  if (serial == mFilingSerial) return true;
  // Unsigned differences from the base catch serials on either side of the kept range, also once
  // the counter wraps. With base 4096 and serial 8193, asking from 4000 wraps to a huge number and
  // fails; asking from 5000 gives 904, within 4097, so the answer starts at record 904 and holds
  // 3193 changes.
  if (serial - mFilingLogBase > mFilingSerial - mFilingLogBase) return false;  // forgotten
  const uint32_t skip = serial - mFilingLogBase;
  first = mFilingLog.data() + skip;
  count = static_cast<int>(mFilingSerial - serial);
  return true;
}

// The step is stamped on each filing, a repeated one included, so a shape put back into the grid
// counts as newly filed.
void ERouterEnvironment::OnShapeFiled(ECollisionObject* shape) {
  shape->mFiledStep = GetRouterWorld().GetStepCounter();
  RecordFiling(shape, true);
  NoteShape(shape, false);
}

// Needs the shape alive, as its id is read. The methods here therefore take a shape out of the
// grid before they delete it.
void ERouterEnvironment::OnShapeLeaving(ECollisionObject* shape) {
  RecordFiling(shape, false);
  NoteShape(shape, false);
}

// The filing serial does not move here; the new epoch is what tells a reader that its copy of the
// grid is void. The base jumps to the serial because the log is now empty, so every older serial
// counts as forgotten.
void ERouterEnvironment::OnGridCleared() {
  ++mShapeChanges;
  ++mFilingEpoch;
  mFilingLog.clear();
  mFilingLogBase = mFilingSerial;
  for (auto& size : mConnectivity)
    for (auto& connectivity : size)
      if (connectivity != nullptr) connectivity->NoteAll();
}

RouterKey ERouterEnvironment::KeyOf(EActor* actor) { return RouterKey(GetRouterWorld().GetId(actor), actor); }

// The one-entry cache also remembers that an actor has no entry. It holds a bare node pointer, so
// whatever adds or removes entries must reset mLastLookedUp, as Enter, Drop and Clear do.
ERouterEnvironment::ShapeNode* ERouterEnvironment::FindEntry(EActor* actor) {
  if (actor == nullptr) return nullptr;
  // A unit's step asks for its own shapes many times over.
  if (actor == mLastLookedUp) return mLastEntry;
  auto it = mShapeIndex.find(actor);
  mLastLookedUp = actor;
  mLastEntry = it != mShapeIndex.end() ? it->second : nullptr;
  return mLastEntry;
}

// The cache is reset because it may hold "none" for this very actor. The index keeps the node's
// address, so it relies on nodes staying put while other entries come and go.
void ERouterEnvironment::Enter(const RouterKey& key, const RouterShapeList& list) {
  mLastLookedUp = nullptr;
  if (ShapeNode* node = mShapes.Insert(key, list)) mShapeIndex[list.actor] = node;
}

// The index goes first, since its key is read from the node that RemoveAt then takes away.
// References into the node's value are dead after this call; the shapes themselves are not deleted
// here.
void ERouterEnvironment::Drop(ShapeNode* node) {
  mLastLookedUp = nullptr;
  mShapeIndex.erase(node->value.actor);
  mShapes.RemoveAt(node);
}

RouterShapeList* ERouterEnvironment::FindShapes(EActor* actor) {
  ShapeNode* node = FindEntry(actor);
  return node != nullptr ? &node->value : nullptr;
}

ECollisionObject* ERouterEnvironment::GetShapeById(int32_t id) {
  auto* node = mShapeIds.Find(id);
  return node != nullptr ? node->value : nullptr;
}

// Does nothing for an actor that already has an entry, so shapes are built anew only after
// RemoveObject. The object is marked as registered at the very end, once its shapes can be found
// by grid, id and actor.
void ERouterEnvironment::AddObject(EGenericObject* object) {
  RouterWorld& world = GetRouterWorld();
  EActor* actor = world.ActorOf(object);
  if (actor == nullptr || FindEntry(actor) != nullptr) return;
  RouterShapeList list;
  list.actor = actor;
  list.object = object;
  BuildShapes(object, list.shapes);
  if (list.shapes.GetCount() == 0) return;
  for (int i = 0; i < list.shapes.GetCount(); ++i) {
    ECollisionObject* shape = list.shapes[i];
    mGrid.Insert(shape);
    mShapeIds.Insert(shape->GetId(), shape);
  }
  const RouterKey key = KeyOf(actor);
  Enter(key, list);
  OrientedBox local;
  // A volume already kept under this key stays as it is, and the serial then stands still, so that
  // the house list is not rebuilt for nothing.
  if (world.GetContainerVolume(object, local) && mVolumes.Find(key) == nullptr) {
    const VisVector_cl p = world.GetPosition(object);
    const VisMatrix3x3_cl r = world.GetRotation(object);
    RouterContainerVolume volume;
    volume.object = object;
    volume.volume = OrientedBox(local.mExtents, p + r * (local.mRotation * local.mCentre), local.mRotation * r);
    mVolumes.Insert(key, volume);
    ++mVolumeSerial;
  }
  world.SetRegistered(object, true);
}

// The area is filed in both grids but has a single owner, the entry made here. Its object stays
// null and no registered flag is set, and it must leave through RemoveVirtualObject, which also
// takes it out of the area grid.
void ERouterEnvironment::AddVirtualObject(EActor* virtualObject) {
  if (virtualObject == nullptr || FindEntry(virtualObject) != nullptr) return;
  auto* area = new ECollisionVObject(virtualObject);
  mGrid.InsertArea(area);
  mAreaGrid.InsertArea(area);
  mShapeIds.Insert(area->GetId(), area);
  RouterShapeList list;
  list.actor = virtualObject;
  list.shapes.Add(area);
  Enter(KeyOf(virtualObject), list);
}

// Each shape leaves the grids and the id map before it is deleted, so that none of them is left
// with a dead pointer. areaGrid is true only for virtual objects.
void ERouterEnvironment::DropEntry(ShapeNode* node, bool areaGrid) {
  growarray<ECollisionObject*>& shapes = node->value.shapes;
  for (int i = 0; i < shapes.GetCount(); ++i) {
    ECollisionObject* shape = shapes[i];
    mGrid.Remove(shape);
    if (areaGrid) mAreaGrid.Remove(shape);
    // The id entry goes only when it still leads to this shape; one that another shape holds under
    // the same id is left alone.
    if (auto* id = mShapeIds.Find(shape->GetId()); id != nullptr && id->value == shape) mShapeIds.RemoveAt(id);
    delete shape;
  }
  shapes.Clear();
  Drop(node);
}

// Undoes one merged box: its owners lose their link to it, its holder loses it from its list, and
// grid and id map let go of it. The box is deleted last because owners is a reference into it. The
// holder's entry is dropped when this was its last shape.
void ERouterEnvironment::DissolveMerged(ECollisionBox* merged, std::vector<EGenericObject*>& others) {
  growarray<EGenericObject*>& owners = merged->GetMergedOwners();
  for (int i = 0; i < owners.GetCount(); ++i) {
    EGenericObject* owner = owners[i];
    auto it = mMergedBy.find(owner);
    if (it != mMergedBy.end()) {
      std::vector<ECollisionBox*>& boxes = it->second;
      boxes.erase(std::remove(boxes.begin(), boxes.end(), merged), boxes.end());
      if (boxes.empty()) mMergedBy.erase(it);
    }
    // Several merged boxes may share owners, and each owner is to be registered again only once.
    if (std::find(others.begin(), others.end(), owner) == others.end()) others.push_back(owner);
  }
  if (ShapeNode* holder = FindEntry(merged->GetOwner())) {
    growarray<ECollisionObject*>& shapes = holder->value.shapes;
    for (int i = 0; i < shapes.GetCount(); ++i) {
      if (shapes[i] == merged) {
        shapes.RemoveAt(i);
        break;
      }
    }
    if (shapes.GetCount() == 0) Drop(holder);
  }
  mGrid.Remove(merged);
  if (auto* id = mShapeIds.Find(merged->GetId()); id != nullptr && id->value == merged) mShapeIds.RemoveAt(id);
  delete merged;
}

void ERouterEnvironment::RemoveObject(EGenericObject* object) {
  RouterWorld& world = GetRouterWorld();
  EActor* actor = world.ActorOf(object);
  if (actor == nullptr) return;
  // A merged box that stands for the object goes; the others it stood for
  // register again with boxes of their own.
  std::vector<EGenericObject*> others;
  auto merged = mMergedBy.find(object);
  if (merged != mMergedBy.end()) {
    // A copy, because DissolveMerged takes boxes out of the very vector in mMergedBy and erases it
    // when it runs empty.
    const std::vector<ECollisionBox*> boxes = merged->second;
    for (ECollisionBox* box : boxes) DissolveMerged(box, others);
  }
  ShapeNode* node = FindEntry(actor);
  // An object whose only box went into a neighbour's has no entry of its own but is still
  // represented; it goes on, while an object with neither leaves here untouched.
  const bool wasRepresented = !others.empty();
  if (node == nullptr && !wasRepresented) return;
  if (node != nullptr) DropEntry(node, false);
  // The key holds the actor's id, which may have changed since the volume was entered. When the
  // key misses, the walk below finds the volume by its object.
  if (auto* volume = mVolumes.Find(KeyOf(actor))) {
    mVolumes.RemoveAt(volume);
    ++mVolumeSerial;
  } else {
    for (auto* v = mVolumes.First(); v != nullptr; v = mVolumes.Next(v))
      if (v->value.object == object) {
        mVolumes.RemoveAt(v);
        ++mVolumeSerial;
        break;
      }
  }
  world.SetRegistered(object, false);
  // If a box stood for A, B and C and B is removed, A and C are registered again. They are removed
  // first because AddObject ignores an actor that still has an entry, and this also dissolves
  // their other merged boxes. All boxes that stood for the removed object are gone by now, so the
  // recursion does not bring it back.
  for (EGenericObject* other : others) {
    if (other == object) continue;
    RemoveObject(other);
    AddObject(other);
  }
}

void ERouterEnvironment::RemoveVirtualObject(EActor* virtualObject) {
  if (ShapeNode* node = FindEntry(virtualObject)) DropEntry(node, true);
}

void ERouterEnvironment::DeleteShapes(growarray<ECollisionObject*>& shapes) {
  for (int i = 0; i < shapes.GetCount(); ++i) delete shapes[i];
  shapes.Clear();
}

// When wasBuilt comes back true the caller owns the shapes and must hand them to DeleteShapes;
// when false they belong to the registered entry and must not be changed or deleted. An object
// without an actor takes the building path too.
growarray<ECollisionObject*>* ERouterEnvironment::ShapesToTest(EGenericObject* object,
                                                               growarray<ECollisionObject*>& built, bool& wasBuilt) {
  wasBuilt = false;
  if (RouterShapeList* list = FindShapes(GetRouterWorld().ActorOf(object))) return &list->shapes;
  BuildShapes(object, built);
  wasBuilt = true;
  return &built;
}

bool ERouterEnvironment::HasCollision(EGenericObject* object, const VisVector_cl& position,
                                      const VisMatrix3x3_cl& rotation, uint32_t flags, float margin, bool useClass,
                                      int terrainClass) {
  bool built = false;
  growarray<ECollisionObject*>* shapes = ShapesToTest(object, mTempShapes, built);
  bool hit = false;
  // Stops at the first hit. Shapes that are not boxes are skipped, and the margin is added to the
  // registered box's extents, not to the copy's, so it never adds up from one shape to the next.
  for (int i = 0; i < shapes->GetCount() && !hit; ++i) {
    ECollisionBox* box = (*shapes)[i]->AsBox();
    if (box == nullptr) continue;
    mTempBox.CopyForTest(*box);
    mTempBox.GetBox().SetExtents(box->GetBox().mExtents + VisVector_cl(margin, margin, margin));
    mTempBox.PlaceForTest(position, rotation);
    hit = mGrid.HasCollision(object, &mTempBox, flags, useClass, terrainClass);
  }
  if (built) DeleteShapes(mTempShapes);
  return hit;
}

// mVolumeSerial starts at 1 and mHouseVolumesSerial at 0, so the first call always builds. The
// list and its squares are made together because the squares hold indices into the list; a
// reference kept by a caller sees new contents after the next rebuild.
const std::vector<ERouterEnvironment::HouseVolume>& ERouterEnvironment::GetHouseVolumes() {
  if (mHouseVolumesSerial == mVolumeSerial) return mHouseVolumes;
  mHouseVolumes.clear();
  for (auto* node = mVolumes.First(); node != nullptr; node = mVolumes.Next(node)) {
    const OrientedBox& box = node->value.volume;
    HouseVolume house;
    house.object = node->value.object;
    house.volume = box;
    const float* r = box.mRotation.m;
    // The reach along a world axis is the sum of the extents weighted by that matrix row's
    // absolute values. A box of extents 100, 50, 30 turned 45 degrees about z reaches 70.7 + 35.4
    // + 1 = 107.1 in x and in y, and 31 in z.
    for (int k = 0; k < 3; ++k) {
      const float reach = std::fabs(r[3 * k]) * box.mExtents.x + std::fabs(r[3 * k + 1]) * box.mExtents.y +
                          std::fabs(r[3 * k + 2]) * box.mExtents.z + 1.0f;
      house.low[k] = box.mCentre[k] - reach;
      house.high[k] = box.mCentre[k] + reach;
    }
    mHouseVolumes.push_back(house);
  }
  mHouseVolumesSerial = mVolumeSerial;
  MakeHouseBins();
  return mHouseVolumes;
}

void ERouterEnvironment::BeginCollisionRun(EGenericObject* object, const VisVector_cl& min, const VisVector_cl& max,
                                           uint32_t flags) {
  // When the grid cannot gather, the run stays inactive and the queries go to the grid.
  mRunActive = mGrid.GatherCandidates(object, min, max, flags, mRunCandidates);
  mRunChanges = mShapeChanges;
  // Boxes copied for an earlier run are void, even for the same object, as its shapes may have
  // changed since.
  mRunBoxCount = -1;
}

// False only means that the answer is not known this way, not that something is in the way. Runs
// with flags other than 0 are never answered here.
bool ERouterEnvironment::RunFindsNothingWithin(EGenericObject* object, const VisVector_cl& min,
                                               const VisVector_cl& max, float margin) {
  if (!mRunActive || object != mRunCandidates.object || mRunCandidates.flags != 0 || mRunChanges != mShapeChanges ||
      !mRunCandidates.entries.empty())
    return false;
  // Queries of an object without registered boxes build their own shapes.
  RouterShapeList* list = FindShapes(GetRouterWorld().ActorOf(object));
  if (list == nullptr) return false;
  // How far a placed box reaches from its pose's point in x and y: a
  // person's box keeps its own rotation, another's turns with the pose (its
  // offset and its extents' length bound it); a unit more for the rounding.
  float reachX = 0.0f, reachY = 0.0f;
  for (int i = 0; i < list->shapes.GetCount(); ++i) {
    ECollisionBox* box = list->shapes[i]->AsBox();
    if (box == nullptr) continue;
    const VisVector_cl e = box->GetBox().mExtents + VisVector_cl(margin, margin, margin);
    // A negative margin can turn an extent below zero, and then the bound on the reach would not
    // hold; the negated test refuses a NaN as well.
    if (!(e.x >= 0.0f && e.y >= 0.0f && e.z >= 0.0f)) return false;
    const VisVector_cl& offset = box->GetLocalOffset();
    float x = 0.0f, y = 0.0f;
    if (box->GetOwnerType() == RouterWorld::kActorPerson) {
      const float* r = box->GetBox().mRotation.m;
      const VisVector_cl turned = box->GetBox().mRotation * offset;
      x = std::fabs(turned.x) + std::fabs(r[0]) * e.x + std::fabs(r[1]) * e.y + std::fabs(r[2]) * e.z;
      y = std::fabs(turned.y) + std::fabs(r[3]) * e.x + std::fabs(r[4]) * e.y + std::fabs(r[5]) * e.z;
    } else {
      // The two lengths bound the reach at any rotation. An offset of (30, 0, 40) and extents of
      // (200, 80, 60) give 50 + 223.6, and with the unit added 274.6 in both x and y.
      x = y = offset.GetLength() + e.GetLength();
    }
    reachX = std::fmax(reachX, x + 1.0f);
    reachY = std::fmax(reachY, y + 1.0f);
  }
  // Such reaches give up before they are turned into whole cell numbers.
  if (!(reachX < 1e6f && reachY < 1e6f)) return false;
  int x0, y0, x1, y1;
  mGrid.GetCellRange(VisVector_cl(min.x - reachX, min.y - reachY, min.z),
                     VisVector_cl(max.x + reachX, max.y + reachY, max.z), x0, y0, x1, y1);
  // The box widened by the reach must lie wholly in the gathered cells; a cell outside them could
  // hold a shape the run never saw.
  return x0 >= mRunCandidates.x0 && y0 >= mRunCandidates.y0 && x1 <= mRunCandidates.x1 && y1 <= mRunCandidates.y1;
}

// The clamp matters at the far edge: with a span of 131072 the side is 2048 and there are 64
// columns, so the point at x1 comes out as 64 and is put into column 63.
int ERouterEnvironment::HouseBins::Column(float x) const {
  return std::clamp(static_cast<int>((x - x0) / side), 0, columns - 1);
}

int ERouterEnvironment::HouseBins::Row(float y) const {
  return std::clamp(static_cast<int>((y - y0) / side), 0, rows - 1);
}

void ERouterEnvironment::MakeHouseBins() {
  HouseBins& b = mHouseBins;
  // Zero columns mean that there are no squares, which GetHouseVolumesAt checks for; the early
  // returns below leave it so.
  b.columns = b.rows = 0;
  b.starts.clear();
  b.indices.clear();
  if (mHouseVolumes.empty()) return;
  float x0 = mHouseVolumes[0].low[0], y0 = mHouseVolumes[0].low[1];
  float x1 = mHouseVolumes[0].high[0], y1 = mHouseVolumes[0].high[1];
  for (const HouseVolume& house : mHouseVolumes) {
    x0 = std::fmin(x0, house.low[0]);
    y0 = std::fmin(y0, house.low[1]);
    x1 = std::fmax(x1, house.high[0]);
    y1 = std::fmax(y1, house.high[1]);
  }
  // Squares of about a block; far-flung volumes share bigger ones rather
  // than many.
  constexpr float kSide = 1024.0f;
  constexpr int kMostSquares = 64;
  // One side serves both axes. Spans of 100000 by 30000 give a side of 1562.5, 64 columns (65
  // before the limit) and 20 rows, while spans up to 65536 keep the side of 1024.
  const float side = std::fmax(kSide, std::fmax(x1 - x0, y1 - y0) / static_cast<float>(kMostSquares));
  if (!(side < 1e30f)) return;
  b.x0 = x0;
  b.y0 = y0;
  b.x1 = x1;
  b.y1 = y1;
  b.side = side;
  b.columns = std::min(kMostSquares, static_cast<int>((x1 - x0) / side) + 1);
  b.rows = std::min(kMostSquares, static_cast<int>((y1 - y0) / side) + 1);
  const size_t squares = static_cast<size_t>(b.columns) * static_cast<size_t>(b.rows);
  b.starts.assign(squares + 1, 0);
  // Counted, then filled in the volumes' order: each stretch ascending.
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<int32_t> at;
    if (pass == 1) {
      // The counts stand one place to the right of their square, so running sums turn them into
      // starts. Counts of 2, 0 and 3 become 0, 2, 2, 5: square 0 has entries 0 and 1, square 1
      // none, square 2 entries 2 to 4.
      for (size_t i = 0; i < squares; ++i) b.starts[i + 1] += b.starts[i];
      b.indices.assign(static_cast<size_t>(b.starts[squares]), 0);
      // The write positions are a copy, so that starts keeps the beginnings that the look-up
      // needs.
      at.assign(b.starts.begin(), b.starts.end() - 1);
    }
    for (size_t i = 0; i < mHouseVolumes.size(); ++i) {
      const HouseVolume& house = mHouseVolumes[i];
      // A volume is listed in each square its bounds touch: with x0 at 0 and a side of 1024,
      // bounds from 1000 to 1100 fall into columns 0 and 1. Look-ups use the same Column and Row,
      // so a point within a volume's bounds always lands in a square that lists it.
      for (int r = b.Row(house.low[1]); r <= b.Row(house.high[1]); ++r)
        for (int c = b.Column(house.low[0]); c <= b.Column(house.high[0]); ++c) {
          const size_t square = static_cast<size_t>(c + r * b.columns);
          if (pass == 0)
            ++b.starts[square + 1];
          else
            b.indices[static_cast<size_t>(at[square]++)] = static_cast<int32_t>(i);
        }
    }
  }
}

// Refreshes the list first, so indices and list belong together. The result is a choice by square
// only; whether the point is inside a volume is still for the caller to test. The pointer is good
// until the next rebuild.
const int32_t* ERouterEnvironment::GetHouseVolumesAt(float x, float y, int& count) {
  GetHouseVolumes();
  count = 0;
  const HouseBins& b = mHouseBins;
  // Checked before Column and Row, which would clamp a far point into an edge square; a NaN
  // coordinate fails the comparisons and finds nothing.
  if (b.columns == 0 || !(x >= b.x0 && x <= b.x1 && y >= b.y0 && y <= b.y1)) return nullptr;
  const size_t square = static_cast<size_t>(b.Column(x) + b.Row(y) * b.columns);
  count = b.starts[square + 1] - b.starts[square];
  return b.indices.data() + b.starts[square];
}

void ERouterEnvironment::PrepareRunBoxes(EGenericObject* object, float margin) {
  // An object without registered shapes has them built for each query.
  mRunBoxCount = -1;
  RouterShapeList* list = FindShapes(GetRouterWorld().ActorOf(object));
  if (list == nullptr) return;
  mRunBoxCount = 0;
  mRunBoxMargin = margin;
  for (int i = 0; i < list->shapes.GetCount(); ++i) {
    ECollisionBox* box = list->shapes[i]->AsBox();
    if (box == nullptr) continue;
    // The boxes are kept from run to run and their number only grows, so mRunBoxCount, not the
    // vector's size, tells how many are valid.
    if (mRunBoxes.size() <= static_cast<size_t>(mRunBoxCount)) mRunBoxes.push_back(std::make_unique<ECollisionBox>());
    ECollisionBox& copy = *mRunBoxes[static_cast<size_t>(mRunBoxCount++)];
    copy.CopyForTest(*box);
    copy.GetBox().SetExtents(box->GetBox().mExtents + VisVector_cl(margin, margin, margin));
  }
}

bool ERouterEnvironment::FindCollisions(EGenericObject* object, const VisVector_cl& position,
                                        const VisMatrix3x3_cl& rotation, RouterShapeSet& out, uint32_t flags,
                                        float margin) {
  if (mFindCollisionsRow < 0) mFindCollisionsRow = RegisterRouterProfilingRow("ERouterEnvironment::FindCollisions");
  ++mCollisionQueries;
  // All four must hold for the candidates to stand in for the grid. A shape filed by anyone since
  // BeginCollisionRun ends their use for the rest of the run.
  const bool inRun =
      mRunActive && object == mRunCandidates.object && flags == mRunCandidates.flags && mRunChanges == mShapeChanges;
  // The copies have one margin built into their extents, so a query with another margin makes them
  // anew.
  if (inRun && (mRunBoxCount < 0 || mRunBoxMargin != margin)) PrepareRunBoxes(object, margin);
  if (inRun && mRunBoxCount >= 0) {
    bool found = false;
    for (int i = 0; i < mRunBoxCount; ++i) {
      ECollisionBox& box = *mRunBoxes[static_cast<size_t>(i)];
      box.PlaceForTest(position, rotation);
      bool hit = false;
      // A false return leaves the box unanswered, and the grid is asked instead. mRunQueries rises
      // per box and mCollisionQueries per call, so an object of three boxes may add 3 to the one
      // and 1 to the other.
      if (mGrid.FindCollisionsAmong(mRunCandidates, &box, out, hit))
        ++mRunQueries;
      else
        hit = mGrid.FindCollisions(object, &box, out, flags);
      if (hit) found = true;
    }
    return found;
  }
  // Reached outside a run, or in a run of an object without registered shapes, whose freshly built
  // boxes can still be tested against the candidates. Every box is tested even after a hit, since
  // out is to collect the obstacles of all of them.
  bool built = false;
  growarray<ECollisionObject*>* shapes = ShapesToTest(object, mTempShapes2, built);
  bool found = false;
  for (int i = 0; i < shapes->GetCount(); ++i) {
    ECollisionBox* box = (*shapes)[i]->AsBox();
    if (box == nullptr) continue;
    mTempBox2.CopyForTest(*box);
    mTempBox2.GetBox().SetExtents(box->GetBox().mExtents + VisVector_cl(margin, margin, margin));
    mTempBox2.PlaceForTest(position, rotation);
    bool hit = false;
    if (inRun && mGrid.FindCollisionsAmong(mRunCandidates, &mTempBox2, out, hit))
      ++mRunQueries;
    else
      hit = mGrid.FindCollisions(object, &mTempBox2, out, flags);
    if (hit) found = true;
  }
  if (built) DeleteShapes(mTempShapes2);
  return found;
}

bool ERouterEnvironment::IsPlacementInWater(EGenericObject* object, const VisVector_cl& position,
                                            const VisMatrix3x3_cl& rotation, float margin, bool useRadius) {
  RouterWorld& world = GetRouterWorld();
  bool built = false;
  growarray<ECollisionObject*>* shapes = ShapesToTest(object, mTempShapes, built);
  bool water = false;
  for (int i = 0; i < shapes->GetCount() && !water; ++i) {
    ECollisionBox* box = (*shapes)[i]->AsBox();
    if (box == nullptr) continue;
    mTempBox.CopyForTest(*box);
    const VisVector_cl& e = box->GetBox().mExtents;
    const float r = box->GetBox().mRadiusXY + margin;
    // With useRadius all three extents become the box's x-y radius plus the margin.
    mTempBox.GetBox().SetExtents(useRadius ? VisVector_cl(r, r, r) : e + VisVector_cl(margin, margin, margin));
    mTempBox.PlaceForTest(position, rotation);
    const ConvexPolygon& outline = mTempBox.GetOutline();
    int wet = 0;
    for (int k = 0; k < outline.GetCornerCount(); ++k) {
      const VisVector_cl& p = outline.GetCorner(k);
      if (world.IsWater(p.x, p.y, p.z)) ++wet;
    }
    // A strict majority: of four corners three must be wet, and two are not enough. An outline
    // without corners counts as dry.
    water = 2 * wet > outline.GetCornerCount();
  }
  if (built) DeleteShapes(mTempShapes);
  return water;
}

// Works on registered shapes only and builds none. When it returns false, vector and distance are
// left as they were; distance may be null.
bool ERouterEnvironment::GetDistanceToPoint(EGenericObject* object, const VisVector_cl& point, VisVector_cl& vector,
                                            float* distance) {
  RouterShapeList* list = FindShapes(GetRouterWorld().ActorOf(object));
  if (list == nullptr) return false;
  float best = 3.4028235e38f;
  bool any = false;
  for (int i = 0; i < list->shapes.GetCount(); ++i) {
    ECollisionObject* shape = list->shapes[i];
    ECollisionBox* box = shape->AsBox();
    if (box == nullptr || shape->GetKind() == ECollisionObject::kArea) continue;
    const VisVector_cl v = box->GetBox().GetDistanceVector(point);
    const float d = v.GetLength();
    // The first box is always taken, and on a tie the earlier one stays.
    if (!any || d < best) {
      best = d;
      vector = v;
      any = true;
    }
  }
  if (any && distance != nullptr) *distance = best;
  return any;
}

// Uses mTempBox for the moved copy, as HasCollision and IsPlacementInWater do, so it must not run
// within either of them. The registered boxes stay where they are.
bool ERouterEnvironment::GetDistanceAt(EGenericObject* object, const VisVector_cl& position,
                                       const VisMatrix3x3_cl& rotation, const VisVector_cl& point, VisVector_cl& vector,
                                       float* distance) {
  RouterShapeList* list = FindShapes(GetRouterWorld().ActorOf(object));
  if (list == nullptr) return false;
  float best = 3.4028235e38f;
  bool any = false;
  for (int i = 0; i < list->shapes.GetCount(); ++i) {
    ECollisionObject* shape = list->shapes[i];
    ECollisionBox* box = shape->AsBox();
    if (box == nullptr || shape->GetKind() == ECollisionObject::kArea) continue;
    mTempBox.CopyForTest(*box);
    mTempBox.SetPlacement(position, rotation, false);
    const VisVector_cl v = mTempBox.GetBox().GetDistanceVector(point);
    const float d = v.GetLength();
    if (!any || d < best) {
      best = d;
      vector = v;
      any = true;
    }
  }
  if (any && distance != nullptr) *distance = best;
  return any;
}

// Shapes built for the call go into a local list, so the shared temporaries are not touched. The
// caller gets copies at the boxes' present placement, which outlive the shapes deleted at the end.
void ERouterEnvironment::GetPlacedBoxes(growarray<ECollisionBox>& out, EGenericObject* object, float margin) {
  out.Clear();
  bool built = false;
  growarray<ECollisionObject*> shapes;
  growarray<ECollisionObject*>* list = ShapesToTest(object, shapes, built);
  for (int i = 0; i < list->GetCount(); ++i) {
    ECollisionBox* box = (*list)[i]->AsBox();
    if (box == nullptr) continue;
    // Copied once, into the array's own element.
    const int at = out.Add(*box);
    // Add's result is checked because a negative index means that no element was added.
    if (at >= 0) out[at].GetBox().SetExtents(box->GetBox().mExtents + VisVector_cl(margin, margin, margin));
  }
  if (built) DeleteShapes(shapes);
}

void ERouterEnvironment::GetPlacedBoxesXY(growarray<ECollisionBox>& out, EGenericObject* object, float margin) {
  out.Clear();
  bool built = false;
  growarray<ECollisionObject*> shapes;
  growarray<ECollisionObject*>* list = ShapesToTest(object, shapes, built);
  for (int i = 0; i < list->GetCount(); ++i) {
    ECollisionBox* box = (*list)[i]->AsBox();
    if (box == nullptr) continue;
    // Copied once, into the array's own element.
    const int at = out.Add(*box);
    if (at >= 0) out[at].GetBox().SetExtents(box->GetBox().mExtents + VisVector_cl(margin, margin, 0.0f));
  }
  if (built) DeleteShapes(shapes);
}

// The shape is tested as it stands, with no copy and no margin; a null shape collides with
// nothing.
bool ERouterEnvironment::TestShape(EGenericObject* object, ECollisionObject* shape, uint32_t flags, bool useClass,
                                   int terrainClass) {
  return shape != nullptr && mGrid.HasCollision(object, shape, flags, useClass, terrainClass);
}

void ERouterEnvironment::QueryObstacles(const VisVector_cl& min, const VisVector_cl& max, RouterShapeSet& out,
                                        uint32_t flags) {
  mGrid.CollectObstacles(min, max, out, flags);
}

float ERouterEnvironment::GetSpeedFactor(EGenericObject* object, const VisVector_cl& point) {
  return mAreaGrid.GetSpeedFactor(object, point);
}

float ERouterEnvironment::GetSpeedFactorForClass(int terrainClass, const VisVector_cl& point) {
  return mAreaGrid.GetSpeedFactorForClass(terrainClass, point);
}

void ERouterEnvironment::OptimizeBoxes() { mGrid.MergeBoxes(*this); }

// Takes over all three boxes: c is filed and kept by a's entry, a and b are deleted and must not
// be used afterwards. c must already list all its merged owners, as the links are made from that
// list. If a stood for A and B and b belonged to C, c lists A, B and C, and mMergedBy then leads
// from each of them to c.
void ERouterEnvironment::ReplaceMerged(ECollisionBox* a, ECollisionBox* b, ECollisionBox* c) {
  if (ShapeNode* holder = FindEntry(a->GetOwner())) {
    growarray<ECollisionObject*>& shapes = holder->value.shapes;
    for (int i = 0; i < shapes.GetCount(); ++i)
      if (shapes[i] == a) shapes[i] = c;
  }
  if (ShapeNode* other = FindEntry(b->GetOwner())) {
    growarray<ECollisionObject*>& shapes = other->value.shapes;
    for (int i = 0; i < shapes.GetCount(); ++i) {
      if (shapes[i] == b) {
        shapes.RemoveAt(i);
        break;
      }
    }
    // b's owner may end up without an entry; its link in mMergedBy is then what lets RemoveObject
    // find the box that stands for it.
    if (shapes.GetCount() == 0) Drop(other);
  }
  mGrid.Insert(c);
  mShapeIds.Insert(c->GetId(), c);
  for (ECollisionBox* old : {a, b}) {
    mGrid.Remove(old);
    if (auto* id = mShapeIds.Find(old->GetId()); id != nullptr && id->value == old) mShapeIds.RemoveAt(id);
    growarray<EGenericObject*>& owners = old->GetMergedOwners();
    for (int i = 0; i < owners.GetCount(); ++i) {
      auto it = mMergedBy.find(owners[i]);
      // Owners of a box that was never merged have no link yet, which is no error.
      if (it == mMergedBy.end()) continue;
      it->second.erase(std::remove(it->second.begin(), it->second.end(), old), it->second.end());
      if (it->second.empty()) mMergedBy.erase(it);
    }
  }
  growarray<EGenericObject*>& owners = c->GetMergedOwners();
  for (int i = 0; i < owners.GetCount(); ++i) {
    std::vector<ECollisionBox*>& boxes = mMergedBy[owners[i]];
    if (std::find(boxes.begin(), boxes.end(), c) == boxes.end()) boxes.push_back(c);
  }
  delete a;
  delete b;
}

// The grids are emptied while the shapes still exist, and only then are the shapes deleted through
// their entries. The id map and mMergedBy hold plain pointers to the same shapes and are just
// emptied. A read shape record that was not yet restored is dropped too.
void ERouterEnvironment::Clear() {
  mRecordRead.clear();
  mHasRecordRead = false;
  mGrid.Clear();
  mAreaGrid.Clear();
  // The objects themselves may be gone already (the scene clears first).
  for (ShapeNode* node = mShapes.First(); node != nullptr; node = mShapes.Next(node)) DeleteShapes(node->value.shapes);
  mShapes.Clear();
  mShapeIndex.clear();
  // The entries go without Drop, so the cached node has to be forgotten here.
  mLastLookedUp = nullptr;
  mShapeIds.Clear();
  mVolumes.Clear();
  // Makes the next GetHouseVolumes rebuild, as its list still holds the volumes that just went.
  ++mVolumeSerial;
  mMergedBy.clear();
  mFreeCandidates.Clear();
  mAvailableCandidates.Clear();
  mStreets[0].Clear();
  mStreets[1].Clear();
}

void ERouterEnvironment::DrawDebug() {
  for (ShapeNode* node = mShapes.First(); node != nullptr; node = mShapes.Next(node))
    for (int i = 0; i < node->value.shapes.GetCount(); ++i) node->value.shapes[i]->DebugDraw();
  for (auto* v = mVolumes.First(); v != nullptr; v = mVolumes.Next(v)) v->value.volume.Draw(0, 255, 255);
  auto cross = [](const RouterCandidate& c, const VColorRef& colour) {
    const VisVector_cl& p = c.point;
    Vision::Game.DrawSingleLine(p - VisVector_cl(20, 0, 0), p + VisVector_cl(20, 0, 0), colour, 2.0f);
    Vision::Game.DrawSingleLine(p - VisVector_cl(0, 20, 0), p + VisVector_cl(0, 20, 0), colour, 2.0f);
  };
  // Available candidates show as white crosses, yellow when blocked; the free ones below as light
  // blue, red when blocked. Each cross is 40 units across.
  for (int i = 0; i < mAvailableCandidates.GetCount(); ++i)
    cross(mAvailableCandidates[i],
          mAvailableCandidates[i].blocked ? VColorRef(255, 255, 0, 255) : VColorRef(255, 255, 255, 255));
  for (int i = 0; i < mFreeCandidates.GetCount(); ++i)
    cross(mFreeCandidates[i], mFreeCandidates[i].blocked ? VColorRef(255, 0, 0, 255) : VColorRef(128, 128, 255, 255));
  mStreets[0].DebugDraw();
  mStreets[1].DebugDraw();
}
