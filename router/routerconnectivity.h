#pragma once
// Which cells of the obstacle grid an owner of one size and terrain class
// can reach from which: the open cells labelled by their connected component
// (eight neighbours). A cell is closed only when no owner of the class can
// stand anywhere in it: every point of it lies within the class's least half
// width of a blocking upright box that stands higher and lower than the
// owner can at that place, or inside a blocking area that holds the owner's
// centre there (one shape for the whole cell, or several, each for parts of
// it). Two cells of different components are therefore never joined by a
// path of the owner; cells that are open may still be unreachable, behind
// walls thinner than a cell for instance.
//
// Shapes that move or can be set moving (persons, vehicles, rigid bodies)
// never close a cell. When shapes are filed or taken out, the cells round
// them are judged again and the labels of the components they touch are
// worked out anew, both when a label is next asked for.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "router/routercellmap.h"

class ConvexPolygon;
class ECollisionObject;
class ERouterGrid;

class RouterConnectivity {
 public:
  // What an owner of the class is sure to fill, relative to its placement:
  // a disc of the radius about the placement, reaching at least from bottom
  // to top in height, with its box's centre between the two centre heights.
  struct Profile {
    int terrainClass = 0;
    float radius = 0.0f;
    float bottom = 0.0f;
    float top = 0.0f;
    float centreLow = 0.0f;
    float centreHigh = 0.0f;
  };
  // How far an owner may stand above or below the ground or floors of a
  // cell.
  static constexpr float kHeightSlack = 50.0f;

  // Puts every shape the grid holds into the list, for a judgement of all.
  using ShapeCollector = std::function<void(std::vector<ECollisionObject*>&)>;

  RouterConnectivity(const Profile& profile, ERouterGrid& grid, ShapeCollector collector);

  const Profile& GetProfile() const { return mProfile; }
  // The shape was filed or is about to be taken out, or (changed) its
  // terrain or outline changed in place.
  void NoteShape(ECollisionObject* shape, bool changed);
  // Whether the shape can be a wall of any labelling: an area, or a static
  // shape that is no area. A shape that cannot be is no wall whatever the
  // size or terrain.
  static bool CanBeWall(ECollisionObject* shape);
  // Everything is judged again.
  void NoteAll();

  // 0 for a closed cell; equal labels for cells of one component.
  int32_t GetLabel(int x, int y);
  bool IsClosed(int x, int y);
  const RouterCellMap& GetCellMap() const { return mMap; }

 private:
  // The shape closes the square x0..x1, y0..y1 of the cell x, y (whose
  // heights count).
  bool Closes(ECollisionObject* shape, int x, int y, float x0, float y0, float x1, float y1);
  bool ClosesCell(ECollisionObject* shape, int x, int y);
  // The shape may close a part of the cell.
  bool Touches(ECollisionObject* shape, int x, int y);
  // The candidates together close every point of the cell: each part of it
  // closed by one of them, the cell halved on both axes down to squares of
  // a 32nd of its side.
  bool CloseTogether(const std::vector<ECollisionObject*>& candidates, int x, int y);
  // Of the square x0, y0 of the side in cell x, y, by the shapes of mCovers.
  bool CoverSquare(int x, int y, float x0, float y0, float size, int depth);
  // Some shape of mCovers reaches the point (an area counts as reaching).
  bool IsCovered(float px, float py) const;
  // The shape may close cells at all.
  bool IsWall(ECollisionObject* shape) const;
  // The heights an owner may stand at in the cell.
  void GetHeightBand(int x, int y, float& low, float& high);
  // Judges the cells of the pending rectangles and labels anew.
  void Update();
  void JudgeCell(int x, int y);
  void Relabel();
  void Flood(int start, int32_t label);

  // A wall that may close parts of a cell: a box with its outline and reach,
  // or an area (no outline).
  struct Cover {
    ECollisionObject* shape;
    const ConvexPolygon* outline;
    float limit;
  };
  static constexpr int kCoverDepth = 5;

  struct CellRect {
    int x0, y0, x1, y1;
  };

  Profile mProfile;
  ERouterGrid& mGrid;
  ShapeCollector mCollector;
  RouterCellMap mMap;
  std::vector<uint8_t> mClosed;
  std::vector<int32_t> mLabels;
  // The band of heights per cell, valid while the stamp equals mBandStamp.
  std::vector<float> mBandLow;
  std::vector<float> mBandHigh;
  std::vector<uint32_t> mBandStamps;
  uint32_t mBandStamp = 1;
  std::vector<CellRect> mPending;
  bool mAllPending = true;
  // Cells whose state changed since the last labelling.
  std::vector<int32_t> mChanged;
  std::vector<int32_t> mQueue;
  std::vector<ECollisionObject*> mSeen;
  std::vector<ECollisionObject*> mCandidates;
  std::vector<Cover> mCovers;
  // During a full judgement: the cells walls touch, with the walls.
  std::vector<std::pair<int32_t, ECollisionObject*>> mTouches;
  std::vector<uint8_t> mNear;
  int32_t mNextLabel = 1;
};
