/*
 * Keeps bitmaps in four lists and moves them between two of these as they are handed out and
 * returned. GetBitmap takes a match from the cached list or loads a new one, and puts it in the
 * used list; ReleaseBitmap hides it and moves it back. A used bitmap stores its list node in
 * mNode, so it can be unlinked without a search. The console commands reach the same lists through
 * the singleton.
 */
#include "gfx/bitmapmanager.h"

#include "baselib/commands/commandargs.h"
#include "baselib/console/console.h"
#include "baselib/core/blerror.h"
#include "engine/core/vision.h"
#include "gfx/vbitmap.h"

BitmapManager::BitmapManager() = default;

BitmapManager::~BitmapManager() {
  UncacheAll();
  mUsed.RemoveAll();
  mCached.RemoveAll();
  mPBuffers.RemoveAll();
}

VBitmap* BitmapManager::GetBitmap(const BLWString& name, int kind, int transparencyType) {
  const BLWString wanted = NormaliseBitmapName(name);
  for (auto* n = mCached.GetHead(); n != nullptr; n = n->next) {
    VBitmap* b = n->value;
    if (b->mKind != kind || !(b->mName == wanted)) continue;
    // The type is compared with what the mask really has, so a bitmap without a mask can't match.
    if (b->Mask() == nullptr || b->mMask->GetTransparencyType() != transparencyType) continue;
    mCached.Remove(n);
    b->mNode = mUsed.Append(b);
    return b;
  }
  auto* b = new (std::nothrow) VBitmap();
  if (b == nullptr) {
    BLError("Out of memory", 1, "BitmapManager", 592);
    return nullptr;
  }
  b->mName = name;
  b->mKind = kind;
  b->mTransparencyType = transparencyType;
  // A bitmap enters a list only after it has loaded, so a failed one can be deleted with nothing
  // to unlink.
  if (!b->Load()) {
    delete b;
    return nullptr;
  }
  b->mNode = mUsed.Append(b);
  return b;
}

void BitmapManager::ReleaseBitmap(VBitmap* b) {
  if (b == nullptr || b->GetRefCount() > 0) return;
  // P-buffer bitmaps are deleted instead of cached, as there is no file by which GetBitmap could
  // find them again.
  for (auto* n = mPBuffers.GetHead(); n != nullptr; n = n->next)
    if (n->value == b) {
      mPBuffers.Remove(n);
      delete b;
      return;
    }
  if (b->mNode != nullptr) mUsed.Remove(b->mNode);
  // The node has left the used list, so the pointer to it must not survive; GetBitmap sets a new
  // one on reuse.
  b->mNode = nullptr;
  b->mVisible = false;
  if (VisScreenMask_cl* m = b->Mask()) m->SetVisibleBitmask(0);
  mCached.Append(b);
}

VBitmap* BitmapManager::CreatePBufferBitmap(int width, int height) {
  VisPBufferConfig_t config;
  config.m_iType = 2;
  config.m_iHeight = height;
  config.m_iWidth = width;
  config.m_iBitsPerPixel = 24;
  const int options[11] = {1, 1, 1, 0, 0, 1, 1, 1, 0, 0, 1};
  for (int i = 0; i < 11; ++i) config.m_iOptions[i] = options[i];
  VTextureObject* texture = Vision::TextureManager.CreatePBuffer("PBufferBitmap", config, nullptr);
  if (texture == nullptr) return nullptr;
  auto* b = new (std::nothrow) VBitmap();
  if (b == nullptr) return nullptr;
  b->mKind = 1;
  b->mTransparencyType = 2;
  // The mask is made here because Load, which needs a file, is not called for a p-buffer bitmap.
  b->mMask = new (std::nothrow) VisScreenMask_cl();
  if (b->mMask == nullptr) {
    delete b;
    return nullptr;
  }
  b->mMask->SetTextureObject(texture);
  b->SetTextureRange(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
  b->mNode = mPBuffers.Append(b);
  return b;
}

void BitmapManager::Precache(const BLWString& name) {
  auto* b = new (std::nothrow) VBitmap();
  if (b == nullptr) {
    BLError("Out of memory", 1, "BitmapManager", 679);
    return;
  }
  b->mName = name;
  b->mKind = 1;
  if (!b->Load()) {
    delete b;
    return;
  }
  // Each call adds an entry, even for a name already in the list, and it stays until UncacheAll or
  // DeleteAll.
  mPrecached.Append(b);
}

void BitmapManager::DeleteList(cachedlist<VBitmap*>& list) {
  // The nodes remain until RemoveAll, so the walk can go on after a bitmap is deleted. This relies
  // on the bitmap's destructor leaving the list alone.
  for (auto* n = list.GetHead(); n != nullptr; n = n->next) delete n->value;
  list.RemoveAll();
}

void BitmapManager::UncacheAll() { DeleteList(mPrecached); }

void BitmapManager::ReloadAll() {
  for (auto* n = mUsed.GetHead(); n != nullptr; n = n->next) n->value->Load();
  for (auto* n = mPrecached.GetHead(); n != nullptr; n = n->next) n->value->Load();
  // Cached bitmaps are dropped instead of reloaded; the next GetBitmap for such a file loads it
  // afresh.
  DeleteList(mCached);
}

void BitmapManager::DeleteAll() {
  // Reference counts are not looked at, so pointers obtained from GetBitmap are invalid after
  // this.
  DeleteList(mUsed);
  DeleteList(mPrecached);
  DeleteList(mCached);
}

bool BitmapManager::PrecacheCommand(const BLString& args) {
  CommandArgs a(args.Text());
  if (a.GetCount() != 1) {
    ConPrintf("?Usage: precachebitmap [bitmapname]");
    return false;
  }
  BLString name = a.GetArg(0);
  // The length check keeps a lone quote from counting as both the opening and the closing one.
  if (name.Length() >= 2 && name[0] == '"' && name[name.Length() - 1] == '"') name = name.Mid(1, name.Length() - 2);
  GetInstance()->Precache(name.ToWide());
  return true;
}

bool BitmapManager::UncacheCommand(const BLString& args) {
  CommandArgs a(args.Text());
  if (a.GetCount() != 0) {
    ConPrintf("?Usage: uncachebitmaps");
    return false;
  }
  GetInstance()->UncacheAll();
  return true;
}
