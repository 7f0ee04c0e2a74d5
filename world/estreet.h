#pragma once
// EStreet: a road or a waterway of the map for the route finder: an open
// centre line whose segments carry a lane offset (the width stored under the
// id of each segment's first point), and the two lanes derived from it, one
// on each side in the two directions of travel. The route finder's street
// graph of the street's type (0 car street, 1 water street) takes it.
#include <cstdint>

#include "baselib/containers/maptree.h"
#include "world/eactor.h"
#include "world/polygon.h"

class EStreet : public EActor {
 public:
  static constexpr uint32_t kMapVersion = 257;
  enum StreetType : int32_t { kCarStreet = 0, kWaterStreet = 1 };

  EStreet();
  ~EStreet() override;

  bool SerializeTo(Archive& archive) override;
  // A cut or damaged state leaves the street as it was (logged).
  bool SerializeFrom(Archive& archive) override;
  bool WriteToMap(BLFile* file) override;
  // Every version up to 257; newer ones and a centre line that cannot be
  // read fail the block (logged).
  bool ReadFromMap(BLFile* file) override;

  // The stored width of the point (of the one before for the last point); 0
  // for none.
  float GetWidth(const PolygonVertex* point) const;
  // Stores the width, rebuilds the lanes and files the street again.
  void SetWidth(const PolygonVertex* point, float width, bool notify);
  void SetStreetType(int type);
  int GetStreetType() const { return mStreetType; }
  void RebuildLanes();
  // After an edit of the centre line: points without a width take the one
  // before, else the one after, else 200; then the lanes and the filing.
  void Refresh();
  void DrawEditor(bool selected) const;

  Polygon& GetCentreLine() { return mCentreLine; }
  const Polygon& GetCentreLine() const { return mCentreLine; }
  const Polygon& GetLaneA() const { return mLaneA; }
  const Polygon& GetLaneB() const { return mLaneB; }
  // The widths by point id.
  const maptree<int32_t, float>& GetWidths() const { return mWidths; }

 private:
  void NotifyRouter(bool notify);
  // The widths of the points but the last, in order.
  void CollectWidths(growarray<float>& out) const;

  Polygon mCentreLine;
  Polygon mLaneA;
  Polygon mLaneB;
  int32_t mKnownChangeCount = 0;
  int32_t mStreetType = kCarStreet;
  maptree<int32_t, float> mWidths;
};
