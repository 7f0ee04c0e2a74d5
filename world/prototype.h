#pragma once
// Prototype: the template of a placeable model-carrying object, read from
// its ".z4p" file in XML or binary form: models per burn state, lighting and
// placement switches, terrain, animations, commands, lights, child entries,
// fire children, the physics description and the container volume. The
// prototype manager owns prototypes; objects keep a plain pointer.
#include <cstdint>

#include "baselib/containers/array.h"
#include "baselib/containers/blstringlist.h"
#include "baselib/containers/maptree.h"
#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"
#include "world/prototypenode.h"

class BinaryXMLNode;
class OrientedBox;
class PhysicsObject;
class PHPrototypeObject;
class PrototypeAnimation;
class PrototypeChild;
class PrototypeFireChild;
class PrototypeLight;
class TerrainType;
class VisBaseEntity_cl;
class XmlElement;

class Prototype {
 public:
  // The manager's categories.
  enum Category : int32_t {
    kObjects = 0,
    kPersons = 1,
    kHouses = 2,
    kVehicles = 3,
    kVehicleParts = 4,
    kOpenHouses = 5,
    kOpenHouseParts = 6,
  };
  // The three terrain states.
  enum TerrainState : int32_t { kTerrainNormal = 0, kTerrainHalfBurned = 1, kTerrainFullBurned = 2 };

  // The defaults; loads the file when load is set.
  Prototype(int category, const BLWString& folder, const BLWString& fileName, bool load);
  // The defaults with the display name, not loaded (a prototype without a file yet).
  Prototype(int category, const BLWString& folder, const BLWString& name, const BLWString& fileName);
  Prototype(const Prototype& other);
  Prototype& operator=(const Prototype&) = delete;
  // Removes the persistent model, then deletes what the prototype owns.
  virtual ~Prototype();

  virtual void CopyFrom(const Prototype& other);
  // The child entry with that id, first in order, or null.
  virtual PrototypeChild* FindChild(int id) const;
  // Keeps the child entries whose prototype resolves, in their order.
  virtual void RemoveUnresolvedChildren();
  // Appends the file names of the resolved child prototypes.
  virtual bool CollectChildPrototypes(growarray<BLWString>& names);
  virtual void WriteXML(XmlElement* root);
  virtual void ReadXML(XmlElement* root);
  virtual void WriteBinaryXML(BinaryXMLNode* root);
  virtual void ReadBinaryXML(BinaryXMLNode* root);

  // The binary form first with z4_loadbinary 2, else XML first; then the
  // other form. A file that is in neither form is logged, the defaults stay
  // and the prototype is not written back (mLoadFailed); so too a file with a
  // light beyond the integers, which is left out.
  void Load(const BLWString& fileName);
  // The binary form under the binary file name.
  bool Save();
  // The separate physics file of an edited description (nothing when none
  // is pending); false when it could not be written.
  bool WritePhysicsFile();
  // XML under mFileName; with z4_loadbinary 2 also the binary form, whose
  // result is answered. Both refuse a prototype whose file could not be read.
  bool SaveXML();

  // The file name up to its last "." plus "z4p" (the name itself for a
  // ".z4p" file), and the file name without its extension plus ".smu".
  static BLWString BinaryFileName(const BLWString& fileName);
  static BLWString SootFileName(const BLWString& fileName);

  int GetAnimationMode(const BLString& name) const;
  void SetAnimationMode(const BLString& name, int mode);
  float GetAnimationSpeed(const BLString& name) const;
  void SetAnimationSpeed(const BLString& name, float speed);
  PrototypeAnimation* FindAnimation(const BLString& name) const;

  PrototypeChild* AddChild(Prototype* prototype);
  void RemoveChild(PrototypeChild* child);
  // Takes the fire child over.
  PrototypeFireChild* AddFireChild(PrototypeFireChild* fireChild);
  void RemoveFireChild(PrototypeFireChild* fireChild);
  PrototypeFireChild* FindFireChild(int id) const;
  // A copy of the light, or a light with the defaults; it gets mNextLightId.
  PrototypeLight* AddLight(const PrototypeLight* light);
  void RemoveLight(PrototypeLight* light);
  void AddCommand(const BLString& name);
  bool RemoveCommand(const BLString& name);
  // The terrain type of the state, looked up again by its name after the
  // terrain types were reloaded; null when the name is unknown.
  TerrainType* GetTerrain(int state) const;
  void SetTerrain(int state, const BLString& name);
  const BLString& GetTerrainName(int state) const { return mTerrainName[ClampState(state)]; }
  // The explosion emitter's file name without device, folder and extension.
  BLWString GetExplosionName() const;

