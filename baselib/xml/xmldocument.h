#pragma once
// XmlDocument: the root of an XML tree, named after its file, with the
// error state of the last failed load or parse.
// Files: see xmlfiletext.h.
#include "baselib/xml/xmlcomment.h"
#include "baselib/xml/xmldeclaration.h"
#include "baselib/xml/xmlelement.h"
#include "baselib/xml/xmlnode.h"
#include "baselib/xml/xmltext.h"
#include "baselib/xml/xmlunknown.h"

class XmlDocument : public XmlNode {
 public:
  enum Error {
    kNoError = 0,
    kError = 1,
    kErrorOpeningFile = 2,
    kErrorOutOfMemory = 3,
    kErrorParsingElement = 4,
    kErrorFailedToReadElementName = 5,
    kErrorReadingElementValue = 6,
    kErrorReadingAttributes = 7,
    kErrorParsingEmpty = 8,
    kErrorReadingEndTag = 9,
    kErrorParsingUnknown = 10,
    kErrorParsingComment = 11,
    kErrorParsingDeclaration = 12,
    kErrorDocumentEmpty = 13,
    kErrorOddUtf16 = 14,
  };
  // The text of an error code; "Error" for codes outside the table.
  static const char16_t* ErrorText(int code);

  XmlDocument();
  explicit XmlDocument(const char* name);
  explicit XmlDocument(const char16_t* name);

  // Platform sections ("if" elements whose first attribute is "platform", see xmlelement.cpp)
  // are on by default; a reader with "if" tags of its own switches them off before loading.
  void SetPlatformSections(bool on) { mPlatformSections = on; }
  bool HasPlatformSections() const { return mPlatformSections; }

  bool Error() const { return mError; }
  int ErrorId() const { return mErrorId; }
  const char16_t* ErrorDesc() const { return mErrorDesc.c_str(); }
  // The line and column (from 1) of the first error's place in the parsed
  // text; 0 when not known.
  int ErrorRow() const { return mErrorRow; }
  int ErrorColumn() const { return mErrorColumn; }
  // " (line 3, column 14)" for an error of a known place, else "".
  XmlString ErrorPlace() const;
  // Sets the flag, the code and its text, and the place of the first error
  // when at lies in the text being parsed. Nothing clears them again.
  void SetError(int code, const char16_t* at = nullptr);

  // Loads the file named by the value, or sets the value to name first.
  // Destroys the children first. True when the file was read and parsed
  // without error (a document that already holds an error gives false).
  bool LoadFile();
  bool LoadFile(const char* name);
  bool LoadFile(const char16_t* name);
  // Saves to the value, or to name (the value stays). True when written.
  bool SaveFile() const;
  bool SaveFile(const char* name) const;
  bool SaveFile(const char16_t* name) const;

  // Parses the text and appends its nodes; returns the position after the
  // last node read, or null.
  const char16_t* Parse(const char16_t* p) override;

  void Print(XmlString& output, int depth) const override;
  void StreamOut(XmlString& output) const override;
  XmlNode* Clone() const override;

 private:
  bool mError = false;
  bool mPlatformSections = true;
  int mErrorId = 0;
  int mErrorRow = 0;
  int mErrorColumn = 0;
  XmlString mErrorDesc;
  // The text of the running Parse, for the places of errors.
  const char16_t* mParseBegin = nullptr;
  const char16_t* mParseEnd = nullptr;
};
