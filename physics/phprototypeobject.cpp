/*
 * Converts a physics object between its live form, XML or binary prototype nodes, a separate
 * physics file and a versioned save block. Descriptions go through PHObjectSerializer, either
 * embedded in the prototype or, when mFileRef is set, in the named file; the binary reader shares
 * one cached clone of such a file through sCache, which WriteFileRef drops after saving. SaveState
 * and LoadState use an untagged stream, so both must handle the same values in the same order and
 * switch on the same archive versions. Reading goes through Reader, whose ok flag carries a
 * failure to the end of the load.
 */
#include "physics/phprototypeobject.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "app/loadtimeprofiler.h"
#include "baselib/console/console.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/filesystem/blfsdevice.h"
#include "baselib/streams/archive.h"
#include "baselib/xml/binaryxmlnode.h"
#include "baselib/xml/xmldeclaration.h"
#include "baselib/xml/xmldocument.h"
#include "baselib/xml/xmlelement.h"
#include "physics/phbody.h"
#include "physics/phcontrol.h"
#include "physics/phgeom.h"
#include "physics/phjoint.h"
#include "physics/phlimits.h"
#include "physics/phobjectserializer.h"
#include "physics/phtext.h"
#include "physics/phworld.h"

namespace {

// The two limits make RouterKey fill a non-negative int exactly: the largest pair, body 2097151
// and geom 1023, gives 2147483647. Raising either one overflows the key.
constexpr int kKeyBodies = 1 << 21;
constexpr int kKeyGeoms = 1024;

// Null while no PHControl is current, so callers that use the world themselves have to test it.
PHWorld* DescriptionWorld() {
  PHControl* control = PHControl::GetCurrent();
  return control != nullptr ? control->GetWorld() : nullptr;
}

// An external file name from a prototype stays inside its device: it names
// a device other than the plain local one, and its path leaves no folder.
bool IsSafeFileRef(const BLString& name) {
  const BLWString wide = name.ToWide();
  const int colon = wide.Find(u':');
  BLFileSystem* fs = BLFileSystem::GetInstance();
  // A colon at index 1, as in a drive letter such as "C:", is never looked up as a device; the
  // device name needs at least two characters. A name without a colon ends in the same refusal.
  BLFSDevice* device = fs != nullptr && colon >= 2 ? fs->GetDevice(wide.Left(colon)) : nullptr;
  if (device == nullptr || device == BLFSDevice::LocalDevice()) {
    LogPrintf("?PHPrototypeObject: the physics file \"%s\" names no device of the game, refused", PHText(name));
    return false;
  }
  // The device judges only the part behind the colon: for "ab:x/y" the colon is at 2 and the
  // length 6, so Mid(3, 3) hands over "x/y".
  return device->IsContained(wide.Mid(colon + 1, wide.Length() - colon - 1));
}

// Body 3, geom 5 gives 3 * 1024 + 5 = 3077. Pairs must pass KeyInRange first; a geom of 1024 would
// share its key with geom 0 of the next body.
int RouterKey(int body, int geom) { return body * kKeyGeoms + geom; }

bool KeyInRange(int body, int geom) { return body >= 0 && body < kKeyBodies && geom >= 0 && geom < kKeyGeoms; }

// ---------------------------------------------------------------- save block helpers

struct Reader {
  Archive& archive;
  // Stays false once cleared: later calls leave the archive alone and return defaults, so a caller
  // can read a whole record and test ok once at its end.
  bool ok = true;

  template <class T>
  T Value(T fallback = T()) {
    T v = fallback;
    if (ok && archive.Read(v) <= 0) ok = false;
    return v;
  }
  // Masses and sizes are checked by the geoms; every float is finite.
  float Float() {
    // A non-finite value is still returned to the caller; only ok tells that it must not be used.
    const float v = Value<float>();
    if (!std::isfinite(v)) ok = false;
    return v;
  }
  VisVector_cl Vector() {
    VisVector_cl v;
    if (ok && archive.Read(v) <= 0) ok = false;
    if (!PHInRange(v)) ok = false;
    return v;
  }
  VisMatrix3x3_cl Matrix() {
    VisMatrix3x3_cl m;
    if (ok && archive.Read(m) <= 0) ok = false;
    if (!PHInRange(m)) ok = false;
    return m;
  }
  // A stored empty text reads as 0 bytes; that is not a failure.
  BLString Text() {
    BLString text("");
    if (ok) archive.Read(text);
    if (text.IsEmpty()) text = "";
    if (text.Length() > PHPrototypeObject::kMaxSavedName) ok = false;
    return text;
  }
  // A rejected count is returned unchanged, so a loop over it must test ok as well, as the loops
  // in LoadState do.
  int Count(int maximum) {
    const int n = Value<int>();
    if (n < 0 || n > maximum) ok = false;
    return n;
  }
};

// Describes the far end of a joint as seen from current: "World" when there is no second body,
// "Self" with the index in b for a body of the same object, "Other" with the pair from
// FindBodyOwner. For a joint between bodies 0 and 2 seen from body 2, the result is "Self", 0, 0.
// False means that no owner was found and the outputs hold no usable link.
bool LinkOf(const PHPhysicsObject* live, const PHBody* current, const PHJoint* joint, BLString& kind, int& a,
            int& b) {
  if (joint->GetSecondBody() == nullptr) {
    kind = "World";
    a = b = 0;
    return true;
  }
  // The joint may list current as either end, so the far body is whichever end is not current.
  const PHBody* other = joint->GetFirstBody() != current ? joint->GetFirstBody() : joint->GetSecondBody();
  const int own = live->GetBodyIndex(other);
  if (own >= 0) {
    kind = "Self";
    a = 0;
    b = own;
    return true;
  }
  // An object that is not in a world yet falls back to the current control's world for the owner
  // search.
  PHWorld* world = live->GetWorld() != nullptr ? live->GetWorld() : DescriptionWorld();
  if (world != nullptr && world->FindBodyOwner(other, a, b)) {
    kind = "Other";
    return true;
  }
  return false;
}

}  // namespace

