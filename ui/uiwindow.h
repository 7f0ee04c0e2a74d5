#pragma once
// UIWindow: a container that can carry a handler object.
#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"
#include "ui/uicontainer.h"

class UIWindowHandler;
class XmlDocument;

class UIWindow : public UIContainer {
 public:
  UIWindow() = default;
  ~UIWindow() override;

  const char* GetTypeName() const override { return "UIWindow"; }
  UIWindow* AsWindow() override { return this; }
  void Update() override;
  bool Pick(float x, float y, const UITransform& parent, UIElement** result) override;

  // Takes the handler over; the previous one is deleted.
  virtual void SetHandler(UIWindowHandler* handler);
  // Code 2 closes the window.
  virtual void OnCloseRequest(int code);
  UIWindowHandler* GetHandler() const { return mHandler; }

  // The last layout file that could not be read: its name, what was wrong and, where the XML
  // reader knows it, the place (line and column from 1, else 0).
  struct LayoutFault {
    BLString file;
    BLWString message;
    int line = 0;
    int column = 0;
  };
  static const LayoutFault& GetLastLayoutFault();
  // "<file>, line 4, column 31: <message>" (the place only where known).
  static BLWString DescribeLayoutFault(const LayoutFault& fault);

 protected:
  static void NoteLayoutFault(const char* file, const BLWString& message, int line, int column);
  // For the roots of layout files. Loads the file with the platform sections left to the
  // layout's own "if" tags; false, with a line naming the class, when it cannot be read.
  static bool LoadLayoutFile(XmlDocument& document, const char* file, const char* className);
  // A root must carry "version"; false, with a line, where it does not.
  bool HasLayoutVersion(const XmlElement& element) const;
  // True where the attribute is the root's "version", with ok false when it is not 1.
  bool ProcessLayoutVersion(UILoadContext& context, const char16_t* name, const char16_t* value, bool& ok) const;

  UIWindowHandler* mHandler = nullptr;  // owned
};
