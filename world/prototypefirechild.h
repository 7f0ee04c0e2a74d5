#pragma once
// PrototypeFireChild: a place where objects of a prototype burn: position,
// radii, fire material, the small and large fire effects and an optional
// soot patch of 40-byte cells (opaque here; the fire objects read them).
#include <cstdint>
#include <vector>

#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"
#include "engine/math/visvector.h"
#include "world/fireemitter.h"
#include "world/prototypenode.h"


class PrototypeFireChild {
 public:
  static constexpr int kSootCellBytes = 40;

  // Takes the next fire-child id; the soot centre is the position, the ray
  // radius the outer radius, the soot texture "dummysmut.tga".
  PrototypeFireChild(const BLWString& name, const VisVector_cl& position, float innerRadius, float outerRadius,
                     const BLString& material);
  PrototypeFireChild(const PrototypeFireChild& other) = default;
  PrototypeFireChild& operator=(const PrototypeFireChild& other) = default;
  ~PrototypeFireChild();

  void AddSmallEmitter(const BLString& effect, const VisVector_cl& position, const VisVector_cl& rotation);
  void AddLargeEmitter(const BLString& effect, const VisVector_cl& position, const VisVector_cl& rotation);
  // The record at the index leaves its group; nothing for an index outside it.
  void RemoveSmallEmitter(int index);
  void RemoveLargeEmitter(int index);
  // Stores width x height cells (a copy), or none for null.
  void SetSmutGrid(const uint8_t* cells, int width, int height);
  bool HasSootData() const { return !mSootData.empty(); }
  void SetPosition(const VisVector_cl& position) { mPosition = position; }
  // The inner radius within 0 .. outer; the outer one never below the inner.
  void SetInnerRadius(float radius);
  void SetOuterRadius(float radius);
  // Outer = 2 x inner.
  void SetDefaultSize() { mOuterRadius = 2.0f * mInnerRadius; }

  // The program-wide counter of fire-child ids (starts at 1, never saved);
  // an id read from a file raises it past that id.
  static int TakeNextId();
  static void RaiseNextId(int pastId);
  static int PeekNextId();

  BLWString mName;
  VisVector_cl mPosition;
  float mInnerRadius;
  float mOuterRadius;
  BLString mMaterial;
  bool mInHouse = false;
  int32_t mId;
  std::vector<uint8_t> mSootData;
  int32_t mSootWidth = 0;
  int32_t mSootHeight = 0;
  BLString mSootTexture;
  VisVector_cl mSootCentre;
  VisVector_cl mSootTarget;
  float mSootRayRadius;
  std::vector<FireEmitter> mSmallEmitters;
  std::vector<FireEmitter> mLargeEmitters;
  bool mUnlink = false;
};

// A "FireChild" element: a new fire child read from it, and the element
// appended to a parent for a fire child.
PrototypeFireChild* ReadFireChild(const PrototypeNode& element);
void WriteFireChild(const PrototypeNode& parent, const PrototypeFireChild& fireChild);