PHPrototypeObject::PHPrototypeObject() : mFileRef("") {}

PHPrototypeObject::~PHPrototypeObject() = default;

// ---------------------------------------------------------------- router collisions

bool PHPrototypeObject::GetRouterCollision(int body, int geom) const {
  // Colliding is the default: both a pair outside the key range and a pair without an entry answer
  // true, so the map needs entries only for exceptions.
  if (!KeyInRange(body, geom)) return true;
  auto it = mRouterCollisions.find(RouterKey(body, geom));
  return it == mRouterCollisions.end() || it->second;
}

void PHPrototypeObject::SetRouterCollision(int body, int geom, bool collides) {
  // Overwrites an existing entry, unlike the emplace in the two readers. A pair out of range is
  // dropped silently, and GetRouterCollision then answers true for it.
  if (KeyInRange(body, geom)) mRouterCollisions[RouterKey(body, geom)] = collides;
}

// The caller owns the result. The flags and router entries are copied here in addition to what
// CloneInto transfers.
PHPrototypeObject* PHPrototypeObject::Clone() const {
  auto* clone = new PHPrototypeObject;
  CloneInto(clone);
  clone->mEnabled = mEnabled;
  clone->mUseAlwayPhysicsGeometry = mUseAlwayPhysicsGeometry;
  // An empty map stays empty, since missing entries already mean colliding. Otherwise the resolved
  // value of each existing geom is written, so entries for bodies or geoms the object does not
  // have are not carried over.
  if (!mRouterCollisions.empty())
    for (int b = 0; b < GetNumBodies(); ++b)
      for (int g = 0; g < GetBody(b)->GetNumGeoms(); ++g) clone->SetRouterCollision(b, g, GetRouterCollision(b, g));
  return clone;
}

// ---------------------------------------------------------------- prototype files

bool PHPrototypeObject::WriteXml(XmlElement* prototype) {
  if (prototype == nullptr) return false;
  // Writing changes the prototype itself: a lone body is moved to the origin before its
  // description is stored. With several bodies the positions are kept, as they place the bodies
  // relative to each other.
  if (GetNumBodies() == 1) GetBody(0)->SetPosition(VisVector_cl());
  if (mFileRef.IsEmpty()) {
    PHObjectSerializer serializer(DescriptionWorld());
    serializer.SetElement(prototype);
    serializer.WriteXml(this, GetNumBodies() > 0);
    serializer.SetElement(nullptr);
  } else {
    // Only the file name goes into the prototype here. The description reaches the file through
    // WriteFileRef, which has to be called separately.
    auto* reference = new XmlElement("PhysicsObject");
    reference->SetAttribute("FileRef", PHText(mFileRef));
    prototype->LinkEndChild(reference);
  }
  // Either branch may have added the element, so it is looked up by name. The first match gets the
  // flags, so the prototype should not hold an older "PhysicsObject" child when this is called.
  if (XmlElement* physics = prototype->FirstChildElement("PhysicsObject")) {
    physics->SetAttribute("Enabled", mEnabled ? 1 : 0);
    physics->SetAttribute("UseAlwayPhysicsGeometry", mUseAlwayPhysicsGeometry ? 1 : 0);
  }
  // The list is linked first and filled through the returned pointer; the document owns the
  // entries. Each geom gets an entry even when it has the default: two bodies with three geoms
  // each give six.
  auto* routers = static_cast<XmlElement*>(prototype->LinkEndChild(new XmlElement("RouterCollisions")));
  for (int b = 0; b < GetNumBodies(); ++b)
    for (int g = 0; g < GetBody(b)->GetNumGeoms(); ++g) {
      auto* entry = new XmlElement("Collision");
      entry->SetAttribute("body", b);
      entry->SetAttribute("geom", g);
      entry->SetAttribute("collision", GetRouterCollision(b, g) ? 1 : 0);
      routers->LinkEndChild(entry);
    }
  return true;
}

bool PHPrototypeObject::WriteBinary(BinaryXMLNode* prototype) {
  if (prototype == nullptr) return false;
  // As in WriteXml, a lone body is moved to the origin in the prototype itself.
  if (GetNumBodies() == 1) GetBody(0)->SetPosition(VisVector_cl());
  if (mFileRef.IsEmpty()) {
    PHObjectSerializer serializer(DescriptionWorld());
    serializer.WriteBinary(prototype, this, GetNumBodies() > 0);
  } else {
    BinaryXMLNode reference(BLWString(u"PhysicsObject"));
    reference.SetAttribute(BLWString(u"FileRef"), PHText(mFileRef));
    prototype->LinkEndChild(reference);
  }
  if (BinaryXMLNode* physics = prototype->FindChild(BLWString(u"PhysicsObject"))) {
    physics->SetInt(BLWString(u"Enabled"), mEnabled ? 1 : 0);
    physics->SetInt(BLWString(u"UseAlwayPhysicsGeometry"), mUseAlwayPhysicsGeometry ? 1 : 0);
  }
  // Built completely before it is linked below, the reverse of the order in WriteXml.
  BinaryXMLNode routers(BLWString(u"RouterCollisions"));
  for (int b = 0; b < GetNumBodies(); ++b)
    for (int g = 0; g < GetBody(b)->GetNumGeoms(); ++g) {
      BinaryXMLNode entry(BLWString(u"Collision"));
      entry.SetInt(BLWString(u"body"), b);
      entry.SetInt(BLWString(u"geom"), g);
      entry.SetInt(BLWString(u"collision"), GetRouterCollision(b, g) ? 1 : 0);
      routers.LinkEndChild(entry);
    }
  prototype->LinkEndChild(routers);
  return true;
}

