/*
 * Fills a layout container from a separate XML file instead of from the element that names it.
 * SetFileName has to come before Validate, which opens the file, checks the root tag and hands
 * that root to UIContainer::Validate. ProcessAttribute takes the version from the depth 0
 * attributes, and Initialize refuses a sheet that never got one.
 */
#include "ui/uistylesheet.h"

#include "baselib/console/console.h"
#include "baselib/xml/xmldocument.h"
#include "ui/uiloadcontext.h"

bool UIStyleSheet::Validate(const XmlElement&) {
  SetId(BLString::Printf("<stylesheet '%s'>", mFileName.Text()));
  XmlDocument document;
  // The layout's own "if" tags decide about platforms.
  document.SetPlatformSections(false);
  if (!document.LoadFile(mFileName.Text())) {
    LogPrintf("?UIStyleSheet: Could not load '%s'", mFileName.Text());
    return false;
  }
  const XmlElement* root = document.FirstChildElement();
  if (root == nullptr || !UIIsName(root->Value(), "stylesheet")) {
    LogPrintf("?UIStyleSheet(%s): First XML element is not 'stylesheet'", mFileName.Text());
    return false;
  }
  return UIContainer::Validate(*root);
}

bool UIStyleSheet::ProcessAttribute(UILoadContext& context, const char16_t* name, const char16_t* value) {
  if (context.GetDepth() == 0 && UIIsName(name, "version")) {
    int version = 0;
    if (!ReadInt(name, value, version)) return false;
    // Only 1 passes: 0 and 2 are both refused, and mVersion then keeps the value it had.
    if (version <= 0 || version > 1) {
      LogPrintf("?UIStyleSheet(%s): Wrong version '%S', expected %d", mFileName.Text(), value, 1);
      return false;
    }
    mVersion = version;
    return true;
  }
  return UIContainer::ProcessAttribute(context, name, value);
}

bool UIStyleSheet::Initialize() {
  if (mVersion == -1) {
    LogPrintf("?UIStyleSheet(%s): No version defined", mFileName.Text());
    return false;
  }
  return UIContainer::Initialize();
}
