/*
 * Copies a piece of the screen into a texture and draws it back enlarged around the mouse. Present
 * runs the frame: Grab finds the square to copy, Draw rebuilds the three vertex lists without
 * drawing them, then the copy is made and the lists go to the 2-D batch as quads. The active flag
 * gates all of this and is the only state that is saved.
 */
#include "world/scenelens.h"

#include <cmath>

#include "app/registrations/renderregistrations.h"
#include "baselib/streams/archive.h"
#include "engine/core/visglobals.h"
#include "engine/math/vcolorref.h"
#include "engine/render/visdraw2d.h"
#include "engine/render/visrenderer.h"
#include "engine/render/vistexturemanager.h"
#include "engine/render/vistextureobject.h"

namespace {

// Stands in for the texture's width while there is no texture or it reports no size.
constexpr int kDefaultWidth = 128;
constexpr float kPi = 3.14159265358979f;

}  // namespace

SceneLens::SceneLens() {
  // Without a running engine both textures stay null, so the size getters and Present check for
  // that.
  if (!Vision::IsInitialized()) return;
  mTexture = Vision::TextureManager.Load2DTexture("base:Textures/Buffer/SceneLens.dds");
  mCrosshairTexture = Vision::TextureManager.Load2DTexture("mod:Textures/crosshair.dds");
}

SceneLens::~SceneLens() = default;

int SceneLens::GetWidth() const {
  return mTexture != nullptr && mTexture->GetTextureWidth() > 0 ? mTexture->GetTextureWidth() : kDefaultWidth;
}

int SceneLens::GetHeight() const {
  return mTexture != nullptr && mTexture->GetTextureHeight() > 0 ? mTexture->GetTextureHeight() : GetWidth();
}

bool SceneLens::Grab(float mouseX, float mouseY, float screenHeight, int& x, int& y) {
  if (!mActive) return false;
  const int w = GetWidth();
  const int h = GetHeight();
  x = static_cast<int>(mouseX) - w / 2;
  // The mouse's y counts from the top and the result from the bottom. With a 128 by 128 texture,
  // the mouse at (400, 300) and a screen height of 768, the corner is x = 336, y = 768 - 64 - 300
  // = 404.
  y = static_cast<int>(screenHeight) - h / 2 - static_cast<int>(mouseY);
  return true;
}

bool SceneLens::Draw(float mouseX, float mouseY, float screenWidth, float screenHeight) {
  // The lists are emptied before the checks, so a false return leaves no geometry of an earlier
  // frame behind.
  mFan.clear();
  mRing.clear();
  mCrosshair.clear();
  if (!mActive || screenWidth <= 0.0f || screenHeight <= 0.0f) return false;
  const float r = static_cast<float>(GetWidth()) * cvar::z4_lens_scale().GetFloat();
  // The two settings are diameters in texture coordinates, halved to radii around the centre 0.5.
  // With a scale of 1 and an inner setting of 0.85, 0.85 of the width on screen shows 0.425 of the
  // texture, an enlargement of 2.
  const float inner = cvar::z4_lens_inner().GetFloat() / 2.0f;
  const float outer = cvar::z4_lens_outer().GetFloat() / 2.0f;
  auto at = [&](float px, float py, float u, float v) {
    return Vertex{px / screenWidth * 2.0f - 1.0f, 1.0f - py / screenHeight * 2.0f, u, v};
  };
  mFan.push_back(at(mouseX, mouseY, 0.5f, 0.5f));
  for (int k = 0; k < kRimPoints; ++k) {
    // Dividing by one less than the point count puts the last point on the first again, so 30
    // points close the circle with 29 segments.
    const float a = static_cast<float>(k) * 2.0f * kPi / static_cast<float>(kRimPoints - 1);
    const float c = std::cos(a), s = std::sin(a);
    // v falls as the screen y grows, because the square was copied from the bottom up. The fan
    // ends at 0.85 of the radius, where the rim's inner points lie, so the two meet without a gap.
    mFan.push_back(at(mouseX + c * 0.85f * r, mouseY + s * 0.85f * r, 0.5f + c * inner, 0.5f - s * inner));
  }
  for (int k = 0; k < kRimPoints; ++k) {
    const float a = static_cast<float>(k) * 2.0f * kPi / static_cast<float>(kRimPoints - 1);
    const float c = std::cos(a), s = std::sin(a);
    mRing.push_back(at(mouseX + c * r, mouseY + s * r, 0.5f + c * outer, 0.5f - s * outer));
    mRing.push_back(at(mouseX + c * 0.85f * r, mouseY + s * 0.85f * r, 0.5f + c * inner, 0.5f - s * inner));
  }
  const float h = 1.15f * r;
  mCrosshair = {at(mouseX - h, mouseY - h, 0.0f, 0.0f), at(mouseX + h, mouseY - h, 1.0f, 0.0f),
                at(mouseX + h, mouseY + h, 1.0f, 1.0f), at(mouseX - h, mouseY + h, 0.0f, 1.0f)};
  return true;
}

bool SceneLens::Present(float mouseX, float mouseY, float screenWidth, float screenHeight) {
  int x = 0, y = 0;
  if (!Grab(mouseX, mouseY, screenHeight, x, y) || !Draw(mouseX, mouseY, screenWidth, screenHeight)) return false;
  // The copy comes before the lens is drawn, so this frame's lens is not in its own picture.
  if (mTexture != nullptr) Vision::Renderer.CopyToTexture(mTexture, x, y, GetWidth(), GetHeight());
  const VColorRef white(255, 255, 255, 255);
  std::vector<Vis2DVertex_t> quads;
  auto put = [&quads, &white](const Vertex& v) { quads.push_back({v.x, v.y, v.u, v.v, white}); };
  // The fan's triangles as quads with their last corner twice; the rim's
  // pairs of outer and inner points as quads.
  for (size_t k = 1; k + 1 < mFan.size(); ++k) {
    put(mFan[0]);
    put(mFan[k]);
    put(mFan[k + 1]);
    put(mFan[k + 1]);
  }
  for (size_t k = 0; k + 3 < mRing.size(); k += 2) {
    // The corners go around the quad's outline: outer, inner, next inner, next outer. In plain
    // list order the sides would cross.
    put(mRing[k]);
    put(mRing[k + 1]);
    put(mRing[k + 3]);
    put(mRing[k + 2]);
  }
  // A part whose texture is missing is left out rather than drawn white.
  Vision::Draw2D.BeginState(0, 0, static_cast<int>(screenWidth), static_cast<int>(screenHeight));
  if (mTexture != nullptr) {
    Vision::Draw2D.SetTexture(mTexture);
    Vision::Draw2D.DrawQuads(quads.data(), static_cast<int>(quads.size()));
  }
  quads.clear();
  for (const Vertex& v : mCrosshair) put(v);
  if (mCrosshairTexture != nullptr) {
    Vision::Draw2D.SetTexture(mCrosshairTexture);
    Vision::Draw2D.SetAdditive(true);  // the cross on black
    Vision::Draw2D.DrawQuads(quads.data(), static_cast<int>(quads.size()));
    Vision::Draw2D.SetAdditive(false);
  }
  Vision::Draw2D.SetTexture(nullptr);
  Vision::Draw2D.EndState();
  return true;
}

bool SceneLens::SerializeTo(Archive& archive) const { return archive.Write(mActive) != 0; }

bool SceneLens::SerializeFrom(Archive& archive) {
  bool active = false;
  // Reading into a local first keeps the current state when the read fails.
  if (archive.Read(active) == 0) return false;
  mActive = active;
  return true;
}
