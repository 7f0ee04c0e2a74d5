#pragma once
// ParticleEffectTemplate: the loaded form of one effect file ("effect" with one "layer" element
// per emitter layer). Layers are EmitterLayerDesc records the template owns; effects copy them.
#include "baselib/containers/list.h"
#include "baselib/strings/blstring.h"
#include "gfx/emitterlayerdesc.h"

class XmlElement;

class ParticleEffectTemplate {
 public:
  // The most particles one effect may hold, the particles of its sub-effects included.
  static constexpr long kMaxEffectParticles = 65536;

  explicit ParticleEffectTemplate(const BLString& name);
  ~ParticleEffectTemplate();
  ParticleEffectTemplate(const ParticleEffectTemplate&) = delete;
  ParticleEffectTemplate& operator=(const ParticleEffectTemplate&) = delete;

  // True also when the file cannot be read (no layers then, and a line naming the file); false
  // only when the document has no "effect" element.
  bool Load(const BLString& fileName);
  // Whether the last Load found and parsed its file.
  bool WasFileRead() const { return mFileRead; }
  // Writes the file and lets the manager reload the effect of the file's base name when cached.
  bool Save(const BLString& fileName);

  void AddLayer();
  // Out-of-range indices do nothing (reported).
  void RemoveLayer(int index);
  void ResetLayer(int index);
  // Null for an index out of range.
  EmitterLayerDesc* GetLayer(int index) const;
  void SetLayer(int index, const EmitterLayerDesc& layer);
  void ReadLayer(int index, const XmlElement* element);
  void WriteLayer(int index, XmlElement* parent) const;
  // Asks the manager for every sub-effect's template; whether one of them has sub-effects again.
  bool PreloadSubEffects() const;
  // The particles an effect of the template can hold: each slot of a sub-effect layer counts with
  // its sub-effect's particles (to the nesting limit of the layers).
  long GetParticleCapacity(int depth = 0) const;
  // Lowers the maximum of the layers, from the first on, that would take an effect over
  // kMaxEffectParticles (reported); false when nothing had to change.
  bool LimitParticles();

  int GetLayerCount() const { return mCount; }
  const BLString& GetName() const { return mName; }
  const BLString& GetFileName() const { return mFileName; }

 private:
  void Clear();
  int mCount = 0;
  bool mFileRead = false;
  list<EmitterLayerDesc*> mLayers;
  BLString mName;
  BLString mFileName;
};
