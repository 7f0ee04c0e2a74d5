#pragma once
// UIBase: the root of every user-interface element. An element reads itself from an XML layout
// tag: its attributes one by one, then its sub-elements; "call" applies the attributes of
// defines as if they stood in its place. The load context names the sub-tags being read, so
// that error lines show where in the layout the element failed.
#include "baselib/core/namedobject.h"
#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"
#include "ui/uieventlistener.h"
#include "ui/uirgba.h"

class UIActionEvent;
class UIContainer;
class UIDefine;
class UIElement;
class UIGeneralButton;
class UILoadContext;
class UIPage;
class UISelectable;
class UISensitiveAreaBase;
class UIStyleSheet;
class UITextEdit;
class UIToggleButton;
class UIWindow;
class XmlElement;

class UIBase : public UIEventListener, public NamedObject {
 public:
  UIBase() = default;
  ~UIBase() override = default;
  UIBase(const UIBase&) = delete;
  UIBase& operator=(const UIBase&) = delete;

  // An input action offered to the focused element before anything else.
  virtual bool OnAction(const UIActionEvent& event);
  // One attribute of the layout; false fails the load.
  virtual bool ProcessAttribute(UILoadContext& context, const char16_t* name, const char16_t* value);
  // Every attribute in document order; stops at the first that fails.
  virtual bool ProcessAttributes(UILoadContext& context, const XmlElement& element);
  // Whether the element itself reads the sub-tag named by the innermost context entry.
  virtual bool AcceptSubNode(UILoadContext& context);
  virtual bool ProcessSubElement(UILoadContext& context, const XmlElement& element);
  // Every child element in document order; stops at the first that fails.
  virtual bool ProcessSubElements(UILoadContext& context, const XmlElement& element);
  // The attributes, then the sub-elements.
  virtual bool Load(UILoadContext& context, const XmlElement& element);
  // The root-level load of one tag: its id, then Load with a new context.
  virtual bool Validate(const XmlElement& element);
  // After a successful load and initialisation.
  virtual bool OnLoad() { return true; }
  virtual const char* GetTypeName() const { return "UIBase"; }

  // Type queries: the object as that class, or null.
  virtual UIElement* AsElement() { return nullptr; }
  virtual UISelectable* AsSelectable() { return nullptr; }
  virtual UISensitiveAreaBase* AsSensitiveArea() { return nullptr; }
  virtual UIPage* AsPage() { return nullptr; }
  virtual UIDefine* AsDefine() { return nullptr; }
  virtual UIStyleSheet* AsStyleSheet() { return nullptr; }
  virtual UIGeneralButton* AsGeneralButton() { return nullptr; }
  virtual UIToggleButton* AsToggleButton() { return nullptr; }
  virtual UITextEdit* AsTextEdit() { return nullptr; }
  virtual UIWindow* AsWindow() { return nullptr; }
  virtual UIContainer* AsContainer() { return nullptr; }
  const UIElement* AsElement() const { return const_cast<UIBase*>(this)->AsElement(); }
  const UISelectable* AsSelectable() const { return const_cast<UIBase*>(this)->AsSelectable(); }
  const UISensitiveAreaBase* AsSensitiveArea() const { return const_cast<UIBase*>(this)->AsSensitiveArea(); }
  const UIPage* AsPage() const { return const_cast<UIBase*>(this)->AsPage(); }
  const UIDefine* AsDefine() const { return const_cast<UIBase*>(this)->AsDefine(); }
  const UIStyleSheet* AsStyleSheet() const { return const_cast<UIBase*>(this)->AsStyleSheet(); }
  const UIGeneralButton* AsGeneralButton() const { return const_cast<UIBase*>(this)->AsGeneralButton(); }
  const UIToggleButton* AsToggleButton() const { return const_cast<UIBase*>(this)->AsToggleButton(); }
  const UITextEdit* AsTextEdit() const { return const_cast<UIBase*>(this)->AsTextEdit(); }
  const UIWindow* AsWindow() const { return const_cast<UIBase*>(this)->AsWindow(); }
  const UIContainer* AsContainer() const { return const_cast<UIBase*>(this)->AsContainer(); }
  bool IsElement() const { return AsElement() != nullptr; }
  bool IsSelectable() const { return AsSelectable() != nullptr; }
  bool IsSensitiveArea() const { return AsSensitiveArea() != nullptr; }
  bool IsPage() const { return AsPage() != nullptr; }
  bool IsDefine() const { return AsDefine() != nullptr; }
  bool IsStyleSheet() const { return AsStyleSheet() != nullptr; }
  bool IsGeneralButton() const { return AsGeneralButton() != nullptr; }
  bool IsToggleButton() const { return AsToggleButton() != nullptr; }
  bool IsTextEdit() const { return AsTextEdit() != nullptr; }
  bool IsWindow() const { return AsWindow() != nullptr; }
  bool IsContainer() const { return AsContainer() != nullptr; }

  // Once after Validate.
  virtual bool Initialize() { return true; }
  // Per-frame work.
  virtual void Update() {}
  // Releases what the load created, so that the element can be loaded again.
  virtual void Clear();
  // The element itself when the id matches (ignoring case), else null.
  virtual UIBase* FindElementById(const BLString& id);
  virtual UIDefine* FindDefine(const BLString& name, bool searchParents);

  bool OnEvent(const UIEvent& event) override;

  // Validate, Initialize, OnLoad; false at the first that fails.
  bool LoadElement(const XmlElement& element);
  // The same for a part that an element creates from one of its own sub-tags (frame pieces,
  // list buttons and rows): an "id" is taken when the tag has one, and not required.
  bool LoadPart(const XmlElement& element);
  const BLString& GetId() const { return mId; }
  void SetId(const BLString& id) { mId = id; }

  // "true", "yes", "on", "1" and "false", "no", "off", "0" in any case; anything else is false
  // with a warning.
  static bool ParseBool(const char16_t* text);

 protected:
  // A number of an attribute; a value that is no finite number (or an integer beyond the int
  // range) is refused with a line naming the element and the attribute. Text that is no number
  // reads as 0.
  bool ReadFloat(const char16_t* name, const char16_t* value, float& out) const;
  bool ReadInt(const char16_t* name, const char16_t* value, int& out) const;
  // An integer within [low, high], else refused the same way.
  bool ReadIntInRange(const char16_t* name, const char16_t* value, int low, int high, int& out) const;
  // The "Context:" lines: the entries from the outermost to the one before end.
  static void LogContext(const UILoadContext& context, int end);

 private:
  bool ApplyDefines(UILoadContext& context, const char16_t* names);

  BLString mId;
  bool mIdOptional = false;
};

// Case-insensitive equality of a wide text with an ASCII name.
bool UIIsName(const char16_t* text, const char* name);
// Exact equality of two texts (the strings' own comparison ignores case).
bool UISameText(const BLWString& a, const BLWString& b);