// Fills this object from the file named by mFileRef. The name stays set on failure, and the
// callers have already taken the two flags from the referring element.
bool PHPrototypeObject::ReadFileRef() {
  // The name comes from prototype data, so it is checked before any file is opened.
  if (!IsSafeFileRef(mFileRef)) return false;
  XmlDocument document(mFileRef.c_str());
  if (!document.LoadFile()) {
    LogPrintf("?PHPrototypeObject: the physics file \"%s\" cannot be read", mFileRef.c_str());
    return false;
  }
  XmlElement* root = document.FirstChildElement();
  // The root element may have any name; only its "PhysicsObject" child matters.
  XmlElement* physics = root != nullptr ? root->FirstChildElement("PhysicsObject") : nullptr;
  if (physics == nullptr) {
    LogPrintf("?PHPrototypeObject: the physics file \"%s\" holds no \"PhysicsObject\"", mFileRef.c_str());
    return false;
  }
  PHObjectSerializer serializer(DescriptionWorld());
  serializer.SetElement(physics);
  const bool read = serializer.ReadXml(this, mFileRef.c_str());
  serializer.SetElement(nullptr);
  return read;
}

bool PHPrototypeObject::WriteFileRef() {
  if (mFileRef.IsEmpty() || !IsSafeFileRef(mFileRef)) return false;
  XmlDocument document(mFileRef.c_str());
  // An existing file is loaded first so that whatever else its root holds survives the save. If it
  // is missing or cannot be parsed, a new document with a "Physics" root takes its place.
  XmlElement* root = document.LoadFile() ? document.FirstChildElement() : nullptr;
  if (root == nullptr) {
    document.Clear();
    document.LinkEndChild(new XmlDeclaration("1.0", "", ""));
    root = static_cast<XmlElement*>(document.InsertEndChild(XmlElement("Physics")));
    if (root == nullptr) return false;
  }
  // The description goes where the old one was.
  XmlElement scratch("Physics");
  // mFileRef is empty while the serializer runs, so the object is described in full as in the
  // embedded case of WriteXml. The name must be back before any return, which is why the check of
  // the written element comes after the restore.
  const BLString name = mFileRef;
  mFileRef = "";
  PHObjectSerializer serializer(DescriptionWorld());
  serializer.SetElement(&scratch);
  serializer.WriteXml(this, GetNumBodies() > 0);
  serializer.SetElement(nullptr);
  mFileRef = name;
  XmlElement* written = scratch.FirstChildElement("PhysicsObject");
  // Nothing has been saved at this point, so the file on disk is unchanged.
  if (written == nullptr) return false;
  written->SetAttribute("Enabled", mEnabled ? 1 : 0);
  written->SetAttribute("UseAlwayPhysicsGeometry", mUseAlwayPhysicsGeometry ? 1 : 0);
  if (XmlElement* old = root->FirstChildElement("PhysicsObject"))
    root->ReplaceChild(old, *written);
  else
    root->InsertEndChild(*written);
  if (!document.SaveFile()) {
    LogPrintf("?PHPrototypeObject: the physics file \"%s\" could not be written; the old file stays", mFileRef.c_str());
    return false;
  }
  // The cached clone now describes the old content. Without dropping it, the next ReadBinary of
  // this file would take the outdated object instead of loading the file.
  if (sCache != nullptr && sCache->fileName == mFileRef) {
    delete sCache->object;
    sCache->object = nullptr;
    sCache->fileName = "";
  }
  return true;
}

// Wraps the real reader so that each of its early returns still reaches the End that matches
// Begin.
bool PHPrototypeObject::ReadXml(XmlElement* prototype) {
  GetLoadTimeProfiler().Begin("PhysicsObject");
  const bool read = ReadXmlMeasured(prototype);
  GetLoadTimeProfiler().End("PhysicsObject");
  return read;
}

