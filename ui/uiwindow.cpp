#include "ui/uiwindow.h"

#include "baselib/console/console.h"
#include "baselib/xml/xmldocument.h"
#include "ui/uiloadcontext.h"
#include "ui/uiwindowhandler.h"

UIWindow::~UIWindow() { delete mHandler; }

void UIWindow::SetHandler(UIWindowHandler* handler) {
  if (handler == mHandler) return;
  delete mHandler;
  mHandler = handler;
}

void UIWindow::Update() {
  if (mHandler != nullptr) mHandler->Update();
  UIContainer::Update();
}

bool UIWindow::Pick(float x, float y, const UITransform& parent, UIElement** result) {
  if (mHandler != nullptr && mHandler->BlocksPicking()) return false;
  return UIContainer::Pick(x, y, parent, result);
}

void UIWindow::OnCloseRequest(int code) {
  if (code == 2) Close();
}

namespace {
UIWindow::LayoutFault& LastLayoutFault() {
  static UIWindow::LayoutFault fault;
  return fault;
}
}  // namespace

const UIWindow::LayoutFault& UIWindow::GetLastLayoutFault() { return LastLayoutFault(); }

void UIWindow::NoteLayoutFault(const char* file, const BLWString& message, int line, int column) {
  LayoutFault& fault = LastLayoutFault();
  fault.file = BLString(file != nullptr ? file : "");
  fault.message = message;
  fault.line = line;
  fault.column = column;
}

BLWString UIWindow::DescribeLayoutFault(const LayoutFault& fault) {
  BLWString text = fault.file.ToWide();
  if (fault.line > 0) text += BLWString::Printf(u", line %d, column %d", fault.line, fault.column);
  text += BLWString(u": ");
  text += fault.message;
  return text;
}

bool UIWindow::LoadLayoutFile(XmlDocument& document, const char* file, const char* className) {
  document.SetPlatformSections(false);
  if (document.LoadFile(file)) return true;
  LogPrintf("?%s: Could not load '%s'", className, file);
  NoteLayoutFault(file, BLWString(document.ErrorDesc()), document.ErrorRow(), document.ErrorColumn());
  return false;
}

bool UIWindow::HasLayoutVersion(const XmlElement& element) const {
  if (element.Attribute("version") != nullptr) return true;
  const char16_t* id = element.Attribute("id");
  LogPrintf("?%s '%S': Version undefined", GetTypeName(), id != nullptr ? id : u"");
  return false;
}

bool UIWindow::ProcessLayoutVersion(UILoadContext& context, const char16_t* name, const char16_t* value,
                                    bool& ok) const {
  ok = true;
  if (context.GetDepth() != 0 || !UIIsName(name, "version")) return false;
  int version = 0;
  if (!ReadInt(name, value, version)) {
    ok = false;
  } else if (version != 1) {
    LogPrintf("?%s '%s': Invalid version %d", GetTypeName(), GetId().Text(), version);
    ok = false;
  }
  return true;
}
