#include "world/scenelens.h"

#include <cmath>

#include "app/registrations/renderregistrations.h"
#include "baselib/streams/archive.h"
#include "engine/core/visglobals.h"
#include "engine/render/vistexturemanager.h"
#include "engine/render/vistextureobject.h"

namespace {

constexpr int kDefaultWidth = 128;
constexpr float kPi = 3.14159265358979f;

}  // namespace

SceneLens::SceneLens() {
  if (!Vision::IsInitialized()) return;
  mTexture = Vision::TextureManager.Load2DTexture("base:Textures/Buffer/SceneLens.dds");
  mCrosshairTexture = Vision::TextureManager.Load2DTexture("mod:Textures/crosshair.dds");
}

SceneLens::~SceneLens() = default;

int SceneLens::GetWidth() const {
  return mTexture != nullptr && mTexture->GetTextureWidth() > 0 ? mTexture->GetTextureWidth() : kDefaultWidth;
}

bool SceneLens::Grab(float mouseX, float mouseY, float screenHeight, int& x, int& y) {
  if (!mActive) return false;
  const int w = GetWidth();
  const int h = mTexture != nullptr && mTexture->GetTextureHeight() > 0 ? mTexture->GetTextureHeight() : w;
  x = static_cast<int>(mouseX) - w / 2;
  y = static_cast<int>(screenHeight) - h / 2 - static_cast<int>(mouseY);
  return true;
}

bool SceneLens::Draw(float mouseX, float mouseY, float screenWidth, float screenHeight) {
  mFan.clear();
  mRing.clear();
  mCrosshair.clear();
  if (!mActive || screenWidth <= 0.0f || screenHeight <= 0.0f) return false;
  const float r = static_cast<float>(GetWidth()) * cvar::z4_lens_scale().GetFloat();
  const float inner = cvar::z4_lens_inner().GetFloat() / 2.0f;
  const float outer = cvar::z4_lens_outer().GetFloat() / 2.0f;
  auto at = [&](float px, float py, float u, float v) {
    return Vertex{px / screenWidth * 2.0f - 1.0f, 1.0f - py / screenHeight * 2.0f, u, v};
  };
  mFan.push_back(at(mouseX, mouseY, 0.5f, 0.5f));
  for (int k = 0; k < kRimPoints; ++k) {
    const float a = static_cast<float>(k) * 2.0f * kPi / static_cast<float>(kRimPoints - 1);
    const float c = std::cos(a), s = std::sin(a);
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

bool SceneLens::SerializeTo(Archive& archive) const { return archive.Write(mActive) != 0; }

bool SceneLens::SerializeFrom(Archive& archive) {
  bool active = false;
  if (archive.Read(active) == 0) return false;
  mActive = active;
  return true;
}
