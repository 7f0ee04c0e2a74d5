// Path's members: the path's type and speed and its point lists.
#include "Scripting/scripthandles.h"
#include "Scripting/scriptobjecthelpers.h"
#include "world/epath.h"
#include "world/polygon.h"

namespace ScriptApi {

namespace {

// The point of a lane at a position from 0; null outside the lane.
const PolygonVertex* PathLanePointAt(const Polygon& lane, int index) {
  // Positions run from 0 to the vertex count minus 1: in a lane of three points 2 is the last
  // valid one, and 3 or -1 gives null.
  if (index < 0 || index >= lane.GetVertexCount()) return nullptr;
  const auto* node = lane.GetVertices().GetHead();
  // The vertices form a linked list, so reaching index 2 takes two steps from the head. A loop
  // calling GetPoint for each index walks the list anew every time.
  for (int i = 0; i < index && node != nullptr; ++i) node = node->next;
  return node != nullptr ? node->value : nullptr;
}

}  // namespace

PathType Path::GetPathType() const { return IsValid() ? static_cast<PathType>(mPath->mPathType) : PATH_FORWARD; }

void Path::SetPathType(PathType type_) {
  // A type outside PATH_FORWARD to PATH_PINGPONG is ignored and the old one stays.
  if (IsValid() && type_ >= PATH_FORWARD && type_ <= PATH_PINGPONG) mPath->mPathType = type_;
}

float Path::GetPathSpeed() { return IsValid() ? mPath->mPathSpeed : 0.0f; }

// Unlike the other flags of these handles, the fallback for a missing path is true.
bool Path::GetOnFinishDeleteObject() const { return IsValid() ? mPath->mOnFinishDeleteObject : true; }

void Path::SetOnFinishDeleteObject(bool delete_) {
  if (IsValid()) mPath->mOnFinishDeleteObject = delete_;
}

Vector Path::GetStartPosition() const { return IsValid() ? ScriptVectorOf(mPath->GetStartPoint()) : Vector(); }

// The forward list: lane A.
int Path::GetNumPoints() { return IsValid() ? mPath->mLaneA.GetVertexCount() : 0; }

Vector Path::GetPoint(int index_) {
  if (!IsValid()) return Vector();
  const PolygonVertex* point = PathLanePointAt(mPath->mLaneA, index_);
  return point != nullptr ? ScriptVectorOf(point->Position()) : Vector();
}

// -1 covers both a missing path and an index outside the lane.
int Path::GetPointID(int index_) {
  if (!IsValid()) return -1;
  const PolygonVertex* point = PathLanePointAt(mPath->mLaneA, index_);
  return point != nullptr ? point->id : -1;
}

float Path::GetDistance(const Vector& pos_) const {
  // NaN or infinite coordinates are stopped before they reach the engine. The 0 returned then
  // looks the same as a real distance of 0.
  if (!IsValid() || !IsFiniteVector(pos_)) return 0.0f;
  return mPath->GetDistance(EngineVectorOf(pos_), 0);
}

Vector Path::GetNearestPoint(const Vector& pos_) {
  if (!IsValid() || !IsFiniteVector(pos_)) return Vector();
  return ScriptVectorOf(mPath->GetNearestPoint(EngineVectorOf(pos_)));
}

int Path::GetNearestPointIndex(const Vector& pos_) {
  if (!IsValid() || !IsFiniteVector(pos_)) return -1;
  return mPath->GetNearestPointIndex(EngineVectorOf(pos_));
}

}  // namespace ScriptApi
