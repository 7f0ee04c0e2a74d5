/*
 * Holds the shared description of one kind of world object and moves it between memory and disk.
 * Load turns a text or binary document into a tree, wraps its root in a PrototypeNode and hands it
 * to ReadRoot; Save and SaveXML send the same members back through WriteRoot, so reader and writer
 * must agree on element names. The prototype owns its children, fire children, animations, lights,
 * physics objects and container volume by raw pointer. A file that exists but was not fully
 * understood sets mLoadFailed, and both save methods then refuse to overwrite it.
 */
#include "world/prototype.h"

#include <cmath>
#include <memory>
#include <new>

#include "app/registrations/worldregistrations.h"
#include "baselib/console/console.h"
#include "baselib/filesystem/blfile.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/strings/blfilepath.h"
#include "baselib/strings/blwstring.h"
#include "baselib/xml/binaryxmldocument.h"
#include "baselib/xml/binaryxmlnode.h"
#include "baselib/xml/xmldeclaration.h"
#include "baselib/xml/xmldocument.h"
#include "baselib/xml/xmlelement.h"
#include "gfx/prototypelight.h"
#include "physics/physicsobject.h"
#include "physics/phprototypeobject.h"
#include "world/animationinfo.h"
#include "world/eactor.h"
#include "world/geometry/orientedbox.h"
#include "world/prototypeanimation.h"
#include "world/prototypechild.h"
#include "world/prototypefirechild.h"
#include "world/scenelink.h"
#include "world/terrainmanager.h"
#include "world/terraintype.h"

namespace {

// Indexed by the terrain state 0 .. 2, in step with mTerrainName. ReadRoot and WriteRoot both use
// it, so a changed order would swap the terrains of files already saved.
const char* const kTerrainAttributes[3] = {"TerrainNameN", "TerrainNameHB", "TerrainNameFB"};

// The prototype files read and written in binary form.
bool UseBinary() { return cvar::z4_loadbinary().GetInt() == 2; }

// The whole file, or empty when it cannot be read (or is larger than a
// parameter document may be).
std::unique_ptr<uint8_t[]> ReadWholeFile(const BLWString& name, int32_t& size) {
  // The size doubles as the success mark: it stays 0 until a read has returned exactly the
  // expected length, and a buffer with size 0 is dropped before returning.
  size = 0;
  BLFileSystem* files = BLFileSystem::GetExisting();
  BLFile* file = files != nullptr ? files->Open(name, BLFM_READ, true) : nullptr;
  if (file == nullptr) return nullptr;
  const int32_t length = file->GetSize();
  std::unique_ptr<uint8_t[]> bytes;
  // The length is checked before allocating, so a damaged or huge file costs no memory. The
  // nothrow form gives null when memory runs out, which then counts as an unreadable file.
  if (length > 0 && length <= kBinaryXMLMaxFileSize) bytes.reset(new (std::nothrow) uint8_t[size_t(length)]);
  if (bytes != nullptr && file->Read(bytes.get(), length) == length) size = length;
  BLFileSystem::Close(file);
  if (size == 0) bytes.reset();
  return bytes;
}

// The position of the "." that starts the extension of the file part, or -1.
int ExtensionDot(const BLWString& name) {
  // A dot in a folder name must not count. "maps/tree.xml" has its dot at 9 and its slash at 4,
  // giving 9; "a.b/tree" has the dot at 1 and the slash at 3, giving -1.
  const int dot = name.FindLast(u'.');
  const int slash = std::max(name.FindLast(u'/'), std::max(name.FindLast(u'\\'), name.FindLast(u':')));
  return dot > slash ? dot : -1;
}

// ReadLight asks this for attributes the file lacks: a binary node leaves the value the new light
// started with, a text node has it cleared to 0, false or empty.
bool KeepWhenAbsentInBinary(const PrototypeNode& node) { return node.IsBinary(); }

}  // namespace

// ---------------------------------------------------------------- lifecycle

Prototype::Prototype(int category, const BLWString& folder, const BLWString& fileName, bool load)
    : mFolder(folder), mFileName(fileName) {
  // The defaults go in before loading because ReadRoot leaves several members alone when their
  // attribute is absent, and because a missing file leaves the prototype just as it is here.
  SetDefaults(category);
  if (load) Load(fileName);
}

// Nothing is read from disk here: the prototype starts with the defaults of its category and the
// given names.
Prototype::Prototype(int category, const BLWString& folder, const BLWString& name, const BLWString& fileName)
    : mFolder(folder), mName(name), mFileName(fileName) {
  SetDefaults(category);
}

// CopyFrom starts by deleting the contents, so the new object must first be in the empty state
// that SetDefaults and the member initialisers give it.
Prototype::Prototype(const Prototype& other) : mFolder(u""), mName(u""), mFileName(u"") {
  SetDefaults(other.mCategory);
  CopyFrom(other);
}

void Prototype::SetDefaults(int category) {
  mCategory = category;
  // A name passed to the constructor survives; only one without any text buffer is replaced by an
  // empty string.
  if (mName.c_str() == nullptr) mName = BLWString(u"");
  mNameNarrow = "";
  mFileNameNarrow = "";
  mModelNameNarrow = "";
  mModelName = BLWString(u"");
  mHalfBurnedModelName = BLWString(u"");
  mFullBurnedModelName = BLWString(u"");
  mExplosionEmitter = BLWString(u"");
  mDefaultAnimation = "none";
  mDirtSpotTexture = BLWString(u"");
  // These class numbers last only while nothing is loaded: ReadRoot sets the class to 0 when the
  // file has no TerrainClass, whatever the category.
  mTerrainClass = category == kPersons ? 9 : (category == kVehicles ? 1 : 0);
  for (BLString& name : mTerrainName) name = "Barricade";
}

Prototype::~Prototype() {
  RemovePersistentModel();
  DeleteContents();
}

