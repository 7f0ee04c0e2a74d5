// The local search's saved form: the base part and, while computing, the
// whole graph, the open list, the moves and the sets. Shape ids do not
// survive a load, so a computing search is read whole, checked, and then set
// up again from its start, target and flags at its next Compute.
#include "baselib/console/console.h"
#include "baselib/containers/maptree.h"
#include "baselib/streams/archive.h"
#include "router/erouterlocalsearch.h"
#include "router/routerconstants.h"

namespace {

// The least bytes of the records (untagged values).
constexpr int kNodeBytes = 42;
// The fields take 50 bytes: kind 4, pose 17, four ints 16, three 4-byte costs 12, direction 1. The
// other 2 leave one byte for each curve.
constexpr int kItemBytes = 52;
// Three ints and a bool: 4 + 4 + 1 + 4 = 13. A corner entry adds the 4 bytes of its node id, so
// its reader asks for 17.
constexpr int kKeyBytes = 13;
// Counts the 4-byte move number stored ahead of each move: 4 + 1 for the direction + 1 at least
// for the curve + two poses of 17 = 40.
constexpr int kMoveBytes = 40;

// Bounds a count read from the archive before a loop trusts it. The product is taken in 64 bits so
// that a large count cannot wrap: 10 nodes of 42 bytes need 420 bytes left. Zero passes, and the
// loop after it then does nothing.
bool CountFits(Archive& archive, int count, int each) {
  return count >= 0 && count <= ERouterLocalSearch::kMaxSavedEntries &&
         static_cast<int64_t>(count) * each <= archive.GetBytesLeft();
}

// The order obstacle, corner, side, house is the stored format; ReadKey must take the values in
// the same order.
void WriteKey(Archive& archive, const CornerKey& key) {
  archive.Write(static_cast<int>(key.obstacle));
  archive.Write(static_cast<int>(key.corner));
  archive.Write(key.side != 0);
  archive.Write(static_cast<int>(key.house));
}

// Reads into locals first, so a failed read leaves the caller's key as it was.
bool ReadKey(Archive& archive, CornerKey& key) {
  int obstacle = 0, corner = 0, house = -1;
  bool side = false;
  if (archive.Read(obstacle) == 0 || archive.Read(corner) == 0 || archive.Read(side) == 0 || archive.Read(house) == 0)
    return false;
  // The constructor takes the house before the side, the reverse of the stored order.
  key = CornerKey(obstacle, corner, house, side ? 1 : 0);
  return true;
}

// Writes 17 bytes: a position of three floats, the heading and one byte of direction.
void WritePose(Archive& archive, const RouterPose& pose) {
  archive.Write(pose.position);
  archive.Write(pose.heading);
  archive.Write(static_cast<char>(pose.direction));
}

// Position and heading are read straight into the pose, so after a failure it may be partly
// overwritten and must not be used.
bool ReadPose(Archive& archive, RouterPose& pose) {
  char direction = 0;
  if (archive.Read(pose.position) == 0 || archive.Read(pose.heading) == 0 || archive.Read(direction) == 0) return false;
  // The cast back from char restores the byte written, also for values above 127 where char is
  // signed.
  pose.direction = static_cast<uint8_t>(direction);
  return true;
}

void WriteNode(Archive& archive, const SearchNode& node) {
  archive.Write(static_cast<int>(node.id));
  // The count goes ahead of the links so that ReadNode can check it against the bytes left before
  // it loops.
  archive.Write(node.links.GetCount());
  for (int i = 0; i < node.links.GetCount(); ++i) archive.Write(static_cast<int>(node.links[i]));
  archive.Write(static_cast<int>(node.obstacle));
  archive.Write(node.side != 0);
  archive.Write(static_cast<int>(node.corner));
  archive.Write(static_cast<int>(node.walk));
  archive.Write(node.position);
  archive.Write(node.heading);
  archive.Write(node.hasHeading != 0);
  archive.Write(static_cast<int>(node.house));
}

// Fills a node from the order WriteNode stores. On false the node may be half filled, and the
// caller deletes it.
bool ReadNode(Archive& archive, SearchNode& node) {
  int id = 0, count = 0;
  if (archive.Read(id) == 0 || archive.Read(count) == 0) return false;
  // Id 0 stands for "no node" in the saved form, so a node may not carry it. The upper limit
  // bounds what the id counter is later moved past.
  if (id <= 0 || id > SearchNode::kMaxLoadedId || !CountFits(archive, count, 4)) return false;
  node.id = id;
  node.links.Clear();
  for (int i = 0; i < count; ++i) {
    int link = 0;
    if (archive.Read(link) == 0) return false;
    // A link is an id and may name a node that comes later in the stream, so it is not resolved
    // here.
    node.AddLink(link);
  }
  // The locals have the types WriteNode wrote, int and bool, and are converted to the node's own
  // fields only once all of them are read.
  int obstacle = 0, corner = 0, walk = 0, house = -1;
  bool side = false, hasHeading = false;
  if (archive.Read(obstacle) == 0 || archive.Read(side) == 0 || archive.Read(corner) == 0 || archive.Read(walk) == 0 ||
      archive.Read(node.position) == 0 || archive.Read(node.heading) == 0 || archive.Read(hasHeading) == 0 ||
      archive.Read(house) == 0)
    return false;
  node.obstacle = obstacle;
  node.side = side ? 1 : 0;
  node.corner = corner;
  node.walk = walk;
  node.hasHeading = hasHeading ? 1 : 0;
  node.house = house;
  return true;
}

// Can fail only through the curve; by then the direction is already in the archive, so a false
// result means the whole save is to be given up.
bool WriteMove(Archive& archive, const SearchMove& move) {
  archive.Write(static_cast<char>(move.direction));
  if (!move.curve.Write(archive)) return false;
  WritePose(archive, move.start);
  WritePose(archive, move.end);
  return true;
}

bool ReadMove(Archive& archive, SearchMove& move) {
  char direction = 0;
  if (archive.Read(direction) == 0 || !move.curve.Read(archive)) return false;
  move.direction = static_cast<uint8_t>(direction);
  return ReadPose(archive, move.start) && ReadPose(archive, move.end);
}

}  // namespace