bool PHPrototypeObject::ReadXmlMeasured(XmlElement* prototype) {
  XmlElement* physics = prototype != nullptr ? prototype->FirstChildElement("PhysicsObject") : nullptr;
  if (physics == nullptr) return false;
  int v = 0;
  // An absent flag keeps the value the object already has; the binary reader sets it to true
  // instead.
  if (physics->Attribute("Enabled", &v) != nullptr) mEnabled = v != 0;
  if (physics->Attribute("UseAlwayPhysicsGeometry", &v) != nullptr) mUseAlwayPhysicsGeometry = v != 0;
  // Cleared first, so an embedded description leaves no name from an earlier read behind.
  mFileRef = "";
  bool read;
  if (const char16_t* ref = physics->Attribute("FileRef")) {
    mFileRef = BLString(ref);
    if (mFileRef.IsEmpty()) mFileRef = "";
    read = ReadFileRef();
  } else {
    PHObjectSerializer serializer(DescriptionWorld());
    serializer.SetElement(physics);
    read = serializer.ReadXml(this, "PhysicsObject");
    serializer.SetElement(nullptr);
  }
  // Router entries are read even when the description failed; the return value speaks for the
  // description alone.
  if (XmlElement* routers = prototype->FirstChildElement("RouterCollisions")) {
    for (XmlElement* entry = routers->FirstChildElement("Collision"); entry != nullptr;
         entry = entry->NextSiblingElement("Collision")) {
      // A missing "collision" counts as 0 here, and only exactly 1 means colliding. The binary
      // reader starts from 1 and accepts any non-zero value, so a stored 2 gives false here and
      // true there.
      int body = 0, geom = 0, collision = 0;
      entry->Attribute("body", &body);
      entry->Attribute("geom", &geom);
      entry->Attribute("collision", &collision);
      // Checked against the key range only, not against the bodies and geoms the object has.
      if (!KeyInRange(body, geom)) {
        LogPrintf("?PHPrototypeObject: router collision of body %d, geom %d is out of range, skipped", body, geom);
        continue;
      }
      // emplace keeps an entry that is already there: of two entries for one pair the first
      // counts, and a value set before the read survives it.
      mRouterCollisions.emplace(RouterKey(body, geom), collision == 1);
    }
  }
  return read;
}

bool PHPrototypeObject::ReadBinary(BinaryXMLNode* prototype) {
  GetLoadTimeProfiler().Begin("PhysicsObject");
  const bool read = ReadBinaryMeasured(prototype);
  GetLoadTimeProfiler().End("PhysicsObject");
  return read;
}

bool PHPrototypeObject::ReadBinaryMeasured(BinaryXMLNode* prototype) {
  BinaryXMLNode* physics = prototype != nullptr ? prototype->FindChild(BLWString(u"PhysicsObject")) : nullptr;
  if (physics == nullptr) return false;
  int v = 0;
  // An absent flag reads as set.
  mEnabled = physics->GetInt(BLWString(u"Enabled"), &v) ? v != 0 : true;
  mUseAlwayPhysicsGeometry = physics->GetInt(BLWString(u"UseAlwayPhysicsGeometry"), &v) ? v != 0 : true;
  mFileRef = "";
  bool read;
  BLString ref;
  if (physics->GetString(BLWString(u"FileRef"), &ref)) {
    mFileRef = ref.IsEmpty() ? BLString("") : ref;
    // The cache holds one file, so reading files A, B, A loads A twice. The flags were taken from
    // this node above, and the router entries follow below, so two prototypes that share a file
    // can still differ in them.
    if (sCache != nullptr && sCache->object != nullptr && sCache->fileName == mFileRef) {
      sCache->object->CloneInto(this);
      read = true;
    } else {
      read = ReadFileRef();
      // Only a successful read replaces the cached object, so a failed one leaves the earlier
      // entry usable.
      if (read && sCache != nullptr) {
        delete sCache->object;
        // The cache owns a clone of its own, independent of the lifetime of this prototype and of
        // later changes to it.
        sCache->object = Clone();
        sCache->fileName = mFileRef;
      }
    }
  } else {
    PHObjectSerializer serializer(DescriptionWorld());
    read = serializer.ReadBinary(physics, this, "PhysicsObject");
  }
  if (BinaryXMLNode* routers = prototype->FindChild(BLWString(u"RouterCollisions"))) {
    for (BinaryXMLNode* entry = routers->FindChild(BLWString(u"Collision")); entry != nullptr;
         entry = entry->NextSiblingElement(BLWString(u"Collision"))) {
      // An entry without "collision" means colliding, the same default as GetRouterCollision.
      int body = 0, geom = 0, collision = 1;
      entry->GetInt(BLWString(u"body"), &body);
      entry->GetInt(BLWString(u"geom"), &geom);
      entry->GetInt(BLWString(u"collision"), &collision);
      if (!KeyInRange(body, geom)) {
        LogPrintf("?PHPrototypeObject: router collision of body %d, geom %d is out of range, skipped", body, geom);
        continue;
      }
      mRouterCollisions.emplace(RouterKey(body, geom), collision != 0);
    }
  }
  return read;
}

// ---------------------------------------------------------------- save block