// Frees what the prototype owns and leaves empty lists and null pointers, so that it can be
// refilled, as CopyFrom does, or destroyed afterwards. Pointers to children, lights or animations
// handed out earlier are dead after this call.
void Prototype::DeleteContents() {
  for (int i = 0; i < mChildren.GetCount(); ++i) delete mChildren[i];
  mChildren = growarray<PrototypeChild*>();
  for (int i = 0; i < mFireChildren.GetCount(); ++i) delete mFireChildren[i];
  mFireChildren = growarray<PrototypeFireChild*>();
  // Deleting the value leaves the map node itself in place, so stepping on with Next still works;
  // the nodes go with Clear afterwards.
  for (auto* n = mAnimations.First(); n != nullptr; n = mAnimations.Next(n)) delete n->value;
  mAnimations.Clear();
  delete mPhysics;
  mPhysics = nullptr;
  delete mPhysicsTemplate;
  mPhysicsTemplate = nullptr;
  mCommands.RemoveAll();
  for (int i = 0; i < mLights.GetCount(); ++i) delete mLights[i];
  mLights = growarray<PrototypeLight*>();
  delete mContainerVolume;
  mContainerVolume = nullptr;
}

void Prototype::CopyFrom(const Prototype& other) {
  // Copying onto itself has to stop here, since the contents are deleted below before the source's
  // lists are read.
  if (&other == this) return;
  mCategory = other.mCategory;
  mFolder = other.mFolder;
  mName = other.mName;
  mFileName = other.mFileName;
  mIsParticle = other.mIsParticle;
  mModelName = other.mModelName;
  mHalfBurnedModelName = other.mHalfBurnedModelName;
  mFullBurnedModelName = other.mFullBurnedModelName;
  mExplosionEmitter = other.mExplosionEmitter;
  mPlacement = other.mPlacement;

  // Everything owned is released before the copies are added; otherwise the lists would hold both
  // sets, and the pointers assigned below would leak their old objects.
  DeleteContents();
  EActor::NoteDisplayChange();
  // The dirt-spot texture comes along too, so that a saved copy keeps it.
  mDirtSpotTexture = other.mDirtSpotTexture;
  // Children become plain entries: the kind fields stay behind.
  for (int i = 0; i < other.mChildren.GetCount(); ++i)
    mChildren.Add(new PrototypeChild(static_cast<const PrototypeChild&>(*other.mChildren[i])));
  for (int i = 0; i < other.mFireChildren.GetCount(); ++i)
    mFireChildren.Add(new PrototypeFireChild(*other.mFireChildren[i]));
  // The map is keyed by the effective name, and the first entry of a name wins. A copy that finds
  // its name taken, or that cannot be inserted, is not owned by the map and is deleted at once.
  for (auto* n = other.mAnimations.First(); n != nullptr; n = other.mAnimations.Next(n)) {
    PrototypeAnimation* copy = new PrototypeAnimation(*n->value);
    if (mAnimations.Find(copy->GetEffectiveName()) != nullptr ||
        mAnimations.Insert(copy->GetEffectiveName(), copy) == nullptr)
      delete copy;
  }
  mDefaultAnimation = other.mDefaultAnimation;
  // Both physics objects are cloned, not shared, because each prototype deletes its own in
  // DeleteContents.
  mPhysics = other.mPhysics != nullptr ? other.mPhysics->Clone() : nullptr;
  mPhysicsTemplate = other.mPhysicsTemplate != nullptr ? other.mPhysicsTemplate->Clone() : nullptr;
  for (auto* n = other.mCommands.GetHead(); n != nullptr; n = n->next) mCommands.Add(n->value);
  // The copied lights keep their ids. The id counter is copied further down as well, so a light
  // added later to the copy does not repeat one of them.
  for (int i = 0; i < other.mLights.GetCount(); ++i) mLights.Add(new PrototypeLight(*other.mLights[i]));

  mCastShadow = other.mCastShadow;
  mReceiveShadow = other.mReceiveShadow;
  mFakeShadow = other.mFakeShadow;
  mLit = other.mLit;
  mAmbient = other.mAmbient;
  mPureAmbient = other.mPureAmbient;
  mReflection = other.mReflection;
  mAlphaReflection = other.mAlphaReflection;
  mCollision = other.mCollision;
  mDirtSpot = other.mDirtSpot;
  mFlags = other.mFlags;
  mShadowCull = other.mShadowCull;
  // Needs no delete of an earlier volume, as DeleteContents has already set the pointer to null.
  if (other.mContainerVolume != nullptr)
    mContainerVolume = new OrientedBox(other.mContainerVolume->mExtents, other.mContainerVolume->mCentre,
                                       other.mContainerVolume->mRotation);
  mNextLightId = other.mNextLightId;
  mEditingNotes = other.mEditingNotes;
  mTerrainClass = other.mTerrainClass;
  for (int i = 0; i < 3; ++i) mTerrainName[i] = other.mTerrainName[i];
  // The terrain pointers are not copied. The generation -1 makes the next GetTerrain look all
  // three names up again.
  mTerrainGeneration = -1;
  mAnimationsReady = other.mAnimationsReady;
  mSootFileDamaged = other.mSootFileDamaged;

  // Any model held for the former contents is dropped first. A new one is made only when the
  // source has one, and only after the model names have been copied.
  RemovePersistentModel();
  if (other.mPersistentModel != nullptr) CreatePersistentModel();
}

// ---------------------------------------------------------------- children

PrototypeChild* Prototype::FindChild(int id) const {
  for (int i = 0; i < mChildren.GetCount(); ++i)
    if (mChildren[i]->mId == id) return mChildren[i];
  return nullptr;
}

void Prototype::RemoveUnresolvedChildren() {
  // The survivors are gathered in a second list, which keeps their order and avoids shifting
  // indices during the walk. A child that does not resolve is deleted, so callers must not hold on
  // to child pointers across this call.
  growarray<PrototypeChild*> kept;
  for (int i = 0; i < mChildren.GetCount(); ++i) {
    if (mChildren[i]->Resolve())
      kept.Add(mChildren[i]);
    else
      delete mChildren[i];
  }
  mChildren = kept;
}

