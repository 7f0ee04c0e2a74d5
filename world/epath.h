#pragma once
// EPath: a line of points placed in the editor, with a width at every point
// and two lanes beside it, that vehicles and persons follow.
#include <cstdint>

#include "baselib/containers/maptree.h"
#include "world/eactor.h"
#include "world/polygon.h"

enum PathType : int32_t { PATH_FORWARD = 0, PATH_BACKWARD = 1, PATH_LOOP = 2, PATH_PINGPONG = 3 };

// A node of a lane: a node of the lane polygon's point list.
using EPathNode = list<PolygonVertex*>::Node;

class EPath : public EActor {
 public:
  static constexpr uint32_t kMapVersion = 261;
  // The width a new point gets when no neighbour has one.
  static constexpr float kDefaultWidth = 200.0f;
  // The answer of the distance queries without points.
  static constexpr float kNoDistance = 1e30f;

  EPath();
  ~EPath() override;

  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;
  bool WriteToMap(BLFile* file) override;
  bool ReadFromMap(BLFile* file) override;

  // The width of the point's segment (the last point of an open path takes
  // the one before it); 0 when none is stored.
  float GetPointWidth(const PolygonVertex* point) const;
  void SetPointWidth(const PolygonVertex* point, float width);
  void UpdateLanes();
  // After an edit of the centre line: new lanes, and a width for every point
  // but the last that has none.
  void RefreshAfterEdit();
  // Lane A forward, lane B backward (swapped for PATH_BACKWARD); null for an
  // unknown path type.
  Polygon* GetLane(bool forward);
  VisVector_cl GetStartPoint();
  // The n-th centre point from 1 (the last for a larger n).
  VisVector_cl GetPoint(int n);
  // Distance to list 0 (the centre line), 1 (lane B) or 2 (lane A), with the
  // nearest segment's vector and the node of its end when asked.
  float GetDistance(const VisVector_cl& point, int listNumber, VisVector_cl* segment = nullptr,
                    EPathNode** next = nullptr);
  VisVector_cl GetNearestPoint(const VisVector_cl& point);
  int GetNearestPointIndex(const VisVector_cl& point);
  // Civilian vehicles standing on the path near lane A; the first one's
  // position into first.
  int CountVehiclesOnPath(VisVector_cl* first);
  void Draw(bool selected);
  void DrawWidths(bool selected);
  void DrawHighlighted(bool highlighted) { Draw(highlighted); }

  // The lane's node that follows the node (for PATH_LOOP the first after the
  // last); null at the end.
  EPathNode* NextNode(Polygon* lane, EPathNode* node) const;
  // The lane's node of the point id; null when none has it.
  static EPathNode* FindNode(Polygon* lane, int32_t id);
  // The lane's node nearest to the position; null for an empty lane.
  static EPathNode* NearestNode(Polygon* lane, const VisVector_cl& position);

  Polygon mPoints;
  Polygon mLaneB;
  Polygon mLaneA;
  int32_t mPathType = PATH_FORWARD;
  float mPathSpeed = 5.0f;
  bool mOnFinishDeleteObject = true;
  int32_t mSeenChangeCount = 0;
  maptree<int32_t, float> mPointWidths;

 private:
  float StoredWidth(int32_t id) const;
  void LogNoPoints() const;
};

// The scene's path nearest to the point among those of the name (or, with
// prefix, those whose name begins with it), ignoring case; null with a log
// line when none qualifies.
EPath* FindNearestPath(const char* name, const VisVector_cl& point, bool prefix);

// A vector of the point.
inline VisVector_cl PointOf(const PolygonVertex* v) { return VisVector_cl(v->x, v->y, v->z); }