namespace {

// The doubles of a body's ODE motion, each as its two 32-bit halves, then its rest counts.
constexpr int kMotionValues = 19;

// Writes a flag, the motion only if the flag is true, then the rest state in any case.
// ReadExactMotion takes them back in this order. Splitting each double into halves keeps it bit
// for bit, which the float fields of the body record cannot do.
void WriteExactMotion(const PHBody* body, Archive& archive) {
  PHBodyMotion m;
  const bool held = PHWorld::GetBodyMotion(body, m);
  archive.Write(held);
  if (held) {
    // 3 position, 4 quaternion and 3 each for linear, angular, force and torque make the 19
    // values. ReadExactMotion relies on this order when it finds the quaternion at index 3.
    double values[kMotionValues];
    double* v = values;
    for (double x : m.position) *v++ = x;
    for (double x : m.quaternion) *v++ = x;
    for (double x : m.linear) *v++ = x;
    for (double x : m.angular) *v++ = x;
    for (double x : m.force) *v++ = x;
    for (double x : m.torque) *v++ = x;
    for (double x : values) {
      uint64_t bits;
      std::memcpy(&bits, &x, sizeof bits);
      // The low half goes first. For 1.0, whose bits are 0x3ff0000000000000, the two numbers are 0
      // and 0x3ff00000.
      archive.Write(static_cast<unsigned int>(bits & 0xffffffffu));
      archive.Write(static_cast<unsigned int>(bits >> 32));
    }
  }
  const PHBodyRestState r = body->GetRestState();
  archive.Write(r.speedSum);
  archive.Write(r.spinSum);
  archive.Write(r.averageSpeed);
  archive.Write(r.averageSpin);
  archive.Write(r.sampleCount);
  archive.Write(r.dampingSteps);
  // The stored pose comes last, so older versions simply end here. LoadState tests the two
  // versions separately, so kStoredPoseVersion must not be lower than kExactMotionVersion, or it
  // would expect a pose that was never written.
  if (archive.GetVersion() < PHPrototypeObject::kStoredPoseVersion) return;
  const PHQuaternion& q = body->GetStoredQuaternion();
  archive.Write(body->GetStoredPosition());
  for (float x : {q.x, q.y, q.z, q.w}) archive.Write(x);
}

// The pose the mesh checks last saw; a non-finite or out-of-range one fails the block.
void ReadStoredPose(Reader& in, VisVector_cl& p, PHQuaternion& q, const char* object) {
  p = in.Vector();
  q.x = in.Float();
  q.y = in.Float();
  q.z = in.Float();
  q.w = in.Float();
  if (!in.ok) return;
  // Squared length, 1 for a unit quaternion. A scale of 0.8 gives 0.64 and passes, 0.7 gives 0.49
  // and fails, as does the zero quaternion. Finite but huge components overflow to infinity and
  // are caught by the isfinite test.
  const float length = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
  if (!PHInRange(p) || !std::isfinite(length) || !(length > 0.5f) || !(length < 2.0f)) {
    LogPrintf("?PHPrototypeObject::LoadState: \"%s\": a body's last checked pose is not finite or out of range", object);
    in.ok = false;
  }
}

// True when the record holds a motion; a non-finite or out-of-range value fails the block.
bool ReadExactMotion(Reader& in, PHBodyMotion& m, PHBodyRestState& r, const char* object) {
  const bool held = in.Value<bool>();
  if (held && in.ok) {
    double values[kMotionValues];
    for (double& x : values) {
      // Separate statements fix the order low, then high. Both are widened to 64 bits because
      // shifting a 32-bit value by 32 is undefined.
      const uint64_t low = in.Value<unsigned int>();
      const uint64_t high = in.Value<unsigned int>();
      const uint64_t bits = low | (high << 32);
      std::memcpy(&x, &bits, sizeof x);
    }
    if (in.ok) {
      bool sound = true;
      for (double x : values) sound = sound && std::isfinite(x) && std::fabs(x) < 1e18;
      // The quaternion sits behind the three position values, at indices 3 to 6. The lower bound
      // keeps out one near zero, which has no direction to normalize.
      const double* q = values + 3;
      sound = sound && q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3] > 0.5;
      if (!sound) {
        LogPrintf("?PHPrototypeObject::LoadState: \"%s\": a body's motion holds a value that is not finite or "
                  "out of range",
                  object);
        in.ok = false;
      }
      // m is filled even when the values were rejected; the cleared ok makes the function return
      // false, so the caller does not use it.
      const double* v = values;
      for (double& x : m.position) x = *v++;
      for (double& x : m.quaternion) x = *v++;
      for (double& x : m.linear) x = *v++;
      for (double& x : m.angular) x = *v++;
      for (double& x : m.force) x = *v++;
      for (double& x : m.torque) x = *v++;
    }
  }
  // Read whether or not a motion was held, because the writer stores these fields in both cases.
  r.speedSum = in.Float();
  r.spinSum = in.Float();
  r.averageSpeed = in.Float();
  r.averageSpin = in.Float();
  r.sampleCount = in.Value<int>();
  r.dampingSteps = in.Value<int>();
  if (in.ok && (r.sampleCount < 0 || r.dampingSteps < 0)) {
    LogPrintf("?PHPrototypeObject::LoadState: \"%s\": a body's rest counts are negative", object);
    in.ok = false;
  }
  return held && in.ok;
}

}  // namespace