// Appends to the caller's list without clearing it or dropping duplicates. Children without a
// prototype are passed over, and the result is true even when nothing was added.
bool Prototype::CollectChildPrototypes(growarray<BLWString>& names) {
  for (int i = 0; i < mChildren.GetCount(); ++i)
    if (mChildren[i]->mPrototype != nullptr) names.Add(mChildren[i]->mPrototype->mFileName);
  return true;
}

// The new child belongs to this prototype; the caller may change it through the returned pointer
// but must remove it with RemoveChild and not delete it.
PrototypeChild* Prototype::AddChild(Prototype* prototype) {
  PrototypeChild* child = new PrototypeChild(PrototypeChild::kPlain, prototype);
  mChildren.Add(child);
  return child;
}

void Prototype::RemoveChild(PrototypeChild* child) {
  for (int i = 0; i < mChildren.GetCount(); ++i) {
    // Found by address, not by id. A child that is not in the list is neither deleted nor changed,
    // and the return after RemoveAt means the shifted indices are not used.
    if (mChildren[i] != child) continue;
    delete child;
    mChildren.RemoveAt(i);
    return;
  }
}

// Takes over the object as it is, without a copy, so the caller must not delete it. Null is passed
// back and nothing is added.
PrototypeFireChild* Prototype::AddFireChild(PrototypeFireChild* fireChild) {
  if (fireChild != nullptr) mFireChildren.Add(fireChild);
  return fireChild;
}

// Deletes the fire child as well as taking it out of the list, but only when this prototype holds
// it.
void Prototype::RemoveFireChild(PrototypeFireChild* fireChild) {
  for (int i = 0; i < mFireChildren.GetCount(); ++i) {
    if (mFireChildren[i] != fireChild) continue;
    delete fireChild;
    mFireChildren.RemoveAt(i);
    return;
  }
}

PrototypeFireChild* Prototype::FindFireChild(int id) const {
  for (int i = 0; i < mFireChildren.GetCount(); ++i)
    if (mFireChildren[i]->mId == id) return mFireChildren[i];
  return nullptr;
}

PrototypeLight* Prototype::AddLight(const PrototypeLight* light) {
  // Unlike a fire child, the light is copied and the caller keeps the one passed in. Null adds a
  // light with its default values.
  PrototypeLight* added = light != nullptr ? new PrototypeLight(*light) : new PrototypeLight();
  // The id of the source light is replaced. With the counter at 5 the new light gets 5 and the
  // counter moves to 6, so two copies of one light stay distinct.
  added->mId = mNextLightId++;
  mLights.Add(added);
  EActor::NoteDisplayChange();
  return added;
}

void Prototype::RemoveLight(PrototypeLight* light) {
  for (int i = 0; i < mLights.GetCount(); ++i) {
    if (mLights[i] != light) continue;
    // The counter is not lowered, so the id of a removed light is not given to the next one added.
    delete light;
    mLights.RemoveAt(i);
    EActor::NoteDisplayChange();
    return;
  }
}

void Prototype::AddCommand(const BLString& name) {
  if (mCommands.Find(name) == nullptr) mCommands.Add(name);
}

bool Prototype::RemoveCommand(const BLString& name) { return mCommands.Remove(name); }

// ---------------------------------------------------------------- animations and terrain

PrototypeAnimation* Prototype::FindAnimation(const BLString& name) const {
  // The name "none" stands for having no animation, as in mDefaultAnimation, so it gives null even
  // if an entry carries that name.
  if (name == "none") return nullptr;
  auto* node = mAnimations.Find(name);
  return node != nullptr ? node->value : nullptr;
}

// An unknown name gives 0, which a caller cannot tell from an entry whose mode is 0; FindAnimation
// tells them apart.
int Prototype::GetAnimationMode(const BLString& name) const {
  const PrototypeAnimation* entry = FindAnimation(name);
  return entry != nullptr ? entry->mMode : 0;
}

void Prototype::SetAnimationMode(const BLString& name, int mode) {
  if (PrototypeAnimation* entry = FindAnimation(name)) entry->mMode = mode;
}

// An unknown name plays at speed 1, the same value ReadRoot gives an entry without a speed.
float Prototype::GetAnimationSpeed(const BLString& name) const {
  const PrototypeAnimation* entry = FindAnimation(name);
  return entry != nullptr ? entry->mSpeed : 1.0f;
}

void Prototype::SetAnimationSpeed(const BLString& name, float speed) {
  if (PrototypeAnimation* entry = FindAnimation(name)) entry->mSpeed = speed;
}

TerrainType* Prototype::GetTerrain(int state) const {
  TerrainManager* terrains = TerrainManager::GetInstance();
  if (terrains == nullptr) return nullptr;
  // The looked-up terrain types are kept until the manager's generation differs from the one they
  // were found under. Then all three are looked up at once, so the pointers belong to one
  // generation. The method is const, and only this cache changes.
  if (mTerrainGeneration != terrains->GetGeneration()) {
    for (int i = 0; i < 3; ++i) mTerrain[i] = terrains->Find(mTerrainName[i]);
    mTerrainGeneration = terrains->GetGeneration();
  }
  return mTerrain[ClampState(state)];
}

void Prototype::SetTerrain(int state, const BLString& name) {
  mTerrainName[ClampState(state)] = name;
  // Marks the whole cache as out of date, so the new name takes effect at the next GetTerrain.
  mTerrainGeneration = -1;
}

BLWString Prototype::GetExplosionName() const {
  const BLWFilePath path(mExplosionEmitter);
  return path.mName;
}

// The narrow text is rebuilt on each call and kept in a member. The returned reference therefore
// lives as long as the prototype, but its text changes with the next call after a rename.
const BLString& Prototype::GetNarrowName() {
  mNameNarrow = mName.ToNarrow();
  return mNameNarrow;
}

const BLString& Prototype::GetNarrowFileName() {
  mFileNameNarrow = mFileName.ToNarrow();
  return mFileNameNarrow;
}

