/*
 * Creates the child entries of a prototype and converts them to and from file nodes, in XML or
 * binary form. CreateChildFromNode picks the class from the "Type" value and then lets the object
 * read itself. The derived classes first run the base Read or Write and then handle their own
 * sub-element inside the same "Child" element. Ids come from one counter shared by all prototypes,
 * which reading pushes past every id it meets.
 */
#include "world/prototypechild.h"

#include <cmath>

#include "baselib/console/console.h"
#include "baselib/strings/blwstring.h"
#include "engine/math/vismath.h"
#include "world/eprototypedoor.h"
#include "world/eprototypemanager.h"
#include "world/prototype.h"
#include "world/prototypevehiclewheel.h"
#include "world/vehiclesuperstructure.h"

namespace {

int gNextChildId = 1;

}  // namespace

// Takes no id from the counter: this form is for entries about to be read, whose id comes from the
// file.
PrototypeChild::PrototypeChild(int type) : mType(type), mFileName(u""), mName(u"") {}

PrototypeChild::PrototypeChild(int type, Prototype* prototype)
    : mType(type), mId(TakeNextId()), mFileName(u""), mName(u""), mPrototype(prototype) {
  if (prototype != nullptr) mFileName = prototype->mFileName;
}

PrototypeChild::~PrototypeChild() = default;

PrototypeChild* PrototypeChild::Clone() const { return new PrototypeChild(*this); }

int PrototypeChild::TakeNextId() { return gNextChildId++; }

// Keeps new ids clear of ids already in use: with the counter at 5, id 9 moves it to 10 and id 3
// leaves it at 5. INT32_MAX is ignored because adding 1 would overflow.
void PrototypeChild::RaiseNextId(int pastId) {
  if (pastId < INT32_MAX && gNextChildId < pastId + 1) gNextChildId = pastId + 1;
}

int PrototypeChild::PeekNextId() { return gNextChildId; }

void PrototypeChild::SetPrototype(Prototype* prototype) {
  mPrototype = prototype;
  mFileName = prototype != nullptr ? prototype->mFileName : BLWString(u"");
}

// Looks the prototype up by file name only while the pointer is unset. A failed lookup is not
// remembered, so a later call tries again.
bool PrototypeChild::Resolve() {
  if (mPrototype == nullptr) {
    if (EPrototypeManager* manager = EPrototypeManager::GetInstance()) mPrototype = manager->GetPrototype(mFileName);
  }
  return mPrototype != nullptr;
}

PrototypeNode PrototypeChild::Write(const PrototypeNode& parent) const {
  const PrototypeNode e = parent.AddChild("Child");
  if (!e.IsValid()) return e;
  e.SetInt("Type", mType);
  e.SetInt("ID", mId);
  e.SetText("Name", mName);
  e.SetText("Filename", mFileName);
  e.SetFloat("PosX", mPosition.x, "%.1f");
  e.SetFloat("PosY", mPosition.y, "%.1f");
  e.SetFloat("PosZ", mPosition.z, "%.1f");
  const float* m = mRotation.m;
  // The nine matrix values are stored as one text with three decimals in both forms, so 0.70711
  // comes back as 0.707.
  e.SetText("Rotation", BLString::Printf("%.3f %.3f %.3f %.3f %.3f %.3f %.3f %.3f %.3f", double(m[0]), double(m[1]),
                                         double(m[2]), double(m[3]), double(m[4]), double(m[5]), double(m[6]),
                                         double(m[7]), double(m[8]))
                            .Text());
  e.SetFlag("Instantiate", mInstantiate);
  e.SetInt("BurnStatus", mBurnStatus);
  return e;
}

// A missing type, id or file name leaves the present value, while name, position, rotation,
// instantiate flag and burn status fall back to defaults.
void PrototypeChild::Read(const PrototypeNode& e) {
  int value = 0;
  if (e.GetInt("Type", &value)) mType = value;
  if (e.GetInt("ID", &value)) mId = value;
  mName = BLWString(u"");
  e.GetText("Name", &mName);
  e.GetText("Filename", &mFileName);
  float p[3] = {0.0f, 0.0f, 0.0f};
  e.GetFloat("PosX", &p[0]);
  e.GetFloat("PosY", &p[1]);
  e.GetFloat("PosZ", &p[2]);
  mPosition.Set(p[0], p[1], p[2]);
  mRotation.Identity();
  // Write puts out only "Rotation", but elements with three Euler angles are accepted too and take
  // precedence when "RotX" is present. With neither, the identity set above remains.
  if (e.Has("RotX")) {
    float angles[3] = {0.0f, 0.0f, 0.0f};
    e.GetFloat("RotX", &angles[0]);
    e.GetFloat("RotY", &angles[1]);
    e.GetFloat("RotZ", &angles[2]);
    mRotation = VisMath_cl::EulerToMatrix(angles[0], angles[1], angles[2]);
  } else {
    BLString rotation;
    if (e.GetNarrow("Rotation", &rotation)) ParseNumbers(rotation, mRotation.m, 9);
  }
  bool flag = false;
  mInstantiate = e.GetFlag("Instantiate", &flag) && flag;
  // Both a missing status and 0 become 7, while 2 stays 2. A child that has been read therefore
  // never has status 0.
  mBurnStatus = e.GetInt("BurnStatus", &value) && value != 0 ? value : 7;
  RaiseNextId(mId);
}

PrototypeNode PrototypeVehicleWheel::Write(const PrototypeNode& parent) const {
  const PrototypeNode e = PrototypeChild::Write(parent);
  e.AddChild("VehicleWheel").SetFlag("Steering", mSteering);
  return e;
}

