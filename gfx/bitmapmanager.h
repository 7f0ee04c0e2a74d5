#pragma once
// BitmapManager: hands out VBitmap objects and takes them back. Given-back bitmaps are hidden and
// kept in a reuse cache; precached bitmaps are loaded ahead of use; p-buffer bitmaps are render
// targets.
#include "baselib/containers/cachedlist.h"
#include "baselib/core/singleton.h"
#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"

class VBitmap;

class BitmapManager : public Singleton<BitmapManager> {
 public:
  BitmapManager();
  // Uncaches the precached bitmaps; forgets the others without deleting them.
  ~BitmapManager() override;

  void Init() {}
  // A released bitmap of the same file (names compared after ".dds" is added to a name without
  // "."), kind and transparency type, unchanged and hidden; else a new one loaded from the file.
  // Null when the file cannot be loaded.
  VBitmap* GetBitmap(const BLWString& name, int kind, int transparencyType);
  // Gives a bitmap back (nothing while its reference count is above 0).
  void ReleaseBitmap(VBitmap* bitmap);
  // A bitmap over a new p-buffer texture of the size; null when the engine makes none.
  VBitmap* CreatePBufferBitmap(int width, int height);
  void Precache(const BLWString& name);
  void UncacheAll();
  // Loads the used and precached bitmaps again and deletes the reuse cache.
  void ReloadAll();
  // Deletes the used, precached and cached bitmaps (the p-buffer bitmaps stay).
  void DeleteAll();

  int GetUsedCount() const { return mUsed.GetCount(); }
  int GetPrecachedCount() const { return mPrecached.GetCount(); }
  int GetCachedCount() const { return mCached.GetCount(); }
  int GetPBufferCount() const { return mPBuffers.GetCount(); }

  // Console commands "precachebitmap" and "uncachebitmaps".
  static bool PrecacheCommand(const BLString& args);
  static bool UncacheCommand(const BLString& args);

 private:
  static void DeleteList(cachedlist<VBitmap*>& list);
  cachedlist<VBitmap*> mUsed, mPrecached, mCached, mPBuffers;
};