const BLString& Prototype::GetNarrowModelName() {
  mModelNameNarrow = mModelName.ToNarrow();
  return mModelNameNarrow;
}

// ---------------------------------------------------------------- files

BLWString Prototype::BinaryFileName(const BLWString& fileName) {
  // The dot is kept and only what follows is exchanged: for "tree.xml" the dot is at 4, Left(5)
  // gives "tree." and the result is "tree.z4p". A name without an extension gets the whole ".z4p"
  // appended.
  const int dot = ExtensionDot(fileName);
  if (dot < 0) return fileName + u".z4p";
  return fileName.Left(dot + 1) + u"z4p";
}

BLWString Prototype::SootFileName(const BLWString& fileName) {
  // Here the dot is cut off too and comes back with the suffix: "tree.xml" and "tree" both give
  // "tree.smu".
  const int dot = ExtensionDot(fileName);
  return (dot < 0 ? fileName : fileName.Left(dot)) + u".smu";
}

// No member is touched until a document with a root element has been parsed, so after a false
// result Load can try the text form on an unchanged prototype.
bool Prototype::LoadBinary(const BLWString& fileName) {
  int32_t size = 0;
  std::unique_ptr<uint8_t[]> bytes = ReadWholeFile(BinaryFileName(fileName), size);
  BinaryXMLDocument document;
  // A text file is no binary document: the reader refuses it without a word.
  if (bytes == nullptr || !document.ReadBytes(bytes.get(), size)) return false;
  BinaryXMLNode* root = document.FirstChildElement();
  if (root == nullptr) return false;
  ReadBinaryXML(root);
  return true;
}

bool Prototype::LoadText(const BLWString& fileName, BLWString& error) {
  XmlDocument document(fileName.c_str());
  if (!document.LoadFile()) {
    // The error text is set only when parsing fails; a document that parses but has no root
    // returns false with the caller's text unchanged.
    error = BLWString(document.ErrorDesc());
    return false;
  }
  XmlElement* root = document.FirstChildElement();
  if (root == nullptr) return false;
  ReadXML(root);
  return true;
}

void Prototype::Load(const BLWString& fileName) {
  // Cleared before reading and not after it, because ReadLight may set it during a load that
  // otherwise succeeds, and the mark must then outlast the load.
  mLoadFailed = false;
  // The setting picks the form tried first; the other form follows, so that
  // a file of either form is read whatever the setting.
  BLWString error(u"");
  // The second form is tried only when the first returns false, so just one of the two files fills
  // the members even when both exist.
  const bool loaded = UseBinary() ? LoadBinary(fileName) || LoadText(fileName, error)
                                  : LoadText(fileName, error) || LoadBinary(fileName);
  if (loaded) {
    if (!GetSceneLink().InEditor()) CreatePersistentModel();
    return;
  }
  // A file that is missing in both forms is no failure: the prototype keeps its defaults and can
  // be saved as a new one. Only a file that is there but unreadable blocks saving.
  BLFileSystem* files = BLFileSystem::GetExisting();
  if (files != nullptr && (files->Exists(fileName) || files->Exists(BinaryFileName(fileName)))) {
    mLoadFailed = true;
    LogPrintf("?Prototype %S cannot be read: it is neither a binary nor an XML prototype (%S)", fileName.c_str(),
              error.Text());
  }
}

bool Prototype::Save() {
  if (mLoadFailed) {
    LogPrintf("?Prototype %S was not read and is not written, so that its file stays", mFileName.c_str());
    return false;
  }
  BinaryXMLDocument document(BinaryFileName(mFileName));
  BinaryXMLNode* root = static_cast<BinaryXMLNode*>(document.LinkEndChild(BinaryXMLNode(BLWString(u"Prototype"))));
  if (root == nullptr) return false;
  WriteBinaryXML(root);
  const bool physics = WritePhysicsFile();
  // SaveFile stands first so that the document is written even when the physics file was not; the
  // result is true only when both succeeded.
  const bool saved = document.SaveFile() && physics;
  if (!saved) LogPrintf("?Prototype %S could not be saved", BinaryFileName(mFileName).c_str());
  return saved;
}

bool Prototype::SaveXML() {
  if (mLoadFailed) {
    LogPrintf("?Prototype %S was not read and is not written, so that its file stays", mFileName.c_str());
    return false;
  }
  XmlDocument document(mFileName.c_str());
  document.LinkEndChild(new XmlDeclaration("1.0", "", ""));
  XmlElement* root = static_cast<XmlElement*>(document.InsertEndChild(XmlElement("Prototype")));
  if (root == nullptr) return false;
  WriteXML(root);
  const bool physics = WritePhysicsFile();
  const bool saved = document.SaveFile();
  if (!saved) LogPrintf("?Prototype %S could not be saved", mFileName.c_str());
  // With the binary setting the z4p file is written after the text file. Save calls
  // WritePhysicsFile again, which returns at once when the first call succeeded, since that
  // cleared the changed mark, and tries once more when it failed.
  if (UseBinary()) return Save() && physics;
  return saved && physics;
}

bool Prototype::WritePhysicsFile() {
  // The mark is cleared on success and stays set on failure, so a later save tries again. An
  // unchanged physics file is not rewritten.
  if (!mPhysicsFileChanged) return true;
  // Without a template, a physics object or a file name there is nothing to write; this counts as
  // done, and the mark is cleared.
  if (mPhysicsTemplate == nullptr || mPhysics == nullptr || mPhysics->mFileRef.IsEmpty()) {
    mPhysicsFileChanged = false;
    return true;
  }
  mPhysicsTemplate->SetFileRef(mPhysics->mFileRef);
  if (!mPhysicsTemplate->WriteFileRef()) {
    LogPrintf("?Prototype %S: its physics file \"%s\" was not written", mFileName.c_str(), mPhysics->mFileRef.Text());
    return false;
  }
  mPhysicsFileChanged = false;
  return true;
}

