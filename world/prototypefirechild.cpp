/*
 * Builds the places where a prototype burns, edits their radii, emitters and soot cells, and
 * converts them from and to elements of a prototype file. ReadFireChild and WriteFireChild reach
 * both file forms through PrototypeNode, so most steps are shared and IsBinary is asked only where
 * an absent or blank attribute counts differently. Ids come from one counter in this file: the
 * constructor takes one, and ReadFireChild then settles the final id and reports it to
 * RaiseNextId.
 */
#include "world/prototypefirechild.h"

#include <algorithm>

#include "baselib/strings/blwstring.h"

namespace {

int gNextFireChildId = 1;

}  // namespace

// The radii are stored as given, without the limits that SetInnerRadius and SetOuterRadius apply.
// The copy constructor, by contrast with this one, keeps the other object's id and takes none.
PrototypeFireChild::PrototypeFireChild(const BLWString& name, const VisVector_cl& position, float innerRadius,
                                       float outerRadius, const BLString& material)
    : mName(name),
      mPosition(position),
      mInnerRadius(innerRadius),
      mOuterRadius(outerRadius),
      mMaterial(material),
      mId(TakeNextId()),
      mSootTexture("dummysmut.tga"),
      mSootCentre(position),
      mSootRayRadius(outerRadius) {}

PrototypeFireChild::~PrototypeFireChild() = default;

void PrototypeFireChild::AddSmallEmitter(const BLString& effect, const VisVector_cl& position,
                                      const VisVector_cl& rotation) {
  mSmallEmitters.push_back(FireEmitter{effect, position, rotation, nullptr});
}

void PrototypeFireChild::AddLargeEmitter(const BLString& effect, const VisVector_cl& position,
                                      const VisVector_cl& rotation) {
  mLargeEmitters.push_back(FireEmitter{effect, position, rotation, nullptr});
}

void PrototypeFireChild::RemoveSmallEmitter(int index) {
  if (index >= 0 && index < int(mSmallEmitters.size())) mSmallEmitters.erase(mSmallEmitters.begin() + index);
}

void PrototypeFireChild::RemoveLargeEmitter(int index) {
  if (index >= 0 && index < int(mLargeEmitters.size())) mLargeEmitters.erase(mLargeEmitters.begin() + index);
}

// std::clamp needs its bounds in order, so mOuterRadius must not be negative. To grow both radii,
// set the outer one first: going from 2 and 5 to 8 and 10, an inner radius set first stops at 5.
void PrototypeFireChild::SetInnerRadius(float radius) { mInnerRadius = std::clamp(radius, 0.0f, mOuterRadius); }

void PrototypeFireChild::SetOuterRadius(float radius) { mOuterRadius = std::max(radius, mInnerRadius); }

// The old cells are dropped before the copy, so the source must not lie inside mSootData.
void PrototypeFireChild::SetSmutGrid(const uint8_t* cells, int width, int height) {
  mSootData.clear();
  if (cells == nullptr || width <= 0 || height <= 0) {
    // Null resets the size to 0 x 0, while a real pointer with a size that is not positive keeps
    // those numbers but stores no cells.
    mSootWidth = cells == nullptr ? 0 : width;
    mSootHeight = cells == nullptr ? 0 : height;
    return;
  }
  // The casts keep the product from being computed in int. A 4 x 3 grid copies 480 bytes, which
  // the caller's buffer must hold.
  mSootData.assign(cells, cells + static_cast<size_t>(width) * static_cast<size_t>(height) * kSootCellBytes);
  mSootWidth = width;
  mSootHeight = height;
}

int PrototypeFireChild::TakeNextId() { return gNextFireChildId++; }

// Never lowers the counter: id 7 moves it from 3 to 8 but leaves 12 alone. INT32_MAX is passed
// over because adding 1 to it would overflow.
void PrototypeFireChild::RaiseNextId(int pastId) {
  if (pastId < INT32_MAX && gNextFireChildId < pastId + 1) gNextFireChildId = pastId + 1;
}

int PrototypeFireChild::PeekNextId() { return gNextFireChildId; }

namespace {

const char* const kPosition[3] = {"PosX", "PosY", "PosZ"};
const char* const kRotation[3] = {"RotX", "RotY", "RotZ"};

VisVector_cl ReadVector(const PrototypeNode& e, const char* const (&names)[3]) {
  float v[3] = {0.0f, 0.0f, 0.0f};
  for (int i = 0; i < 3; ++i) e.GetFloat(names[i], &v[i]);
  return VisVector_cl(v[0], v[1], v[2]);
}

void WriteVector(const PrototypeNode& e, const char* const (&names)[3], const VisVector_cl& v, const char* format) {
  for (int i = 0; i < 3; ++i) e.SetFloat(names[i], v[i], format);
}

void ReadEffects(const PrototypeNode& parent, const char* name, std::vector<FireEmitter>& effects) {
  for (PrototypeNode e = parent.FirstChild(name); e.IsValid(); e = e.NextSibling(name)) {
    FireEmitter effect{BLString(""), ReadVector(e, kPosition), ReadVector(e, kRotation), nullptr};
    e.GetNarrow("Effect", &effect.mEffect);
    effects.push_back(effect);
  }
}

void WriteEffects(const PrototypeNode& parent, const char* name, const std::vector<FireEmitter>& effects) {
  for (const FireEmitter& effect : effects) {
    const PrototypeNode e = parent.AddChild(name);
    e.SetText("Effect", effect.mEffect.Text());
    WriteVector(e, kPosition, effect.mOffset, "%.4f");
    WriteVector(e, kRotation, effect.mAngles, "%.4f");
  }
}

}  // namespace

