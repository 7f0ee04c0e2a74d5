#pragma once
// PHPrototypeObject: the physics description of an object prototype, from
// which every object of the prototype gets its own physics object. Never
// simulated itself. It keeps two flags for the object core, the name of an
// external physics file, and which geoms count as obstacles for the route
// finder; it reads and writes itself inside prototype files, and it saves and
// restores the live state of a physics object in save games.
#include <cstdint>
#include <map>

#include "physics/phphysicsobject.h"

class Archive;
class BinaryXMLNode;
class PHPrototypeObject;
class XmlElement;

// The one-entry cache of the last external physics file read by a BinaryXML
// prototype. The scene owns it (and deletes the cached description at its
// end) and installs it with PHPrototypeObject::SetFileRefCache.
struct PHFileRefCache {
  PHPrototypeObject* object = nullptr;
  BLString fileName;
};

class PHPrototypeObject : public PHPhysicsObject {
 public:
  // Longest name the save-game block accepts.
  static constexpr int kMaxSavedName = 4096;

  PHPrototypeObject();
  ~PHPrototypeObject() override;

  bool IsEnabled() const { return mEnabled; }
  void SetEnabled(bool enabled) { mEnabled = enabled; }
  bool GetUseAlwayPhysicsGeometry() const { return mUseAlwayPhysicsGeometry; }
  void SetUseAlwayPhysicsGeometry(bool on) { mUseAlwayPhysicsGeometry = on; }
  const BLString& GetFileRef() const { return mFileRef; }
  void SetFileRef(const BLString& name) { mFileRef = name; }

  // The prototype's "PhysicsObject" and "RouterCollisions" children.
  bool WriteXml(XmlElement* prototype);
  bool WriteBinary(BinaryXMLNode* prototype);
  // False when the description (or its external file) was not read.
  bool ReadXml(XmlElement* prototype);
  bool ReadBinary(BinaryXMLNode* prototype);
  // Writes the description into the external physics file FileRef names, as
  // its root's "PhysicsObject" child; the file's other elements and its root
  // stay. False (logged) for a name outside the game's devices or a failed
  // write, which keeps the old file. The cache forgets that file.
  bool WriteFileRef();

  // True for a geom without an entry.
  bool GetRouterCollision(int body, int geom) const;
  void SetRouterCollision(int body, int geom, bool collides);
  int GetRouterCollisionCount() const { return static_cast<int>(mRouterCollisions.size()); }

  virtual PHPrototypeObject* Clone() const;

  // The save-game block of a live physics object. LoadState fills an empty
  // object; false when the block is damaged (the object is then left without
  // bodies and the stream is not usable further).
  // From the archive version kExactMotionVersion on, each body also carries
  // ODE's own pose and motion and its rest counts.
  static constexpr int kExactMotionVersion = 375;
  // From kStoredPoseVersion on, also the pose the mesh checks measure the body's next move from.
  static constexpr int kStoredPoseVersion = 376;
  bool SaveState(PHPhysicsObject* live, Archive& archive);
  bool LoadState(PHPhysicsObject* live, Archive& archive);

  static void SetFileRefCache(PHFileRefCache* cache) { sCache = cache; }
  static PHFileRefCache* GetFileRefCache() { return sCache; }

 private:
  // Reads the "PhysicsObject" child of an external XML file's root into this one.
  bool ReadFileRef();
  // The readings inside their load-time measurement.
  bool ReadXmlMeasured(XmlElement* prototype);
  bool ReadBinaryMeasured(BinaryXMLNode* prototype);

  bool mEnabled = false;
  bool mUseAlwayPhysicsGeometry = false;
  BLString mFileRef;
  std::map<int32_t, bool> mRouterCollisions;
  static inline PHFileRefCache* sCache = nullptr;
};
