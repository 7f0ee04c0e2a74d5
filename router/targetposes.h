#pragma once
// Whether an upright box can stand anywhere within reach of some points:
// its poses in cells of position (squares of kCell units) and heading (one
// of kHeadings bins), each cell judged by the part of the box that every
// pose of the cell covers. A cell whose part meets a wall holds no free
// pose; when that holds for every cell near the points, no placement of the
// box within the reach is free.
#include <vector>

class TargetPoses {
 public:
  static constexpr float kCell = 4.0f;
  static constexpr int kHeadings = 512;

  // An upright wall's footprint: centre, first axis (unit), half extents
  // along the axis and across it.
  struct Wall {
    float cx = 0.0f, cy = 0.0f;
    float ux = 1.0f, uy = 0.0f;
    float ex = 0.0f, ey = 0.0f;
  };
  // The box relative to its placement, in the frame of its heading: half
  // extents and the offset of its centre.
  struct Footprint {
    float ex = 0.0f, ey = 0.0f;
    float ox = 0.0f, oy = 0.0f;
  };
  enum Result {
    kNoneFree,  // every pose within the reach meets a wall
    kSomeFree,  // some cell may hold a free pose
    kTooMany,   // more cells than allowed to judge
  };

  explicit TargetPoses(const Footprint& box);
  void AddWall(const Wall& wall);
  // The poses whose placement lies within the radius of one of the points;
  // at most maxCells cells are judged.
  Result Judge(const float* xs, const float* ys, int count, float radius, int maxCells);
  int GetJudged() const { return mJudged; }
  // Whether the part of the box every pose of the cell round the pose
  // covers meets a wall.
  bool IsCellClosed(float x, float y, float heading);

 private:
  bool Closed(float px, float py, int bin);

  Footprint mBox;
  // The part's half extents (not above 0: no part).
  float mCoreX = 0.0f, mCoreY = 0.0f;
  std::vector<Wall> mWalls;
  // Each wall's x-y bounds.
  std::vector<float> mBounds;
  int mJudged = 0;
};
