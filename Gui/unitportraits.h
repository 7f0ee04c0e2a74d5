#pragma once
// UnitPortraits: the table from a prototype name (any case) to the pictures and texts the screens
// show for a vehicle, person or piece of equipment, read from "mod:Specs/portraits.xml", and the
// two civilian icons for persons without an entry. The first entry of a prototype wins.
#include <map>
#include <memory>

#include "baselib/strings/blwstring.h"

class VBitmap;
class XmlDocument;

struct UnitPortrait {
  UnitPortrait() = default;
  ~UnitPortrait();
  UnitPortrait(const UnitPortrait&) = delete;
  UnitPortrait& operator=(const UnitPortrait&) = delete;

  BLWString name;
  VBitmap* portrait = nullptr;   // one reference held
  VBitmap* portrait2 = nullptr;  // the same bitmap's second reference, for the work-target place
  BLWString nameId;
  BLWString tooltipId;
  BLWString unitFolder;
};

class UnitPortraits {
 public:
  static constexpr const char* kFile = "mod:Specs/portraits.xml";
  static constexpr const char16_t* kMaleIcon = u"base:UI/Game/Infobar/civil_male.dds";
  static constexpr const char16_t* kFemaleIcon = u"base:UI/Game/Infobar/civil_female.dds";
  // A table larger than this is cut (logged).
  static constexpr int kMaxEntries = 4096;

  UnitPortraits() = default;
  ~UnitPortraits();
  UnitPortraits(const UnitPortraits&) = delete;
  UnitPortraits& operator=(const UnitPortraits&) = delete;

  // Empties the table, reads the file (a file that cannot be read or parsed: a line, an empty
  // table) and loads the civilian icons in any case.
  void LoadPortraits(const char* file = kFile);
  // The entries of a document; the loader's reading part.
  void ReadPortraits(const XmlDocument& document);
  void Clear();
  const UnitPortrait* GetPortrait(const BLWString& prototype) const;
  int GetCount() const { return static_cast<int>(mEntries.size()); }
  // How an entry's pictures are fetched (the bitmap manager's, one reference each); the fuzzer
  // puts its own in.
  using BitmapLoader = VBitmap* (*)(const BLWString& file);
  static void SetBitmapLoader(BitmapLoader loader);
  VBitmap* GetMaleIcon() const { return mMale; }
  VBitmap* GetFemaleIcon() const { return mFemale; }

 private:
  struct NoCase {
    bool operator()(const BLWString& a, const BLWString& b) const;
  };
  std::map<BLWString, std::unique_ptr<UnitPortrait>, NoCase> mEntries;
  VBitmap* mMale = nullptr;
  VBitmap* mFemale = nullptr;
};
