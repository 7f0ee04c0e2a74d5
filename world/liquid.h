#pragma once
// Liquid: a water surface of the map, a pool (a closed outline filled with
// water) or a river (an open centre line of a half width), drawn as one mesh
// with a transparent fringe along the water's edge. An active liquid is
// filed in the scene grid, which marks where its water lies and may raise
// the ground there to its surface. It fades in and out by a speed per fixed
// step; its distortion object feeds the water pass.
#include <cstdint>
#include <vector>

#include "baselib/strings/blstring.h"
#include "engine/math/visvector.h"
#include "gfx/scenerenderloop.h"
#include "world/eactor.h"
#include "world/polygon.h"
#include "world/renderholders.h"

class VisMeshBufferObject_cl;
class VisMeshBuffer_cl;

// One vertex of the liquid's mesh, 36 bytes: position, colour (red, green,
// blue, alpha), texture coordinate, normal.
struct LiquidVertex {
  float position[3];
  uint8_t colour[4];
  float uv[2];
  float normal[3];
};
static_assert(sizeof(LiquidVertex) == 36, "the liquid mesh's vertex layout");

class Liquid : public EActor, public DistortionSource {
 public:
  static constexpr uint32_t kMapVersion = 261;
  enum Form : int32_t { kPool = 0, kRiver = 1 };

  Liquid();
  ~Liquid() override;

  bool SerializeTo(Archive& archive) override;
  // A cut or damaged state leaves the liquid as it was (logged).
  bool SerializeFrom(Archive& archive) override;
  bool WriteToMap(BLFile* file) override;
  // Every version up to 261; a newer one is refused, a cut block leaves the
  // liquid as it was (both logged).
  bool ReadFromMap(BLFile* file) override;

  // Nothing while inactive; the pool or river mesh by the form.
  void Rebuild();
  void SetActive(bool active);
  // The main object takes the visibility (the distortion object only with
  // detail level 2 or more); filed in the grid while visible and active.
  void SetVisible(bool visible);
  bool IsVisible() const;
  // One fixed step of the fade: the opacity moves by the fade speed and
  // stops at 0 or 1 (the speed then 0); an active liquid rebuilds. True.
  bool UpdateFade();
  // Inside the closed outline; for an open one within width + 64 of the
  // nearest point's segments in the ground plane.
  bool ContainsPoint(float x, float y) const;

  // Each rebuilds an active liquid.
  void SetWidth(float width);
  void SetBankWidth(float width);
  void SetOpacity(float opacity);
  void SetWaterSurface(bool on);
  // Nothing when unchanged; the outline's closed flag follows and the effect
  // name is cleared.
  void SetForm(int form);
  // A non-empty name replaces the effect; the buffer takes the current one.
  void SetEffectName(const BLString& name);
  void SetDistortion(int distortion);
  // The outline copied; the closed flag follows the form. An active liquid
  // rebuilds.
  void SetOutline(const Polygon& outline);

  // The water pass: a pool is still; its strength is the distortion value.
  bool IsStill() const override { return mForm == kPool; }
  float GetDistortionStrength() const override { return float(mDistortion); }

  const Polygon& GetOutline() const { return mOutline; }
  // The outline for the editor's point editing; the liquid rebuilds on Rebuild.
  Polygon* GetEditableOutline() { return &mOutline; }
  int GetForm() const { return mForm; }
  float GetWidth() const { return mWidth; }
  float GetBankWidth() const { return mBankWidth; }
  float GetOpacity() const { return mOpacity; }
  bool IsActive() const { return mActive; }
  bool HasWaterSurface() const { return mWaterSurface; }
  int GetDistortion() const { return mDistortion; }
  const BLString& GetEffectName() const { return mEffectName; }
  // The filled triangles of the pool as last built (three vertices each).
  const std::vector<LiquidVertex>& GetTriangles() const { return mTriangles; }
  VisMeshBuffer_cl* GetMeshBuffer() const { return mBuffer; }
  VisMeshBufferObject_cl* GetMainObject() const { return mMainObject; }
  VisMeshBufferObject_cl* GetDistortionObject() const { return mDistortionObject; }

  // Added to the opacity once per fixed step ("liquidfactor" sets it).
  float mFadeSpeed = 0.0f;

 private:
  // The shared beginning and end of both mesh builds.
  void PrepareMesh();
  void FinishMesh();
  void ClearMesh();
  void BuildPool();
  void BuildRiver();
  LiquidVertex MakeVertex(const VisVector_cl& p, bool water, float u, float v, const VisVector_cl& normal) const;
  void Upload(const std::vector<LiquidVertex>& vertices);
  void Unfile();
  void File();

  int32_t mForm = kPool;
  Polygon mOutline;
  float mWidth = 150.0f;
  float mBankWidth = 50.0f;
  BLString mEffectName;
  bool mActive = true;
  int32_t mDistortion = 0;
  bool mWaterSurface = true;
  float mOpacity = 1.0f;
  std::vector<LiquidVertex> mTriangles;
  RefPtr<VisMeshBuffer_cl> mBuffer;
  RefPtr<VisMeshBufferObject_cl> mMainObject;
  RefPtr<VisMeshBufferObject_cl> mDistortionObject;
};