// All four entry points lead to one reader and one writer. PrototypeNode hides which document form
// lies beneath, and the few differences are decided with IsBinary.
void Prototype::WriteXML(XmlElement* root) { WriteRoot(PrototypeNode(root)); }
void Prototype::ReadXML(XmlElement* root) { ReadRoot(PrototypeNode(root)); }
void Prototype::WriteBinaryXML(BinaryXMLNode* root) { WriteRoot(PrototypeNode(root)); }
void Prototype::ReadBinaryXML(BinaryXMLNode* root) { ReadRoot(PrototypeNode(root)); }

// ---------------------------------------------------------------- reading

void Prototype::ReadRoot(const PrototypeNode& root) {
  // Fills the members from the tree. Children, fire children, commands and lights are added to
  // those already held, while the physics objects and the container volume are replaced.
  if (!root.IsValid()) return;
  EActor::NoteDisplayChange();
  const bool binary = root.IsBinary();
  root.GetText("Name", &mName);
  if (binary) {
    int value = 0;
    if (root.GetInt("isparticle", &value)) mIsParticle = value != 0;
  } else {
    BLWString text;
    // In text, an empty value or one not starting with 0 counts as true, so "1" and "" both set
    // the flag and "0" clears it. An absent attribute keeps the present value in both forms.
    if (root.GetText("isparticle", &text)) mIsParticle = text.IsEmpty() || text[0] != u'0';
  }
  root.GetText("ModelName", &mModelName);
  root.GetText("HalfBurnedModelName", &mHalfBurnedModelName);
  root.GetText("FullBurnedModelName", &mFullBurnedModelName);
  // An absent name means different things: text keeps the name already set, such as the default
  // "Barricade", while binary clears it.
  for (int i = 0; i < 3; ++i) {
    BLString name;
    if (root.GetNarrow(kTerrainAttributes[i], &name))
      SetTerrain(i, name);
    else if (binary)
      SetTerrain(i, BLString(""));
  }

  int value = 0;
  mPlacement = root.GetInt("Placement", &value) ? value : 0;
  mTerrainClass = root.GetInt("TerrainClass", &value) ? value : 0;
  // Each flag: present, absent kept, or absent cleared.
  struct FlagRule {
    const char* name;
    bool* flag;
    bool keepInText;
    bool keepInBinary;
  };
  const FlagRule flags[] = {
      {"CastShadow", &mCastShadow, true, true},   {"ReceiveShadow", &mReceiveShadow, true, true},
      {"Collision", &mCollision, false, false},   {"Lit", &mLit, false, true},
      {"Ambient", &mAmbient, false, false},       {"PureAmbient", &mPureAmbient, false, false},
      {"FakeShadow", &mFakeShadow, false, true},  {"Reflection", &mReflection, false, false},
      {"AlphaReflection", &mAlphaReflection, false, false}, {"DirtSpot", &mDirtSpot, false, false},
  };
  // For a file without "Lit", the binary form keeps the present value and the text form sets
  // false. "CastShadow" is kept in both forms, and "Collision" is cleared in both.
  for (const FlagRule& rule : flags) {
    bool flag = false;
    if (root.GetFlag(rule.name, &flag))
      *rule.flag = flag;
    else if (!(binary ? rule.keepInBinary : rule.keepInText))
      *rule.flag = false;
  }
  mFlags = 0;
  if (root.GetInt("Flags", &value)) mFlags = value;
  const struct {
    const char* name;
    int32_t bit;
  } legacy[] = {{"Coolable", 128}, {"Cutable", 512}, {"Transportable", 16}, {"Shootable", 256}};
  // The separate attributes are merged into the flag word: Flags 16 with Coolable 1 gives 16 | 128
  // = 144. An attribute of 0 does not clear its bit. WriteRoot writes only the merged word.
  for (const auto& flag : legacy)
    if (root.GetInt(flag.name, &value) && value != 0) mFlags |= flag.bit;
  mShadowCull = root.GetInt("ShadowCull", &value) ? value : 0;
  mEditingNotes = root.GetInt("EditingNotes", &value) ? value : 0;

  // Older files keep the entries under the root instead of their list element.
  const PrototypeNode childList = root.FirstChild("Children");
  const PrototypeNode childParent = childList.IsValid() ? childList : root;
  for (PrototypeNode e = childParent.FirstChild("Child"); e.IsValid(); e = e.NextSibling("Child"))
    if (PrototypeChild* child = CreateChildFromNode(e)) mChildren.Add(child);
  for (PrototypeNode e = childParent.FirstChild("FireChild"); e.IsValid(); e = e.NextSibling("FireChild"))
    if (PrototypeFireChild* fire = ReadFireChild(e)) mFireChildren.Add(fire);
  LoadSmutPatches();

  // The old pair is removed even when the file has no PhysicsObject element, so the prototype then
  // has no physics.
  delete mPhysics;
  mPhysics = nullptr;
  delete mPhysicsTemplate;
  mPhysicsTemplate = nullptr;
  if (root.FirstChild("PhysicsObject").IsValid()) {
    mPhysics = new PhysicsObject();
    mPhysicsTemplate = new PHPrototypeObject();
    bool described = false;
    if (binary) {
      mPhysics->ReadBinaryXML(root.Binary());
      described = mPhysicsTemplate->ReadBinary(root.Binary());
    } else {
      mPhysics->ReadXML(root.Xml());
      described = mPhysicsTemplate->ReadXml(root.Xml());
    }
    // A null template beside a valid physics object is a normal state: it means that the reader
    // found no description, and WritePhysicsFile checks for it.
    if (!described) {
      delete mPhysicsTemplate;
      mPhysicsTemplate = nullptr;
    }
  }

  const PrototypeNode animationList = root.FirstChild("animations");
  const PrototypeNode animationParent = animationList.IsValid() ? animationList : root;
  for (PrototypeNode e = animationParent.FirstChild("animation"); e.IsValid(); e = e.NextSibling("animation")) {
    BLString name;
    // An animation without a name has no key for the map and is skipped. Of two entries with the
    // same name the first stays, and the second is deleted.
    if (!e.GetNarrow("name", &name)) continue;
    PrototypeAnimation* entry = new PrototypeAnimation();
    entry->mName = name;
    entry->mMode = e.GetInt("mode", &value) ? value : 0;
    if (!e.GetFloat("speed", &entry->mSpeed)) entry->mSpeed = 1.0f;
    if (mAnimations.Find(name) != nullptr || mAnimations.Insert(name, entry) == nullptr) delete entry;
  }
  mDefaultAnimation = "none";
  const PrototypeNode defanim = root.FirstChild("defanim");
  if (defanim.IsValid()) defanim.GetNarrow("name", &mDefaultAnimation);

  const PrototypeNode commandList = root.FirstChild("commands");
  const PrototypeNode commandParent = commandList.IsValid() ? commandList : root;
  for (PrototypeNode e = commandParent.FirstChild("command"); e.IsValid(); e = e.NextSibling("command")) {
    BLString name;
    // AddCommand drops names already present, so a command listed twice is held once.
    if (e.GetNarrow("name", &name)) AddCommand(name);
  }

  const PrototypeNode lightList = root.FirstChild("lights");
  const PrototypeNode lightParent = lightList.IsValid() ? lightList : root;
  for (PrototypeNode e = lightParent.FirstChild("light"); e.IsValid(); e = e.NextSibling("light")) ReadLight(e);

  const PrototypeNode volume = root.FirstChild("contvol");
  if (volume.IsValid()) {
    // The extents and the position start at 0, so an axis missing from the file counts as 0.
    float extents[3] = {0, 0, 0}, position[3] = {0, 0, 0}, rotation[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
    const char* axes[3] = {"x", "y", "z"};
    const PrototypeNode e = volume.FirstChild("extents");
    const PrototypeNode p = volume.FirstChild("position");
    for (int i = 0; i < 3; ++i) {
      if (e.IsValid()) e.GetFloat(axes[i], &extents[i]);
      if (p.IsValid()) p.GetFloat(axes[i], &position[i]);
    }
    BLString text;
    if (volume.GetNarrow("rotation", &text)) ParseNumbers(text, rotation, 9);
    delete mContainerVolume;
    mContainerVolume = new OrientedBox(
        VisVector_cl(extents[0], extents[1], extents[2]), VisVector_cl(position[0], position[1], position[2]),
        VisMatrix3x3_cl(rotation[0], rotation[1], rotation[2], rotation[3], rotation[4], rotation[5], rotation[6],
                        rotation[7], rotation[8]));
  }
  // Cleared first, so a file without the attribute leaves no texture. The explosion emitter
  // differs: without its element the present name stays.
  mDirtSpotTexture = BLWString(u"");
  root.GetText("DirtSpotTexture", &mDirtSpotTexture);
  const PrototypeNode explosion = root.FirstChild("Explosion");
  if (explosion.IsValid()) explosion.GetText("Emitter", &mExplosionEmitter);
}

void Prototype::ReadLight(const PrototypeNode& e) {
  const bool keep = KeepWhenAbsentInBinary(e);
  PrototypeLight* light = new PrototypeLight();
  int id = 0;
  e.GetInt("id", &id);
  // An id from the file is kept and pushes the counter past it: id 7 with the counter at 3 moves
  // the counter to 8. The test against INT32_MAX keeps id + 1 from overflowing. A light with id 0
  // or none takes the next free number.
  if (id != 0) {
    light->mId = id;
    if (id < INT32_MAX && mNextLightId < id + 1) mNextLightId = id + 1;
  } else {
    light->mId = mNextLightId++;
  }
  const struct {
    const char* name;
    bool* flag;
  } flags[] = {{"radiate", &light->mRadiate},           {"corona", &light->mCorona},
               {"billboard", &light->mBillboard},       {"capintensity", &light->mCapIntensity},
               {"brightlight", &light->mBrightLight},   {"darklight", &light->mDarkLight}};
  for (const auto& f : flags)
    if (!e.GetFlag(f.name, f.flag) && !keep) *f.flag = false;
  if (!e.GetInt("lighttype", &light->mLightType) && !keep) light->mLightType = 0;
  if (!e.GetInt("lightvis", &light->mLightVisibility) && !keep) light->mLightVisibility = 0;
  BLString offset;
  if (e.GetNarrow("offset", &offset)) {
    // Starts from the light's own offset, so a text with fewer than three numbers leaves the
    // remaining axes at their former values, apart from the truncation below.
    float values[3] = {light->mOffset[0], light->mOffset[1], light->mOffset[2]};
    ParseNumbers(offset, values, 3);
    // Cuts towards zero, as the integer format in WriteLight does: 1.9 becomes 1 and -1.9 becomes
    // -1. The offset in memory then equals the one that will be saved.
    for (int i = 0; i < 3; ++i) light->mOffset[i] = std::trunc(values[i]);
  }
  // The numbers here, the colour and the burn status keep the new light's values when absent, in
  // both forms.
  e.GetFloat("flashfreq", &light->mFlashFrequency);
  e.GetFloat("flashoffs", &light->mFlashOffset);
  e.GetFloat("coronasize", &light->mCoronaSize);
  e.GetHex("color", &light->mColour);
  if (!e.GetNarrow("lightmap", &light->mLightMap) && !keep) light->mLightMap = "";
  if (!e.GetNarrow("coronatex", &light->mCoronaTexture) && !keep) light->mCoronaTexture = "";
  e.GetFloat("ilimit", &light->mIntensityLimit);
  e.GetInt("burnstatus", &light->mBurnStatus);

  const PrototypeNode points = e.FirstChild("points");
  // At most four corners are taken and further points are ignored; with fewer, the remaining
  // corners keep their initial values.
  int corner = 0;
  for (PrototypeNode p = points.FirstChild("point"); p.IsValid() && corner < 4; p = p.NextSibling("point"), ++corner) {
    p.GetFloat("x", &light->mCorners[corner].x);
    p.GetFloat("y", &light->mCorners[corner].y);
    p.GetFloat("z", &light->mCorners[corner].z);
  }
  // The text form writes the offset and the corners as integers: a value beyond them is damage.
  // The light is left out, and the file is not written over, so that it keeps what it holds.
  for (const float v :
       {light->mOffset[0], light->mOffset[1], light->mOffset[2], light->mCorners[0].x, light->mCorners[0].y,
        light->mCorners[0].z, light->mCorners[1].x, light->mCorners[1].y, light->mCorners[1].z, light->mCorners[2].x,
        light->mCorners[2].y, light->mCorners[2].z, light->mCorners[3].x, light->mCorners[3].y, light->mCorners[3].z}) {
    // Converting a float outside the int range is undefined in C++, and WriteLight makes such
    // conversions. The largest float that passes is 2147483520, which still fits; infinities and
    // NaN fail the isfinite test.
    if (std::isfinite(v) && std::fabs(v) < 2147483648.0f) continue;
    LogPrintf("?Prototype %S: light %d lies beyond the integers (%g); it is left out and the file is not written",
              mFileName.c_str(), light->mId, static_cast<double>(v));
    mLoadFailed = true;
    // The light is not in mLights yet, so nobody else would free it. Its id stays used up, as the
    // counter has already moved on.
    delete light;
    return;
  }

  // A lit polygon: its colour, texture and points.
  auto readPolygon = [keep](const PrototypeNode& element, LightPolygon* polygon) {
    // This texture remains only in a binary file without the attribute; the text form replaces it
    // with an empty name.
    polygon->mTexture = "rectangle2.tga";
    element.GetHex("litpolycolor", &polygon->mColour);
    bool flag = false;
    polygon->mTextured = element.GetFlag("textured", &flag) && flag;
    if (!element.GetNarrow("texture", &polygon->mTexture) && !keep) polygon->mTexture = "";
    for (PrototypeNode p = element.FirstChild("point"); p.IsValid(); p = p.NextSibling("point")) {
      VisVector_cl point;
      p.GetFloat("x", &point.x);
      p.GetFloat("y", &point.y);
      p.GetFloat("z", &point.z);
      polygon->mPoints.push_back(point);
    }
  };
  // Only the polygons found in the file may remain, whatever the new light starts with.
  light->ClearLitPolygons();
  const PrototypeNode polydata = e.FirstChild("polydata");
  if (polydata.IsValid()) {
    polydata.GetFlag("polygon", &light->mPolygon);
    for (PrototypeNode p = polydata.FirstChild("litpolygon"); p.IsValid(); p = p.NextSibling("litpolygon")) {
      LightPolygon* polygon = new LightPolygon();
      readPolygon(p, polygon);
      light->mLitPolygons.push_back(polygon);
    }
  } else if (const PrototypeNode single = e.FirstChild("litpolygon"); single.IsValid()) {
    // A litpolygon directly under the light is read only when its own polygon flag is set. Its
    // texture comes from the light's polylightmap attribute, which replaces the one readPolygon
    // has just set.
    bool flag = false;
    light->mPolygon = single.GetFlag("polygon", &flag) && flag;
    if (light->mPolygon) {
      LightPolygon* polygon = new LightPolygon();
      readPolygon(single, polygon);
      BLString texture;
      polygon->mTexture = e.GetNarrow("polylightmap", &texture) ? texture : BLString("");
      light->mLitPolygons.push_back(polygon);
    }
  }
  // From here the prototype owns the light. Adding it last means that a rejected light is never
  // visible in the list.
  mLights.Add(light);
  EActor::NoteDisplayChange();
}

// ---------------------------------------------------------------- writing

PrototypeNode Prototype::ExplosionElement(const PrototypeNode& root) {
  // Reuses the element when there is one, so repeated calls on one root do not add a second
  // Explosion.
  const PrototypeNode existing = root.FirstChild("Explosion");
  return existing.IsValid() ? existing : root.AddChild("Explosion");
}

// Writes into an empty root: the lists are added as new elements without a search for existing
// ones, so writing twice to the same root would double them.
void Prototype::WriteRoot(const PrototypeNode& root) {
  if (!root.IsValid()) return;
  const bool binary = root.IsBinary();
  root.SetText("Name", mName);
  // The text form leaves the attribute out when false, and its reader then keeps the value the
  // prototype had before loading.
  if (binary || mIsParticle) root.SetFlag("isparticle", mIsParticle);
  root.SetText("ModelName", mModelName);
  root.SetText("HalfBurnedModelName", mHalfBurnedModelName);
  root.SetText("FullBurnedModelName", mFullBurnedModelName);
  root.SetInt("Placement", mPlacement);
  root.SetFlag("CastShadow", mCastShadow);
  root.SetFlag("ReceiveShadow", mReceiveShadow);
  root.SetFlag("Lit", mLit);
  root.SetFlag("Ambient", mAmbient);
  root.SetFlag("PureAmbient", mPureAmbient);
  root.SetFlag("Collision", mCollision);
  root.SetInt("ShadowCull", mShadowCull);
  root.SetInt("Flags", mFlags);
  root.SetInt("EditingNotes", mEditingNotes);
  root.SetInt("TerrainClass", mTerrainClass);
  // The name as read, also when no terrain type of that name is known.
  for (int i = 0; i < 3; ++i) root.SetText(kTerrainAttributes[i], mTerrainName[i].Text());
  root.SetFlag("FakeShadow", mFakeShadow);
  root.SetFlag("Reflection", mReflection);
  root.SetFlag("DirtSpot", mDirtSpot);
  root.SetFlag("AlphaReflection", mAlphaReflection);

  // Children and fire children share this one element under different names, and ReadRoot looks
  // for both there.
  const PrototypeNode children = root.AddChild("Children");
  for (int i = 0; i < mChildren.GetCount(); ++i) mChildren[i]->Write(children);
  for (int i = 0; i < mFireChildren.GetCount(); ++i) WriteFireChild(children, *mFireChildren[i]);
  WriteSmutPatches();

  // Only the physics object goes into this document; the template is saved to its own file by
  // WritePhysicsFile.
  if (mPhysics != nullptr) {
    if (binary)
      mPhysics->WriteBinaryXML(root.Binary());
    else
      mPhysics->WriteXML(root.Xml());
  }

  const PrototypeNode animations = root.AddChild("animations");
  for (auto* n = mAnimations.First(); n != nullptr; n = mAnimations.Next(n)) {
    const PrototypeAnimation* entry = n->value;
    const AnimationInfo* standard = entry->GetStandard();
    // An entry that matches its standard animation is left out. With a standard speed of 1.0, a
    // speed of 1.04 counts as equal and 1.1 is written; mode and kind must match exactly.
    if (standard != nullptr && standard->mMode == entry->mMode && standard->mSequenceType == entry->mKind &&
        std::fabs(standard->mSpeed - entry->mSpeed) <= 0.05f)
      continue;
    const PrototypeNode e = animations.AddChild("animation");
    e.SetText("name", entry->GetEffectiveName().Text());
    e.SetInt("mode", entry->mMode);
    e.SetFloat("speed", entry->mSpeed, "%.1f");
  }
  root.AddChild("defanim").SetText("name", mDefaultAnimation.Text());
  const PrototypeNode commands = root.AddChild("commands");
  for (auto* n = mCommands.GetHead(); n != nullptr; n = n->next) commands.AddChild("command").SetText("name", n->value.Text());
  const PrototypeNode lights = root.AddChild("lights");
  for (int i = 0; i < mLights.GetCount(); ++i) WriteLight(lights, *mLights[i]);

  // Without a volume no element is written, and its absence tells ReadRoot to create none.
  if (mContainerVolume != nullptr) {
    const PrototypeNode volume = root.AddChild("contvol");
    const PrototypeNode position = volume.AddChild("position");
    const PrototypeNode extents = volume.AddChild("extents");
    const char* axes[3] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i) {
      position.SetFloat(axes[i], mContainerVolume->mCentre[i], "%.1f");
      extents.SetFloat(axes[i], mContainerVolume->mExtents[i], "%.1f");
    }
    // The nine numbers follow the order of the matrix's array. Three decimals are printed, so
    // 0.70711 becomes 0.707 and a rotation comes back slightly rounded.
    const float* m = mContainerVolume->mRotation.m;
    volume.SetText("rotation", BLString::Printf("%.3f %.3f %.3f %.3f %.3f %.3f %.3f %.3f %.3f", double(m[0]),
                                                double(m[1]), double(m[2]), double(m[3]), double(m[4]), double(m[5]),
                                                double(m[6]), double(m[7]), double(m[8]))
                                   .Text());
  }
  if (!mExplosionEmitter.IsEmpty()) root.AddChild("Explosion").SetText("Emitter", mExplosionEmitter);
  if (!mDirtSpotTexture.IsEmpty()) root.SetText("DirtSpotTexture", mDirtSpotTexture);
}