// The order of the writes is the format. A value added, removed or moved here needs the same
// change in LoadState, and a version test if older blocks must stay readable.
bool PHPrototypeObject::SaveState(PHPhysicsObject* live, Archive& archive) {
  if (live == nullptr) return false;
  archive.Write(static_cast<int>(GetKind()));
  archive.Write(live->GetName());
  archive.Write(live->IsSimulated());
  VisVector_cl offset;
  // GetMainBody also fills offset, so it has to run before offset is written.
  archive.Write(live->GetMainBody(&offset));
  archive.Write(offset);
  archive.Write(static_cast<unsigned int>(live->GetLoad(0)));
  archive.Write(static_cast<unsigned int>(live->GetLoad(1)));
  archive.Write(live->IsFreezed());
  archive.Write(static_cast<unsigned int>(live->GetRestSteps()));
  archive.Write(live->GetYielding());
  archive.Write(live->IsPushable());
  archive.Write(live->GetLifted());
  archive.Write(live->GetCollisionMode());
  archive.Write(live->GetTotalMass());
  archive.Write(live->IsStatic());
  archive.Write(live->GetModelTranslation());
  // Comes back in LoadState as the value given to SetPushed.
  archive.Write(live->NeedsSimulation());
  archive.Write(live->GetNumBodies());
  for (int b = 0; b < live->GetNumBodies(); ++b) {
    PHBody* body = live->GetBody(b);
    archive.Write(body->GetName());
    archive.Write(body->GetCollisionMode());
    archive.Write(body->GetRollingFriction());
    archive.Write(body->GetSmallestExtent());
    archive.Write(static_cast<unsigned int>(body->GetCategoryBits()));
    archive.Write(static_cast<unsigned int>(body->GetCollideBits()));
    archive.Write(body->GetPosition());
    archive.Write(body->GetRotation());
    archive.Write(body->GetLinearVelocity());
    archive.Write(body->GetAngularVelocity());
    archive.Write(body->GetForce());
    archive.Write(body->IsResting());
    if (archive.GetVersion() >= kExactMotionVersion) WriteExactMotion(body, archive);
    // A joint whose other body left the world cannot be restored: it is left out, and so is its count.
    std::vector<const PHJoint*> joints;
    // The joints are chosen before anything about them is written, because their count precedes
    // the geom and joint records.
    for (int j = 0; j < body->GetNumJoints(); ++j) {
      BLString kind;
      int a, c;
      if (LinkOf(live, body, body->GetJoint(j), kind, a, c))
        joints.push_back(body->GetJoint(j));
      else
        LogPrintf("?PHPrototypeObject::SaveState: a joint of \"%s\" is not saved: The body where the physics object "
                  "body is connected to, does not exist.",
                  PHText(live->GetName()));
    }
    archive.Write(body->GetNumGeoms());
    // The number of records that follow, not GetNumJoints: with three joints of which one cannot
    // be linked, this writes 2. A larger number would make the reader take later data for a joint.
    archive.Write(static_cast<int>(joints.size()));
    for (int g = 0; g < body->GetNumGeoms(); ++g) {
      const PHGeom* geom = body->GetGeom(g);
      // The class leads the record because the reader creates the geom from it and then asks that
      // geom how many sizes to read.
      archive.Write(geom->GetClass());
      for (int i = 0; i < geom->GetSizeCount(); ++i) archive.Write(geom->GetSizeParameter(i));
      // Tells the reader whether three angles or a full matrix follow.
      archive.Write(geom->HasAngles());
      if (geom->HasAngles()) {
        float yaw, pitch, roll;
        geom->GetAngles(yaw, pitch, roll);
        archive.Write(yaw);
        archive.Write(pitch);
        archive.Write(roll);
      } else {
        archive.Write(geom->GetLocalRotation());
      }
      archive.Write(geom->GetLocalPosition());
      archive.Write(geom->GetMass());
      archive.Write(geom->GetDensity());
      archive.Write(geom->GetFriction());
      archive.Write(geom->GetBounce());
      archive.Write(geom->GetBounceVelocity());
    }
    for (const PHJoint* joint : joints) {
      archive.Write(joint->GetKind());
      // The fields between the kind and the anchor depend on the kind; ball and fixed joints have
      // none. LoadJoint branches in the same way.
      if (joint->GetKind() == PHJoint::kHinge) archive.Write(joint->GetAxis());
      if (joint->GetKind() == PHJoint::kHinge2) {
        archive.Write(joint->GetAxis());
        archive.Write(joint->GetAxis2());
        archive.Write(joint->stopLo2);
        archive.Write(joint->stopHi2);
      }
      archive.Write(joint->GetAnchor());
      archive.Write(joint->stopLo);
      archive.Write(joint->stopHi);
      BLString kind;
      int a = 0, c = 0;
      // The result needs no test, since the list holds only joints for which LinkOf succeeded
      // above.
      LinkOf(live, body, joint, kind, a, c);
      archive.Write(kind);
      archive.Write(a);
      archive.Write(c);
      // The poses kept by the joint, not the present ones of the bodies; LoadJoint puts the bodies
      // into them while it connects the joint.
      archive.Write(joint->GetFirstPosition());
      archive.Write(joint->GetFirstRotation());
      archive.Write(joint->GetSecondPosition());
      archive.Write(joint->GetSecondRotation());
    }
    archive.Write(body->GetBoneJoint(0));
  }
  return true;
}

