#pragma once
// VMapInfo: the map information document beside a map's world files, root
// element "mapdata" with the attribute "version" (1); its children are the
// map's information sections.
class BLWString;
class XmlDocument;
class XmlElement;

class VMapInfo {
 public:
  static constexpr int kVersion = 1;

  VMapInfo() = default;
  ~VMapInfo();
  VMapInfo(const VMapInfo&) = delete;
  VMapInfo& operator=(const VMapInfo&) = delete;

  // False (with a message, nothing kept) for a file that cannot be read, has
  // no "mapdata" root or a version of 2 or more.
  bool Load(const BLWString& fileName);
  XmlElement* GetRoot() const { return mRoot; }
  XmlDocument* GetDocument() const { return mDocument; }

 private:
  void Drop();

  XmlDocument* mDocument = nullptr;  // owned
  XmlElement* mRoot = nullptr;
};