void Prototype::WriteLight(const PrototypeNode& parent, const PrototypeLight& light) const {
  const PrototypeNode e = parent.AddChild("light");
  const bool binary = e.IsBinary();
  e.SetInt("id", light.mId);
  e.SetFlag("radiate", light.mRadiate);
  e.SetFlag("corona", light.mCorona);
  e.SetFlag("billboard", light.mBillboard);
  // The reader takes the three offsets from one string, so their order must stay x, y, z. The
  // casts need values within the int range, which ReadLight has checked for lights that came from
  // a file.
  e.SetText("offset", BLString::Printf("%i, %i, %i", static_cast<int>(light.mOffset[0]),
                                       static_cast<int>(light.mOffset[1]), static_cast<int>(light.mOffset[2]))
                          .Text());
  e.SetFloat("flashfreq", light.mFlashFrequency, "%.2f");
  e.SetFloat("flashoffs", light.mFlashOffset, "%.2f");
  e.SetFloat("coronasize", light.mCoronaSize, "%.2f");
  e.SetHex("color", light.mColour);
  e.SetText("lightmap", light.mLightMap.Text());
  e.SetText("coronatex", light.mCoronaTexture.Text());
  e.SetFlag("capintensity", light.mCapIntensity);
  e.SetFloat("ilimit", light.mIntensityLimit, "%.2f");
  e.SetInt("lighttype", light.mLightType);
  e.SetInt("lightvis", light.mLightVisibility);
  e.SetInt("burnstatus", light.mBurnStatus);
  e.SetFlag("brightlight", light.mBrightLight);
  e.SetFlag("darklight", light.mDarkLight);
  const PrototypeNode points = e.AddChild("points");
  for (const VisVector_cl& corner : light.mCorners) {
    const PrototypeNode p = points.AddChild("point");
    const char* axes[3] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i) {
      // A corner at 2.7 stays 2.7 in binary but becomes 2 in text, so saving as text loses the
      // fraction. ReadLight reads both forms as floats.
      if (binary)
        p.SetFloat(axes[i], corner[i], "");
      else
        p.SetInt(axes[i], static_cast<int>(corner[i]));
    }
  }
  // Written even when the light has no polygons, so ReadLight takes its polydata branch for such a
  // file and does not look for a single litpolygon.
  const PrototypeNode polydata = e.AddChild("polydata");
  polydata.SetFlag("polygon", light.mPolygon);
  for (const LightPolygon* polygon : light.mLitPolygons) {
    const PrototypeNode lp = polydata.AddChild("litpolygon");
    lp.SetHex("litpolycolor", polygon->mColour);
    lp.SetFlag("textured", polygon->mTextured);
    lp.SetText("texture", polygon->mTexture.Text());
    for (const VisVector_cl& point : polygon->mPoints) {
      const PrototypeNode p = lp.AddChild("point");
      p.SetFloat("x", point.x, "%.1f");
      p.SetFloat("y", point.y, "%.1f");
      p.SetFloat("z", point.z, "%.1f");
    }
  }
}