void PrototypeVehicleWheel::Read(const PrototypeNode& e) {
  PrototypeChild::Read(e);
  const PrototypeNode wheel = e.FirstChild("VehicleWheel");
  // Without the sub-element the steering flag keeps the value it had.
  if (!wheel.IsValid()) return;
  bool flag = false;
  mSteering = wheel.GetFlag("Steering", &flag) && flag;
}

PrototypeNode EPrototypeDoor::Write(const PrototypeNode& parent) const {
  const PrototypeNode e = PrototypeChild::Write(parent);
  const PrototypeNode door = e.AddChild("Door");
  // The text form cuts each component toward zero, so -1.9 is written as -1, while the binary form
  // keeps the fraction. Casting a float beyond the range of int is undefined, which is why Read
  // limits the components.
  if (door.IsBinary()) {
    door.SetFloat("AxisX", mAxis.x, "");
    door.SetFloat("AxisY", mAxis.y, "");
    door.SetFloat("AxisZ", mAxis.z, "");
  } else {
    door.SetInt("AxisX", static_cast<int>(mAxis.x));
    door.SetInt("AxisY", static_cast<int>(mAxis.y));
    door.SetInt("AxisZ", static_cast<int>(mAxis.z));
  }
  door.SetFloat("OpenAngle", mOpenAngle, "%.3f");
  door.SetInt("Type", mDoorType);
  door.SetInt("ActionType", mActionType);
  door.SetText("OpenSound", mOpenSound.Text());
  door.SetText("CloseSound", mCloseSound.Text());
  door.SetInt("GroupId", mGroupId);
  door.SetFlag("Entrance", mEntrance);
  return e;
}

void EPrototypeDoor::Read(const PrototypeNode& e) {
  PrototypeChild::Read(e);
  const PrototypeNode door = e.FirstChild("Door");
  // An entry of the obsolete type is also built as a door and may lack this element; the door
  // fields then keep their initial values.
  if (!door.IsValid()) return;
  float axis[3] = {0.0f, 0.0f, 0.0f};
  door.GetFloat("AxisX", &axis[0]);
  door.GetFloat("AxisY", &axis[1]);
  door.GetFloat("AxisZ", &axis[2]);
  // The text form keeps the axis as whole numbers: a component no int holds is refused.
  for (float& component : axis) {
    // Infinity and NaN are refused as well. Only the offending component becomes 0; the others are
    // kept.
    if (std::isfinite(component) && std::fabs(component) <= kMaxDoorAxisComponent) continue;
    LogPrintf("?Prototype door %d: the axis component %g is out of range (at most %g); it is taken as 0", mId,
              double(component), double(kMaxDoorAxisComponent));
    component = 0.0f;
  }
  mAxis.Set(axis[0], axis[1], axis[2]);
  mOpenAngle = 0.0f;
  door.GetFloat("OpenAngle", &mOpenAngle);
  int value = 0;
  // The variable is shared by several reads, so the result of each call decides: without the
  // fallback to 0, a missing "ActionType" would take over the door type.
  mDoorType = door.GetInt("Type", &value) ? value : 0;
  mActionType = door.GetInt("ActionType", &value) ? value : 0;
  mGroupId = door.GetInt("GroupId", &value) ? value : 0;
  // A missing sound clears the field in the text form only; from a binary node the present value
  // is kept.
  if (!door.GetNarrow("OpenSound", &mOpenSound) && !door.IsBinary()) mOpenSound = "";
  if (!door.GetNarrow("CloseSound", &mCloseSound) && !door.IsBinary()) mCloseSound = "";
  bool flag = false;
  mEntrance = door.GetFlag("Entrance", &flag) && flag;
}

PrototypeNode VehicleSuperstructure::Write(const PrototypeNode& parent) const {
  const PrototypeNode e = PrototypeChild::Write(parent);
  // The element is empty and only marks the entry; on loading, the class is chosen by "Type", not
  // by this element.
  e.AddChild("VehicleSuperstructure");
  return e;
}

// Returns a new object that the caller has to take over, or null for an invalid node. A node
// without "Type" is treated as type 0.
PrototypeChild* CreateChildFromNode(const PrototypeNode& node) {
  if (!node.IsValid()) return nullptr;
  int type = 0;
  node.GetInt("Type", &type);
  PrototypeChild* child = nullptr;
  switch (type) {
    case PrototypeChild::kPlain: child = new PrototypeChild(); break;
    case PrototypeChild::kWheel: child = new PrototypeVehicleWheel(); break;
    case PrototypeChild::kDoor: child = new EPrototypeDoor(); break;
    case PrototypeChild::kSuperstructure: child = new VehicleSuperstructure(); break;
    case PrototypeChild::kObsolete: {
      BLWString file(u"");
      node.GetText("Filename", &file);
      LogPrintf("?prototype %S with obsolete type %d", file.c_str(), 1);
      child = new EPrototypeDoor();
      break;
    }
    default: {
      BLWString file(u"");
      node.GetText("Filename", &file);
      LogPrintf("!prototype %S with unknown child type %d: read as a plain child", file.c_str(), type);
      // The unknown number is kept in the entry and written out again, but sub-elements of such a
      // child are not read and so are lost on saving.
      child = new PrototypeChild(type);
      break;
    }
  }
  child->Read(node);
  return child;
}

PrototypeChild* CreateChildFromXML(XmlElement* element) { return CreateChildFromNode(PrototypeNode(element)); }

PrototypeChild* CreateChildFromBinaryXML(BinaryXMLNode* node) { return CreateChildFromNode(PrototypeNode(node)); }
