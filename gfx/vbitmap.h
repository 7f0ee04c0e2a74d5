#pragma once
// VBitmap: a picture on the screen over one engine screen mask. It keeps every property set on
// it, so that the mask can be built again (Load); setters store and forward to the mask at once.
// Bitmaps come from BitmapManager and go back to it (ReleaseBitmap, or the last Release).
#include "baselib/containers/cachedlist.h"
#include "baselib/core/refcounted.h"
#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"

class VisScreenMask_cl;
class VTextureObject;
struct VisScreenMaskFrameEntry_t;

class VBitmap : public RefCounted {
 public:
  VBitmap();
  // Unloads the screen mask.
  ~VBitmap() override;
  // The destroy hook: BitmapManager::ReleaseBitmap.
  void OnFinalRelease() override;

  // Builds the screen mask from the stored fields; whether the picture file was loaded. A mask
  // of an earlier load is unloaded first. A name without "." gets ".dds"; a name of 1024 bytes
  // or more is refused with a log line.
  bool Load();

  void SetTransparency(int type, float alpha);
  void SetWrapping(bool u, bool v);
  void SetFiltering(bool on);
  void SetOrder(int order);
  void SetTargetSize(float width, float height);
  void SetTextureRange(float left, float top, float right, float bottom);
  void SetPos(float x, float y);
  void SetPos(float x, float y, float z);
  void SetZVal(float z);
  void SetRotationAngle(float angle);
  void SetFrames(const VisScreenMaskFrameEntry_t* frames, int count);
  void DeleteFrames();
  // Stores the colour; the mask gets it with alpha 255.
  void SetColor(uint8_t red, uint8_t green, uint8_t blue);
  // The mask's colour with the alpha, nothing stored (a later load restores the stored colour).
  void SetColorRGBA(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha);
  void SetVisible(bool visible);
  bool IsVisible() const;
  void SetImageSize(float width, float height);
  void GetImageSize(float& width, float& height) const;
  float GetImageWidth() const;
  float GetImageHeight() const;

  // Read from the mask.
  void GetTextureSize(float& width, float& height) const;
  void GetWrapping(bool& u, bool& v) const;
  bool GetFiltering() const;
  void GetColor(uint8_t& red, uint8_t& green, uint8_t& blue) const;
  int GetKey() const;
  float GetZVal() const;
  void GetPos(float& x, float& y) const;
  void GetTargetSize(float& width, float& height) const;
  void GetTextureRange(float& left, float& top, float& right, float& bottom) const;
  int GetOrder() const;
  int GetTransparencyType() const;
  float GetTransparencyAlpha() const;
  void* GetUserData() const;
  void SetUserData(void* data);
  bool UpdateMask();

  // Texture animation (nothing without an animated texture: this engine has none).
  void ResetAnimation() {}
  int GetAnimationFrameCount() const { return 0; }
  int GetAnimationPhase() const { return 0; }
  void SetAnimationPhase(int) {}
  void IncAnimationPhase(int) {}

  // Null once the engine has freed the mask (it frees every mask when it shuts down).
  VisScreenMask_cl* GetScreenMask() const;
  const BLWString& GetName() const { return mName; }
  int GetKind() const { return mKind; }

 private:
  friend class BitmapManager;
  VisScreenMask_cl* Mask() const;
  cachedlist<VBitmap*>::Node* mNode = nullptr;
  VisScreenMask_cl* mMask = nullptr;
  // What Mask() last found, valid while no mask left since.
  mutable bool mMaskChecked = false;
  mutable bool mMaskLive = false;
  mutable uint32_t mMaskLeaves = 0;
  BLWString mName;
  bool mLoadedOnce = false;
  const VisScreenMaskFrameEntry_t* mFrames = nullptr;
  int mFrameCount = 0;
  int mKind = 0;
  int mTransparencyType = 2;
  float mTransparencyAlpha = 1.0f;
  uint8_t mRed = 255, mGreen = 255, mBlue = 255;
  bool mWrapU = false, mWrapV = false;
  float mTargetWidth = 0.0f, mTargetHeight = 0.0f;
  float mRangeLeft = 0.0f, mRangeTop = 0.0f, mRangeRight = 1.0f, mRangeBottom = 1.0f;
  float mX = 0.0f, mY = 0.0f;
  float mZ = 0.0f;
  float mAngle = 0.0f;
  bool mVisible = false;
  int mOrder = 0;
  bool mFiltering = true;
  float mImageWidth = -1.0f, mImageHeight = -1.0f;
};

// Appends ".dds" to a name without "." (the form bitmaps are stored and loaded under).
BLWString NormaliseBitmapName(const BLWString& name);
