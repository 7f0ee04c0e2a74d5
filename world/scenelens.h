#pragma once
// SceneLens: the magnifying lens around the mouse cursor. While active, the
// frame copies the screen square under the cursor into the lens texture and
// draws it enlarged in a circle with a rim and a crosshair.
#include <vector>

#include "engine/render/vistextureobject.h"

class Archive;

class SceneLens {
 public:
  static constexpr int kRimPoints = 30;

  // One vertex of the lens drawing, in the -1 .. 1 screen range.
  struct Vertex {
    float x, y, u, v;
  };

  SceneLens();
  ~SceneLens();
  SceneLens(const SceneLens&) = delete;
  SceneLens& operator=(const SceneLens&) = delete;

  void SetActive(bool active) { mActive = active; }
  bool IsActive() const { return mActive; }
  void Toggle() { mActive = !mActive; }
  // The square copied from the screen: its corner (screen pixels, y from the
  // bottom) for the mouse position; false while inactive.
  bool Grab(float mouseX, float mouseY, float screenHeight, int& x, int& y);
  // The fan, the rim strip and the crosshair quad around the mouse; false
  // (and nothing) while inactive.
  bool Draw(float mouseX, float mouseY, float screenWidth, float screenHeight);
  int GetWidth() const;
  // Grab and Draw for the frame: copies the square under the mouse into the
  // lens texture and draws the fan and the rim with it, then the crosshair,
  // through the 2-D batch; false while inactive.
  bool Present(float mouseX, float mouseY, float screenWidth, float screenHeight);
  // The geometry of the last Draw.
  const std::vector<Vertex>& GetFan() const { return mFan; }
  const std::vector<Vertex>& GetRing() const { return mRing; }
  const std::vector<Vertex>& GetCrosshair() const { return mCrosshair; }

  bool SerializeTo(Archive& archive) const;
  bool SerializeFrom(Archive& archive);

 private:
  int GetHeight() const;

  bool mActive = false;
  VTextureObjectPtr mTexture;
  VTextureObjectPtr mCrosshairTexture;
  std::vector<Vertex> mFan;
  std::vector<Vertex> mRing;
  std::vector<Vertex> mCrosshair;
};
