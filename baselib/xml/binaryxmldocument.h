#pragma once
// BinaryXMLDocument: a parameter document, the root of a tree of typed
// nodes, saved to and loaded from its binary file with one read or write.
//
// The file is the document's node, starting with the name under which it was
// saved; there is no signature, version or header.
#include "baselib/xml/binaryxmlbase.h"
#include "baselib/xml/binaryxmlnode.h"

class XmlDocument;

// Largest parameter file that is read into memory.
constexpr int64_t kBinaryXMLMaxFileSize = 64LL * 1024 * 1024;

class BinaryXMLDocument : public BinaryXMLBase {
 public:
  BinaryXMLDocument() : BinaryXMLBase(kDocument) {}
  explicit BinaryXMLDocument(const BLWString& name) : BinaryXMLBase(kDocument) {
    mName = name;
    mFileName = name;
  }

  // Loads the file named by the document's name, or sets the name first. The
  // name becomes the one stored in the file. True when the whole file was
  // consumed; after a failure the tree holds what was read before it.
  bool LoadFile();
  bool LoadFile(const BLWString& name);
  // Saves to the file the document was loaded from or last saved to (or was
  // constructed with); a document that has none saves to its name only when
  // that is a plain relative file name, never to a name with a device, an
  // absolute path or "..": that name may come from the bytes of any file.
  // With a name, sets the name first. True when every byte was written.
  bool SaveFile();
  bool SaveFile(const BLWString& name);

  // Replaces the tree with the document stored in the bytes; true when they
  // hold exactly one well-formed document.
  bool ReadBytes(const uint8_t* data, int64_t size);

  // Fills an XML document: the same names, attributes as text ("%d" for
  // integers, "%f" for floats and doubles). False when an attribute has no
  // value of a known type; the rest is still converted.
  bool ToXml(XmlDocument& xml) const;

  BinaryXMLBase* Clone() const override;

 private:
  BLWString mFileName;  // the file loaded or saved, empty when none
};
