#pragma once
// PreviewEntity: one hidden engine entity of a preview scene, showing a prototype's model (or its
// particle effect) with a preview effect. PreviewMainEntity shows the scene's prototype in
// prototype space; PreviewPartEntity shows one part (a child, wheel, door, superstructure,
// ceiling or wall) at the part's own position and rotation, read live at each placing.
#include <cstdint>

#include "baselib/strings/blwstring.h"
#include "engine/math/vismatrix3x3.h"
#include "engine/math/visvector.h"

class ParticleEffect;
class Prototype;
class PrototypeChild;
class VisBaseEntity_cl;

class PreviewEntity {
 public:
  // The preview effects of the effect library.
  static constexpr int kEffectPreview = 20;
  static constexpr int kEffectHighlight = 21;
  static constexpr int kEffectPreviewAlpha = 22;
  static constexpr int kEffectHighlightAlpha = 23;

  PreviewEntity() = default;
  // Removes the engine entity with its model.
  virtual ~PreviewEntity();
  PreviewEntity(const PreviewEntity&) = delete;
  PreviewEntity& operator=(const PreviewEntity&) = delete;

  virtual VisVector_cl GetPosition() const = 0;
  virtual VisMatrix3x3_cl GetRotation() const = 0;
  // Loads the prototype it should show again (nothing new when that is the one shown).
  virtual void Reload() = 0;
  virtual void Place(const VisVector_cl& origin);
  virtual void Hide();

  // (Re)creates the engine entity, hidden; nothing when the prototype is the one shown.
  void Load(Prototype* prototype, bool alpha);
  void SetHighlight(bool highlighted, bool alpha);
  // 1 normal, 2 half burned, 4 fully burned: the model of that state when the prototype has one.
  void SetBurnState(int state);
  void SetShown(bool shown) { mShown = shown; }
  bool IsShown() const { return mShown; }
  int GetBurnState() const { return mBurnState; }
  Prototype* GetPrototype() const { return mPrototype; }
  VisBaseEntity_cl* GetEngineEntity() const { return mEntity; }
  // The particle effect of a particle prototype's emitter, or null.
  ParticleEffect* GetParticleEffect() const;
  // Whether the engine entity is visible now.
  bool IsVisible() const;

 protected:
  // The engine entity of a model or emitter, hidden, with its preview effect.
  void CreateEngineEntity(const BLWString& modelName, bool alpha);
  void DestroyEngineEntity();
  void MakeVisible();

  Prototype* mPrototype = nullptr;
  VisBaseEntity_cl* mEntity = nullptr;  // owned
  bool mShown = true;
  int mBurnState = 1;
  bool mVisible = false;
};

class PreviewMainEntity : public PreviewEntity {
 public:
  explicit PreviewMainEntity(Prototype* prototype);
  VisVector_cl GetPosition() const override { return VisVector_cl(0.0f, 0.0f, 0.0f); }
  VisMatrix3x3_cl GetRotation() const override { return VisMatrix3x3_cl(); }
  void Reload() override;
  void Place(const VisVector_cl& origin) override;

 private:
  Prototype* mOwner;
};

class PreviewPartEntity : public PreviewEntity {
 public:
  PreviewPartEntity(PrototypeChild* part, Prototype* owner);
  VisVector_cl GetPosition() const override;
  VisMatrix3x3_cl GetRotation() const override;
  void Reload() override;
  void Place(const VisVector_cl& origin) override;
  PrototypeChild* GetPart() const { return mPart; }
  // The scene keeps entities by the part's place; a rebuild may hand another entry the place.
  void SetPart(PrototypeChild* part) { mPart = part; }

 private:
  PrototypeChild* mPart;
  Prototype* mOwner;
};