// Writes in an order SerializeFrom repeats value by value; a field added, dropped or moved here
// needs the same change there. Nodes come first because the start, the open items and the corners
// refer to them by id.
bool ERouterLocalSearch::SerializeTo(Archive& archive) {
  if (!ERouterSearch::SerializeTo(archive)) return false;
  // The reader makes the same test after its own base part, so both sides agree on whether
  // anything follows.
  if (mState != SEARCH_COMPUTING) return true;
  archive.Write(static_cast<int>(mIterations));
  archive.Write(static_cast<int>(mMaxOpen));
  archive.Write(static_cast<int>(mMaxNodes));
  archive.Write(mNodes.GetCount());
  for (int i = 0; i < mNodes.GetCount(); ++i) WriteNode(archive, *mNodes.Get(i));
  // 0 is written for no start node. ReadNode refuses id 0, so it can never be mistaken for a real
  // one.
  archive.Write(static_cast<int>(mStartNode != nullptr ? mStartNode->id : 0));
  archive.Write(mOpen.GetCount());
  for (int i = 0; i < mOpen.GetCount(); ++i) {
    const SearchItem& item = mOpen.Get(i);
    archive.Write(item.kind);
    WritePose(archive, item.start);
    archive.Write(static_cast<int>(item.parent));
    // A 0 here, or for the target below, makes the load fail: an open item needs both its nodes.
    archive.Write(static_cast<int>(item.mStart != nullptr ? item.mStart->id : 0));
    archive.Write(static_cast<int>(item.mTarget != nullptr ? item.mTarget->id : 0));
    archive.Write(static_cast<int>(item.depth));
    archive.Write(item.g0);
    archive.Write(item.g);
    archive.Write(item.f);
    archive.Write(static_cast<char>(item.direction));
    if (!item.curve1.Write(archive) || !item.curve2.Write(archive)) return false;
  }
  // The entries are written from a tree keyed by corner, and the count is taken from the tree too,
  // so that it matches the number of entries that follow.
  maptree<CornerKey, SearchNode*> corners;
  for (int i = 0; i < mCornerNodes.GetCount(); ++i) corners.Insert(mCornerNodes[i].key, mCornerNodes[i].node);
  archive.Write(corners.GetCount());
  for (auto* entry = corners.First(); entry != nullptr; entry = corners.Next(entry)) {
    WriteKey(archive, entry->key);
    // Every entered corner must have a node, as its id is read without a null test.
    archive.Write(static_cast<int>(entry->value->id));
  }
  WritePose(archive, mStartPose);
  archive.Write(mMoves.GetCount());
  for (int i = 0; i < mMoves.GetCount(); ++i) {
    // The number is the one StoreMove returns for this move: index 0 is move 1, which leaves 0
    // free for "no move".
    archive.Write(i + 1);
    if (!WriteMove(archive, mMoves[i])) return false;
  }
  archive.Write(mParents.GetCount());
  for (int i = 0; i < mParents.GetCount(); ++i) {
    archive.Write(i + 1);
    // Entry i is the parent of move i + 1. StoreMove adds to both lists or to neither, which keeps
    // them in step.
    archive.Write(static_cast<int>(mParents[i]));
  }
  std::vector<CornerKey> reached;
  // Sorted, so that the saved bytes depend on the keys in the set and not on its inner order.
  mReachedSet.GetSorted(reached);
  archive.Write(static_cast<int>(reached.size()));
  for (const CornerKey& key : reached) WriteKey(archive, key);
  archive.Write(mClearance);
  archive.Write(mNarrowClearance);
  archive.Write(static_cast<int>(mBestMove));
  archive.Write(mBestDistance);
  archive.Write(static_cast<int>(mBestDepth));
  archive.Write(mCanReverse != 0);
  archive.Write(mCanTurnOnSpot != 0);
  archive.Write(mUseCurves != 0);
  archive.Write(mUseShunting != 0);
  archive.Write(mCurveLength);
  archive.Write(mMargin);
  archive.Write(mRadiusXY);
  archive.Write(mRadius3D);
  if (!mCollisionBox.SerializeTo(archive)) return false;
  // -1 means no water area, as the sweep tests it.
  archive.Write(static_cast<int>(mWaterArea));
  archive.Write(mCollisionStep);
  return true;
}