  const BLString& GetNarrowName();
  const BLString& GetNarrowFileName();
  const BLString& GetNarrowModelName();
  const BLWString& GetFileName() const { return mFileName; }
  const BLWString& GetName() const { return mName; }

  // Matches the animation entries to the model's sequences (the given
  // entity's, or a temporary one's) when forced or not done yet.
  Prototype* PrototypeAnimations(VisBaseEntity_cl* entity, bool force);
  // The invisible entity that keeps the model loaded; made when missing.
  VisBaseEntity_cl* CreatePersistentModel();
  void RemovePersistentModel();

  // Soot patches of the fire children in the ".smu" file.
  void WriteSmutPatches();
  void LoadSmutPatches();

  int32_t mCategory;
  BLWString mFolder;
  BLWString mName;
  BLString mNameNarrow;
  BLWString mFileName;
  BLString mFileNameNarrow;
  BLString mModelNameNarrow;
  bool mIsParticle = false;
  BLWString mModelName;
  BLWString mHalfBurnedModelName;
  BLWString mFullBurnedModelName;
  BLWString mExplosionEmitter;
  int32_t mPlacement = 3;
  growarray<PrototypeChild*> mChildren;          // owned
  growarray<PrototypeFireChild*> mFireChildren;  // owned
  maptree<BLString, PrototypeAnimation*> mAnimations;  // owned, by effective name
  BLString mDefaultAnimation;
  // The "name" of the prototype file's "defanim" element.
  void SetDefaultAnimation(const BLString& name) { mDefaultAnimation = name; }
  PhysicsObject* mPhysics = nullptr;  // owned
  // The physics layer's description read from the same element, from which
  // every object of the prototype clones its rigid body (null without one).
  PHPrototypeObject* mPhysicsTemplate = nullptr;  // owned
  // The description was edited while its element names a separate physics
  // file ("FileRef"): the next save writes that file too.
  bool mPhysicsFileChanged = false;
  BLStringList mCommands;
  growarray<PrototypeLight*> mLights;  // owned
  bool mCastShadow = true;
  bool mReceiveShadow = true;
  bool mFakeShadow = true;
  bool mLit = true;
  bool mAmbient = false;
  bool mPureAmbient = false;
  bool mReflection = false;
  bool mAlphaReflection = false;
  bool mCollision = true;
  bool mDirtSpot = false;
  BLWString mDirtSpotTexture;
  int32_t mFlags = 0;
  int32_t mShadowCull = 0;
  OrientedBox* mContainerVolume = nullptr;  // owned
  int32_t mNextLightId = 1;
  int32_t mEditingNotes = 0;
  int32_t mTerrainClass;
  bool mAnimationsReady = false;
  VisBaseEntity_cl* mPersistentModel = nullptr;
  // The ".smu" file did not fit the soot sizes: it is left alone when the
  // prototype is saved.
  bool mSootFileDamaged = false;
  // The file exists but could not be read in either form.
  bool mLoadFailed = false;

 protected:
  // The root element's attributes and child elements in either form.
  void ReadRoot(const PrototypeNode& root);
  void WriteRoot(const PrototypeNode& root);
  // The "Explosion" element, appended when missing.
  static PrototypeNode ExplosionElement(const PrototypeNode& root);

 private:
  bool LoadBinary(const BLWString& fileName);
  bool LoadText(const BLWString& fileName, BLWString& error);
  void SetDefaults(int category);
  void DeleteContents();
  void ReadLight(const PrototypeNode& element);
  void WriteLight(const PrototypeNode& parent, const PrototypeLight& light) const;
  static int ClampState(int state) { return state < 0 ? 0 : (state > 2 ? 2 : state); }

  BLString mTerrainName[3];
  mutable TerrainType* mTerrain[3] = {nullptr, nullptr, nullptr};
  mutable int mTerrainGeneration = -1;
};