namespace {

// One geom record; null (with ok cleared) for a damaged one, null with ok
// kept for one whose values the simulation cannot hold.
PHGeom* LoadGeom(Reader& in, const char* object) {
  const short geomClass = in.Value<short>();
  PHGeom* made = in.ok ? PHWorld::CreateGeom(geomClass) : nullptr;
  if (made == nullptr) {
    if (in.ok) LogPrintf("?PHPrototypeObject::LoadState: \"%s\": a geom of the unknown class %d", object, geomClass);
    in.ok = false;
    return nullptr;
  }
  // Frees the geom on the early returns below; release at the end hands it to the caller, who owns
  // it from then on.
  std::unique_ptr<PHGeom> geom(made);
  float size[3] = {0, 0, 0};
  for (int i = 0; i < geom->GetSizeCount(); ++i) size[i] = in.Float();
  switch (geomClass) {
    case PHGeom::kBox: static_cast<PHBoxGeom*>(geom.get())->SetSize(size[0], size[1], size[2]); break;
    case PHGeom::kSphere: static_cast<PHSphereGeom*>(geom.get())->SetRadius(size[0]); break;
    case PHGeom::kCylinder: static_cast<PHCylinderGeom*>(geom.get())->SetSize(size[0], size[1]); break;
    // Whatever is not a box, sphere or cylinder is cast to a capsule, so a class added to
    // CreateGeom needs a case of its own here.
    default: static_cast<PHCapsuleGeom*>(geom.get())->SetSize(size[0], size[1]); break;
  }
  if (in.Value<bool>()) {
    // Declarators are evaluated from left to right, so the values arrive in stored order. Reading
    // them inside the SetAngles call would leave the order to the compiler.
    const float yaw = in.Float(), pitch = in.Float(), roll = in.Float();
    geom->SetAngles(yaw, pitch, roll);
  } else {
    geom->SetLocalRotation(in.Matrix());
  }
  geom->SetLocalPosition(in.Vector());
  geom->SetMass(in.Float());
  geom->SetDensity(in.Float());
  geom->SetFriction(in.Float());
  geom->SetBounce(in.Float());
  geom->SetBounceVelocity(in.Float());
  if (!in.ok) return nullptr;
  // The record has been read to its end by now, so the caller can go on with the next geom.
  if (!geom->IsUsable()) {
    LogPrintf("?PHPrototypeObject::LoadState: \"%s\": a geom with a size or mass out of range is left out", object);
    return nullptr;
  }
  return geom.release();
}

// One joint record, attached as the description reader attaches a joint.
bool LoadJoint(Reader& in, PHPhysicsObject* live, PHBody* current, PHWorld* world, const char* object) {
  const short kind = in.Value<short>();
  if (!in.ok) return false;
  if (kind != PHJoint::kBall && kind != PHJoint::kHinge && kind != PHJoint::kHinge2 && kind != PHJoint::kFixed) {
    LogPrintf("?PHPrototypeObject::LoadState: \"%s\": a joint of the unknown class %d", object, kind);
    return false;
  }
  std::unique_ptr<PHJoint> joint(PHWorld::CreateJoint(kind));
  if (kind == PHJoint::kHinge) joint->SetAxis(in.Vector());
  if (kind == PHJoint::kHinge2) {
    joint->SetAxis(in.Vector());
    joint->SetAxis2(in.Vector());
    joint->stopLo2 = in.Float();
    joint->stopHi2 = in.Float();
  }
  const VisVector_cl anchor = in.Vector();
  joint->stopLo = in.Float();
  joint->stopHi = in.Float();
  const BLString link = in.Text();
  const int a = in.Value<int>();
  const int b = in.Value<int>();
  const VisVector_cl firstPosition = in.Vector();
  const VisMatrix3x3_cl firstRotation = in.Matrix();
  const VisVector_cl secondPosition = in.Vector();
  const VisMatrix3x3_cl secondRotation = in.Matrix();
  // No body has been touched yet, so a damaged record leaves the poses as they are.
  if (!in.ok) return false;
  PHBody* other = nullptr;
  // The record has been consumed in full, which keeps the stream in step, but no joint is built
  // for a body of another object.
  if (link == "Other") return true;
  if (link == "Self") {
    // A body joins live only after its own joints are read, so b can reach earlier bodies only. A
    // joint recorded by both bodies 0 and 1 is skipped at body 0, where b is 1 and the count 0,
    // and built at body 1, where b is 0 and the count 1. This keeps it from being made twice.
    if (b < 0 || b >= live->GetNumBodies()) return true;
    other = live->GetBody(b);
  } else if (!(link == "World")) {
    LogPrintf("?PHPrototypeObject::LoadState: \"%s\": a joint with the link \"%s\"", object, PHText(link));
    in.ok = false;
    return false;
  }
  (void)a;
  // The present poses are set aside, because the bodies are moved into the saved joint poses for
  // SetBodies and SetAnchor and put back afterwards.
  const VisVector_cl currentPosition = current->GetPosition();
  const VisMatrix3x3_cl currentRotation = current->GetRotation();
  VisVector_cl otherPosition;
  VisMatrix3x3_cl otherRotation;
  bool connected;
  if (other == nullptr) {
    current->SetPosition(firstPosition);
    current->SetRotation(firstRotation);
    connected = joint->SetBodies(current, nullptr);
  } else {
    otherPosition = other->GetPosition();
    otherRotation = other->GetRotation();
    // The first pose goes to the other body and the second to the current one, matching the order
    // of the arguments to SetBodies.
    current->SetPosition(secondPosition);
    current->SetRotation(secondRotation);
    other->SetPosition(firstPosition);
    other->SetRotation(firstRotation);
    connected = joint->SetBodies(other, current);
  }
  // If either call fails, the unique_ptr deletes the joint and loading goes on without it; the
  // poses are still restored below.
  if (connected && joint->SetAnchor(anchor)) {
    PHJoint* attached = joint.release();
    if (world != nullptr) {
      world->AddJoint(attached);
    } else {
      // Without a world, the joint is entered at its bodies directly. The second body is null for
      // a "World" link.
      attached->GetFirstBody()->AddJoint(attached);
      if (attached->GetSecondBody() != nullptr) attached->GetSecondBody()->AddJoint(attached);
    }
  }
  current->SetPosition(currentPosition);
  current->SetRotation(currentRotation);
  if (other != nullptr) {
    other->SetPosition(otherPosition);
    other->SetRotation(otherRotation);
  }
  return true;
}

}  // namespace