// Reads in stages, each count checked before its loop. A false result can leave nodes, items and
// moves already entered, so the search is not usable after it.
bool ERouterLocalSearch::SerializeFrom(Archive& archive) {
  if (!ERouterSearch::SerializeFrom(archive)) {
    LogPrintf("ERouterLocalSearch::SerializeFrom failed");
    return false;
  }
  if (mState != SEARCH_COMPUTING) return true;
  int iterations = 0, maxOpen = 0, maxNodes = 0, count = 0;
  if (archive.Read(iterations) == 0 || archive.Read(maxOpen) == 0 || archive.Read(maxNodes) == 0 ||
      archive.Read(count) == 0 || !CountFits(archive, count, kNodeBytes)) {
    LogPrintf("ERouterLocalSearch::SerializeFrom failed at node %d", 0);
    return false;
  }
  int32_t largest = 0;
  for (int i = 0; i < count; ++i) {
    // Until EnterNode takes the node it belongs to this loop, which is why a failed read deletes
    // it here.
    SearchNode* node = new SearchNode();
    if (!ReadNode(archive, *node)) {
      delete node;
      LogPrintf("ERouterLocalSearch::SerializeFrom failed at node %d", i);
      return false;
    }
    // Kept for the id counter, which is moved past the largest id after the loop.
    if (node->id > largest) largest = node->id;
    EnterNode(node);
  }
  // Two nodes of one id: the graph cannot be told apart.
  if (!mNodes.Sort()) {
    LogPrintf("ERouterLocalSearch::SerializeFrom failed at node %d: an id twice", count);
    return false;
  }
  // New nodes never take the id of a loaded one.
  SearchNode::MoveIdCounterPast(largest);
  int startId = 0;
  if (archive.Read(startId) == 0 || archive.Read(count) == 0 || !CountFits(archive, count, kItemBytes)) {
    LogPrintf("ERouterLocalSearch::SerializeFrom failed at item %d", 0);
    return false;
  }
  // Looked up only now that all nodes are in. A missing start node is accepted here, unlike a
  // missing node of an open item or a corner.
  mStartNode = GetNode(startId);
  for (int i = 0; i < count; ++i) {
    // Made anew in each round and pushed only when both nodes and both curves are in, so the open
    // list never gets a partial item.
    SearchItem item;
    int kind = 0, parent = 0, from = 0, to = 0, depth = 0;
    char direction = 0;
    if (archive.Read(kind) == 0 || !ReadPose(archive, item.start) || archive.Read(parent) == 0 ||
        archive.Read(from) == 0 || archive.Read(to) == 0 || archive.Read(depth) == 0 || archive.Read(item.g0) == 0 ||
        archive.Read(item.g) == 0 || archive.Read(item.f) == 0 || archive.Read(direction) == 0) {
      LogPrintf("ERouterLocalSearch::SerializeFrom failed at item %d", i);
      return false;
    }
    item.kind = kind;
    item.parent = parent;
    item.depth = depth;
    item.direction = static_cast<uint8_t>(direction);
    item.mStart = GetNode(from);
    if (item.mStart == nullptr) {
      LogPrintf("SearchItem::SerializeFrom failed with !mStart");
      LogPrintf("ERouterLocalSearch::SerializeFrom failed at item %d", i);
      return false;
    }
    item.mTarget = GetNode(to);
    if (item.mTarget == nullptr) {
      LogPrintf("SearchItem::SerializeFrom failed with !mTarget");
      LogPrintf("ERouterLocalSearch::SerializeFrom failed at item %d", i);
      return false;
    }
    if (!item.curve1.Read(archive)) {
      LogPrintf("SearchItem::SerializeFrom failed (3)");
      LogPrintf("ERouterLocalSearch::SerializeFrom failed at item %d", i);
      return false;
    }
    if (!item.curve2.Read(archive)) {
      LogPrintf("SearchItem::SerializeFrom failed (4)");
      LogPrintf("ERouterLocalSearch::SerializeFrom failed at item %d", i);
      return false;
    }
    PushItem(item);
  }
  if (archive.Read(count) == 0 || !CountFits(archive, count, kKeyBytes + 4)) {
    LogPrintf("ERouterLocalSearch::SerializeFrom failed at ap %d", 0);
    return false;
  }
  for (int i = 0; i < count; ++i) {
    CornerKey key;
    int id = 0;
    if (!ReadKey(archive, key) || archive.Read(id) == 0) {
      LogPrintf("ERouterLocalSearch::SerializeFrom failed at ap %d", i);
      return false;
    }
    SearchNode* node = GetNode(id);
    if (node == nullptr) {
      LogPrintf("ERouterLocalSearch::SerializeFrom failed because of !node");
      return false;
    }
    EnterCorner(key, node);
  }
  // The start pose sits between the corners and the moves and has no count of its own; the count
  // read here is that of the moves.
  if (!ReadPose(archive, mStartPose) || archive.Read(count) == 0 || !CountFits(archive, count, kMoveBytes)) {
    LogPrintf("ERouterLocalSearch::SerializeFrom failed at move %d", 0);
    return false;
  }
  mMoves.Clear();
  for (int i = 0; i < count; ++i) {
    int id = 0;
    SearchMove move;
    if (archive.Read(id) == 0 || !ReadMove(archive, move)) {
      LogPrintf("ERouterLocalSearch::SerializeFrom failed at move %d", i);
      return false;
    }
    // Moves are numbered from 1 in the order stored; another id is dropped.
    if (id == mMoves.GetCount() + 1) mMoves.Add(move);
  }
  // Each entry is two ints, the move's number and its parent's, hence 8 bytes.
  if (archive.Read(count) == 0 || !CountFits(archive, count, 8)) {
    LogPrintf("ERouterLocalSearch::SerializeFrom failed at move %d", 0);
    return false;
  }
  mParents.Clear();
  for (int i = 0; i < count; ++i) {
    int id = 0, parent = 0;
    if (archive.Read(id) == 0 || archive.Read(parent) == 0) {
      LogPrintf("ERouterLocalSearch::SerializeFrom failed at move %d", i);
      return false;
    }
    // Same numbering as the moves: with stored numbers 1, 2, 4 the third is dropped, since 3 is
    // expected next.
    if (id == mParents.GetCount() + 1) mParents.Add(parent);
  }
  if (archive.Read(count) == 0 || !CountFits(archive, count, kKeyBytes)) {
    LogPrintf("ERouterLocalSearch::SerializeFrom failed at reached %d", 0);
    return false;
  }
  for (int i = 0; i < count; ++i) {
    CornerKey key;
    if (!ReadKey(archive, key)) {
      LogPrintf("ERouterLocalSearch::SerializeFrom failed at reached %d", i);
      return false;
    }
    mReachedSet.Insert(key);
  }
  // Ints and flags pass through locals of the types written; the members read directly below are
  // overwritten even if a later read fails.
  int bestMove = 0, bestDepth = 0;
  bool canReverse = false, canTurn = false, useCurves = false, useShunting = false;
  if (archive.Read(mClearance) == 0 || archive.Read(mNarrowClearance) == 0 || archive.Read(bestMove) == 0 ||
      archive.Read(mBestDistance) == 0 || archive.Read(bestDepth) == 0 || archive.Read(canReverse) == 0 ||
      archive.Read(canTurn) == 0 || archive.Read(useCurves) == 0 || archive.Read(useShunting) == 0 ||
      archive.Read(mCurveLength) == 0 || archive.Read(mMargin) == 0 || archive.Read(mRadiusXY) == 0 ||
      archive.Read(mRadius3D) == 0) {
    LogPrintf("ERouterLocalSearch::SerializeFrom failed");
    return false;
  }
  if (!mCollisionBox.SerializeFrom(archive)) {
    LogPrintf("ERouterLocalSearch::SerializeFrom failed with !mCollisionBox.SerializeFrom");
    return false;
  }
  int water = -1;
  if (archive.Read(water) == 0 || archive.Read(mCollisionStep) == 0) {
    LogPrintf("ERouterLocalSearch::SerializeFrom failed");
    return false;
  }
  // Set only after the last read has succeeded, so a failed load leaves these members as they
  // were.
  mIterations = iterations;
  mMaxOpen = maxOpen;
  mMaxNodes = maxNodes;
  mBestMove = bestMove;
  mBestDepth = bestDepth;
  mCanReverse = canReverse ? 1 : 0;
  mCanTurnOnSpot = canTurn ? 1 : 0;
  mUseCurves = useCurves ? 1 : 0;
  mUseShunting = useShunting ? 1 : 0;
  mWaterArea = water;
  // The shapes the graph names were made anew with the loaded world: start
  // again from the saved start.
  mRestartPending = true;
  return true;
}