PrototypeFireChild* ReadFireChild(const PrototypeNode& e) {
  if (!e.IsValid()) return nullptr;
  BLWString name(u"");
  e.GetText("Name", &name);
  float inner = 0.0f, outer = 0.0f;
  e.GetFloat("InnerRadius", &inner);
  e.GetFloat("OuterRadius", &outer);
  BLString material("");
  e.GetNarrow("Material", &material);
  PrototypeFireChild* fire = new PrototypeFireChild(name, ReadVector(e, kPosition), inner, outer, material);

  // The patch gives its size, placement and texture but no cells, so HasSootData stays false until
  // SetSmutGrid stores some.
  const PrototypeNode patch = e.FirstChild("Smutpatch");
  if (patch.IsValid()) {
    int width = 0, height = 0;
    patch.GetInt("width", &width);
    patch.GetInt("height", &height);
    VisVector_cl centre = fire->mPosition;
    const char* const centreNames[3] = {"centerX", "centerY", "centerZ"};
    const char* const targetNames[3] = {"targetX", "targetY", "targetZ"};
    VisVector_cl target;
    for (int i = 0; i < 3; ++i) {
      patch.GetFloat(centreNames[i], &centre[i]);
      patch.GetFloat(targetNames[i], &target[i]);
    }
    // The fallback is the inner radius, unlike in the constructor, which takes the outer one.
    float ray = inner;
    patch.GetFloat("rayradius", &ray);
    // When the attribute is missing, the binary form keeps the constructor's texture and the text
    // form drops it.
    if (!patch.GetNarrow("smuttex", &fire->mSootTexture) && !patch.IsBinary()) fire->mSootTexture = "";
    fire->mSootWidth = width;
    fire->mSootHeight = height;
    fire->mSootCentre = centre;
    fire->mSootRayRadius = ray < 10.0f ? 10.0f : ray;
    fire->mSootTarget = target;
  } else {
    fire->mSootWidth = 0;
    fire->mSootHeight = 0;
    fire->mSootRayRadius = 10.0f;
  }

  // Has looks at attributes only, so child elements named SmallFire do not match and are read in
  // the other branch.
  if (e.Has("SmallFire")) {
    // The older form: one small and one large fire as attributes.
    const char* const smallPos[3] = {"SPosX", "SPosY", "SPosZ"};
    const char* const smallRot[3] = {"SRotX", "SRotY", "SRotZ"};
    const char* const largePos[3] = {"LPosX", "LPosY", "LPosZ"};
    const char* const largeRot[3] = {"LRotX", "LRotY", "LRotZ"};
    BLString smallName(""), largeName("");
    e.GetNarrow("SmallFire", &smallName);
    const bool hasLarge = e.GetNarrow("LargeFire", &largeName);
    // Has already found the attribute, so the text form adds the small fire whatever its name; the
    // binary form also needs a name that is not empty.
    if (!e.IsBinary() || !smallName.IsEmpty())
      fire->AddSmallEmitter(smallName, ReadVector(e, smallPos), ReadVector(e, smallRot));
    if (e.IsBinary() ? !largeName.IsEmpty() : hasLarge)
      fire->AddLargeEmitter(largeName, ReadVector(e, largePos), ReadVector(e, largeRot));
  } else {
    ReadEffects(e, "SmallFire", fire->mSmallEmitters);
    ReadEffects(e, "LargeFire", fire->mLargeEmitters);
  }

  bool flag = false;
  // GetFlag's result is tested before the flag because the variable is reused: a missing Unlink
  // must not pick up the value of Inhouse.
  fire->mInHouse = e.GetFlag("Inhouse", &flag) && flag;
  int id = -1;
  // The constructor has already used one id. With the counter at 5, an element without an ID ends
  // up with 6 and the next id is 7; an element with ID 20 keeps it and moves the counter to 21.
  if (!e.GetInt("ID", &id) || id == -1) id = PrototypeFireChild::TakeNextId();
  fire->mId = id;
  fire->mUnlink = e.GetFlag("Unlink", &flag) && flag;
  PrototypeFireChild::RaiseNextId(id);
  return fire;
}

void WriteFireChild(const PrototypeNode& parent, const PrototypeFireChild& fire) {
  const PrototypeNode e = parent.AddChild("FireChild");
  e.SetText("Name", fire.mName);
  WriteVector(e, kPosition, fire.mPosition, "%.2f");
  e.SetFloat("InnerRadius", fire.mInnerRadius, "%.1f");
  e.SetFloat("OuterRadius", fire.mOuterRadius, "%.1f");
  e.SetText("Material", fire.mMaterial.Text());
  // The patch is written only when cells are stored, and the cells themselves are not part of the
  // element.
  if (fire.HasSootData()) {
    const PrototypeNode patch = e.AddChild("Smutpatch");
    patch.SetInt("width", fire.mSootWidth);
    patch.SetInt("height", fire.mSootHeight);
    patch.SetFloat("centerX", fire.mSootCentre.x, "%.2f");
    patch.SetFloat("centerY", fire.mSootCentre.y, "%.2f");
    patch.SetFloat("centerZ", fire.mSootCentre.z, "%.2f");
    patch.SetFloat("rayradius", fire.mSootRayRadius, "%.2f");
    patch.SetText("smuttex", fire.mSootTexture.Text());
    patch.SetFloat("targetX", fire.mSootTarget.x, "%.2f");
    patch.SetFloat("targetY", fire.mSootTarget.y, "%.2f");
    patch.SetFloat("targetZ", fire.mSootTarget.z, "%.2f");
  }
  WriteEffects(e, "SmallFire", fire.mSmallEmitters);
  WriteEffects(e, "LargeFire", fire.mLargeEmitters);
  e.SetInt("ID", fire.mId);
  e.SetFlag("Inhouse", fire.mInHouse);
  e.SetFlag("Unlink", fire.mUnlink);
}