bool PHPrototypeObject::LoadState(PHPhysicsObject* live, Archive& archive) {
  if (live == nullptr) return false;
  if (live->GetWorld() != nullptr || live->GetNumBodies() > 0) {
    LogPrintf("?PHPrototypeObject::LoadState: the object to fill must be new and empty");
    return false;
  }
  PHWorld* world = DescriptionWorld();
  Reader in{archive};
  const int kind = in.Value<int>();
  // SaveState writes the kind first, so a block of another kind is turned down before its fields
  // are interpreted.
  if (in.ok && kind != kPhysicsObject) in.ok = false;
  live->SetName(in.Text());
  const bool simulated = in.Value<bool>();
  const int main = in.Value<int>();
  const VisVector_cl offset = in.Vector();
  const unsigned int load0 = in.Value<unsigned int>();
  const unsigned int load1 = in.Value<unsigned int>();
  const bool frozen = in.Value<bool>();
  const unsigned int restSteps = in.Value<unsigned int>();
  const int yielding = in.Value<int>();
  const bool pushable = in.Value<bool>();
  const int lifted = in.Value<int>();
  const int mode = in.Value<int>();
  in.Float();  // the total mass is rebuilt from the bodies
  const bool isStatic = in.Value<bool>();
  const VisVector_cl translation = in.Vector();
  const bool pushed = in.Value<bool>();
  // The limit keeps a damaged count from driving the loop; the loop also stops at the first failed
  // read.
  const int bodies = in.Count(PHObjectSerializer::kMaxBodies);
  const char* name = PHText(live->GetName());
  std::vector<PHBodyRestState> restStates;
  for (int b = 0; in.ok && b < bodies; ++b) {
    auto* body = PHWorld::CreateBody();
    body->SetName(in.Text());
    body->SetCollisionMode(in.Value<int>());
    body->SetRollingFriction(in.Float());
    in.Float();  // the smallest extent is rebuilt from the geoms
    body->SetCategoryBits(static_cast<int32_t>(in.Value<unsigned int>()));
    body->SetCollideBits(static_cast<int32_t>(in.Value<unsigned int>()));
    const VisVector_cl position = in.Vector();
    const VisMatrix3x3_cl rotation = in.Matrix();
    const VisVector_cl linear = in.Vector();
    const VisVector_cl angular = in.Vector();
    const VisVector_cl force = in.Vector();
    const bool resting = in.Value<bool>();
    PHBodyMotion motion;
    PHBodyRestState rest;
    bool exact = false;
    if (archive.GetVersion() >= kExactMotionVersion) exact = ReadExactMotion(in, motion, rest, name);
    VisVector_cl storedPosition;
    PHQuaternion storedQuaternion;
    const bool stored = archive.GetVersion() >= kStoredPoseVersion;
    if (stored) ReadStoredPose(in, storedPosition, storedQuaternion, name);
    // One entry for each body, so the index matches the body's index in live when the states are
    // applied at the end.
    restStates.push_back(rest);
    const int geoms = in.Count(PHObjectSerializer::kMaxGeoms);
    const int joints = in.Count(PHObjectSerializer::kMaxJoints);
    // The body takes its values only when everything up to the counts was read correctly. The
    // float pose and velocities go in first, and the exact motion follows where the block holds
    // one.
    if (in.ok) {
      body->SetPosition(position);
      body->SetRotation(rotation);
      body->SetLinearVelocity(linear);
      body->SetAngularVelocity(angular);
      body->SetForce(force);
      if (resting) body->Rest();
      if (exact) body->HoldMotion(motion);
      if (stored) body->HoldStoredPose(storedPosition, storedQuaternion);
    }
    // A null geom with ok still set is merely left out; with ok cleared, the loop ends.
    for (int g = 0; in.ok && g < geoms; ++g)
      if (PHGeom* geom = LoadGeom(in, name)) body->AddGeom(geom);
    for (int j = 0; in.ok && j < joints; ++j) LoadJoint(in, live, body, world, name);
    const VisVector_cl bone = in.Vector();
    if (in.ok) body->SetBoneJoint(0, bone);
    // Done after a failed read too, so that DeleteBodies below also removes the body being loaded.
    // It must stay behind the joint loop, because LoadJoint relies on live holding only the
    // earlier bodies.
    live->AddBody(body);
  }
  if (!in.ok) {
    LogPrintf("?PHPrototypeObject::LoadState: the physics state of \"%s\" is damaged; the object is not restored",
              name);
    live->DeleteBodies();
    return false;
  }
  // The state of the object is set only after all bodies are in place and the whole block has been
  // accepted.
  if (simulated)
    live->Enable();
  else
    live->Disable(true);
  live->SetMainBody(main, offset);
  live->SetLoad(0, load0);
  live->SetLoad(1, load1);
  live->SetFreezed(frozen);
  live->SetRestSteps(restSteps);
  live->SetYielding(yielding);
  live->SetPushable(pushable);
  live->SetLifted(lifted);
  live->SetCollisionMode(mode);
  live->SetStatic(isStatic);
  live->SetModelTranslation(translation);
  live->SetPushed(pushed);
  // An index that matches no body falls back to the first one: with two bodies, a stored 5 becomes
  // 0 and the offset is kept.
  if (live->GetNumBodies() > 0 && (main < 0 || main >= live->GetNumBodies())) live->SetMainBody(0, offset);
  // Applied last, so whatever the calls above did to the rest counts is replaced by the saved
  // ones. Older blocks hold no such counts and skip this.
  if (archive.GetVersion() >= kExactMotionVersion)
    for (int b = 0; b < live->GetNumBodies() && b < static_cast<int>(restStates.size()); ++b)
      live->GetBody(b)->SetRestState(restStates[static_cast<size_t>(b)]);
  return true;
}
