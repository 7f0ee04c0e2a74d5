/*
 * Pairs element type names with factory functions in one static table and hands each pair to
 * RegisterUIElementClass(), which wraps it in a creator for the class registry. After that an
 * element can be made from its name alone, without the caller knowing the C++ type.
 */
#include "ui/uielementclasses.h"

#include <new>

#include "ui/uibox.h"
#include "ui/uibutton.h"
#include "ui/uidefine.h"
#include "ui/uielementcreator.h"
#include "ui/uimodelpreview.h"
#include "ui/uimultiimage.h"
#include "ui/uimultiimagebitmap.h"
#include "ui/uimultiimagecenterbitmap.h"
#include "ui/uimultiimagecontents.h"
#include "ui/uislider.h"
#include "ui/uistaticbitmap.h"
#include "ui/uistatictext.h"
#include "ui/uistaticvideo.h"
#include "ui/uistylesheet.h"
#include "ui/uitextedit.h"
#include "ui/uitogglebutton.h"

// A second call adds nothing, because RegisterUIElementClass() recognises the names its own
// creators already hold.
void RegisterUIElementClasses() {
  struct Entry {
    const char* name;
    // A plain function pointer; the lambdas below convert to it only because they capture nothing.
    UIElementCreator::CreateFunction create;
  };
  // With std::nothrow a failed allocation gives null instead of an exception, and
  // UIElementCreator::Create() passes that null on.
  static const Entry kClasses[] = {
      {"UIDefine", []() -> NamedObject* { return new (std::nothrow) UIDefine(); }},
      {"UIStyleSheet", []() -> NamedObject* { return new (std::nothrow) UIStyleSheet(); }},
      {"UIBox", []() -> NamedObject* { return new (std::nothrow) UIBox(); }},
      {"UIStaticBitmap", []() -> NamedObject* { return new (std::nothrow) UIStaticBitmap(); }},
      {"UIStaticText", []() -> NamedObject* { return new (std::nothrow) UIStaticText(); }},
      {"UIStaticVideo", []() -> NamedObject* { return new (std::nothrow) UIStaticVideo(); }},
      {"UIModelPreview", []() -> NamedObject* { return new (std::nothrow) UIModelPreview(); }},
      {"UIButton", []() -> NamedObject* { return new (std::nothrow) UIButton(); }},
      {"UIToggleButton", []() -> NamedObject* { return new (std::nothrow) UIToggleButton(); }},
      {"UISlider", []() -> NamedObject* { return new (std::nothrow) UISlider(); }},
      {"UITextEdit", []() -> NamedObject* { return new (std::nothrow) UITextEdit(); }},
      {"UIMultiImage", []() -> NamedObject* { return new (std::nothrow) UIMultiImage(); }},
      {"UIMultiImageContents", []() -> NamedObject* { return new (std::nothrow) UIMultiImageContents(); }},
      {"UIMultiImageCenterBitmap", []() -> NamedObject* { return new (std::nothrow) UIMultiImageCenterBitmap(); }},
      {"UIMultiImageBitmap", []() -> NamedObject* { return new (std::nothrow) UIMultiImageBitmap(); }},
  };
  // The result is not looked at, so a name that cannot be registered does not stop the ones after
  // it.
  for (const Entry& e : kClasses) RegisterUIElementClass(e.name, e.create);
}
