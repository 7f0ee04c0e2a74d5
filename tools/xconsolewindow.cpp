#include "tools/xconsolewindow.h"

#include <new>

#include "baselib/commands/commandmanager.h"
#include "tools/xconsoleview.h"
#include "tools/xdesktop.h"
#include "tools/xeditbox.h"
#include "tools/xgui.h"
#include "tools/xguimenu.h"
#include "tools/xmenuitem.h"
#include "tools/xmenupopup.h"
#include "tools/xwindow.h"

namespace {

constexpr int kConsoleKeyEnter = 13;
constexpr int kConsoleKeyPageUp = 33;
constexpr int kConsoleKeyPageDown = 34;
constexpr int kConsoleKeyUp = 38;
constexpr int kConsoleKeyDown = 40;
constexpr const char* kConsoleShowCaption = "Show &Console[F10]";
constexpr const char* kConsoleHideCaption = "Hide &Console[F10]";

}  // namespace

XConsoleWindow::XConsoleWindow() : mDrawingThread(std::this_thread::get_id()) {
  const float x = static_cast<float>(XGUI::GetScreenWidth()) / 2.0f - 250.0f;
  const float y = static_cast<float>(XGUI::GetScreenHeight()) / 2.0f - 190.0f;
  const int flags = XWindow::kTitle | XWindow::kMovable | XWindow::kResizable | XWindow::kCloseButton;
  mWindow = new (std::nothrow) XWindow(XRect(x, y, 500.0f, 375.0f), "Console", flags);
  if (mWindow != nullptr) {
    mWindow->SetColor(kWindowColour);
    mWindow->SetListener(this);
    mInput = new (std::nothrow) XEditBox(XRect(0.0f, 210.0f, 295.0f, 15.0f), "");
    if (mInput != nullptr) {
      mWindow->AddChild(mInput);
      mInput->SetColor(0xff000000u);
      mInput->SetTextColor(0xffffffffu);
      mInput->SetFreeInput(true);
    }
    mView = new (std::nothrow) XConsoleView(XRect(0.0f, 0.0f, 315.0f, 194.0f), "");
    if (mView != nullptr) {
      mWindow->AddChild(mView);
      mView->SetTextColor(0xffffffffu);
      mView->SetBeforeDraw([this] { UpdateView(); });
    }
    mWindow->SetSize(500.0f, 375.0f);
    Layout();
  }
  XDesktop* desktop = XGUI::GetDesktop();
  if (desktop != nullptr && mInput != nullptr) desktop->SetFocus(mInput);
  mScrollPos = kLineCount - GetVisibleLineCount();
  if (desktop != nullptr && mWindow != nullptr) desktop->AddChild(mWindow);
  if (XGUIMenu* menu = XGUIMenu::GetExisting())
    if (XMenuPopup* tools = menu->GetToolsMenu()) {
      mItem = tools->AddItem(kConsoleShowCaption);
      if (mItem != nullptr) mItem->SetListener(this);
    }
  SetVisible(false);
  Refresh();
}

XConsoleWindow::~XConsoleWindow() {
  if (Console::GetCurrent() == this) Console::SetCurrent(mForward);
  delete mItem;
  mItem = nullptr;
  if (mView != nullptr) mView->SetBeforeDraw(nullptr);
  delete mInput;
  mInput = nullptr;
  delete mView;
  mView = nullptr;
  delete mWindow;
  mWindow = nullptr;
}

void XConsoleWindow::AddLine(const BLString& line) {
  for (int k = 0; k + 1 < kLineCount; ++k) mLines[k].Swap(mLines[k + 1]);
  mLines[kLineCount - 1] = line;
  if (mForward != nullptr)
    mForward->TakeLine(line);
  else
    CallLineCallback(line);
}

void XConsoleWindow::Clear() {
  Console::Clear();
  Refresh();
}

int XConsoleWindow::GetVisibleLineCount() { return mView != nullptr ? mView->GetVisibleRows() : 0; }

void XConsoleWindow::Refresh() {
  mLock.Enter();
  if (std::this_thread::get_id() == mDrawingThread)
    RebuildView();
  else
    mStale.store(true, std::memory_order_release);
  mLock.Leave();
}

void XConsoleWindow::RebuildView() {
  mStale.store(false, std::memory_order_relaxed);
  if (mView == nullptr) return;
  mView->Clear();
  const int rows = mView->GetVisibleRows();
  for (int i = 0; i <= rows; ++i) {
    const int index = mScrollPos + i;
    if (index >= kLineCount) break;
    if (index >= 0) mView->AddLine(mLines[index].Text());
  }
}

void XConsoleWindow::UpdateView() {
  if (!mStale.load(std::memory_order_acquire) || std::this_thread::get_id() != mDrawingThread) return;
  mLock.Enter();
  RebuildView();
  mLock.Leave();
}

void XConsoleWindow::SetInputText(const BLString& text) {
  if (mInput == nullptr) return;
  mInput->SetCaption(text.Text());
  mInput->SetCursor(text.Length());
}

BLString XConsoleWindow::GetInputText() { return mInput != nullptr ? mInput->GetCaption() : BLString(""); }

void XConsoleWindow::ScrollUp(int lines) {
  mScrollPos = mScrollPos - lines > 0 ? mScrollPos - lines : 0;
  Refresh();
}

void XConsoleWindow::ScrollDown(int lines) {
  const int last = kLineCount - GetVisibleLineCount();
  mScrollPos = mScrollPos + lines < last ? mScrollPos + lines : last;
  Refresh();
}

void XConsoleWindow::EnableInput(bool enabled) {
  SetInputEnabledFlag(enabled);
  if (mInput != nullptr) mInput->Activate(enabled);
  // The terminal behind it reads typed lines too.
  if (mForward != nullptr) mForward->EnableInput(enabled);
}

void XConsoleWindow::Open() {
  if (mWindow == nullptr) return;
  SetVisible(true);  // the menu entry says "Hide" while the window shows
  XDesktop* desktop = XGUI::GetDesktop();
  if (desktop == nullptr) return;
  desktop->BringToFront(mWindow);
  if (mInput != nullptr) desktop->SetFocus(mInput);
}

void XConsoleWindow::SetVisible(bool visible) {
  if (mWindow != nullptr) mWindow->Show(visible);
  if (mItem != nullptr) mItem->SetCaption(visible ? kConsoleHideCaption : kConsoleShowCaption);
}

bool XConsoleWindow::IsOpen() const { return mWindow != nullptr && mWindow->IsVisible() && mWindow->IsFocused(); }

void XConsoleWindow::Layout() {
  if (mWindow == nullptr) return;
  const XRect bounds = mWindow->GetBounds();
  const XRect client = mWindow->GetClientRect();
  if (mView != nullptr) mView->SetSize(bounds.w - 5.0f, bounds.h - 40.0f);
  if (mInput != nullptr) {
    mInput->MoveTo(client.x + 1.0f, client.y + client.h - 16.0f);
    mInput->SetSize(client.w - 20.0f, 15.0f);
  }
  mScrollPos = kLineCount - GetVisibleLineCount();
  Refresh();
}

void XConsoleWindow::Submit() {
  if (mInput == nullptr) return;
  const BLString text = mInput->GetCaption();
  if (text.IsEmpty()) return;
  AddHistory(text);
  mScrollPos = kLineCount - GetVisibleLineCount();
  Print(">%s", text.Text());
  mInput->SetCaption("");
  mHistoryCursor = -1;
  if (CommandManager* commands = CommandManager::GetInstance()) commands->Execute(text);
}

bool XConsoleWindow::OnEvent(const XEvent& event) {
  XControl* sender = event.sender;
  switch (event.type) {
    case XEV_KEY_DOWN: {
      if (sender == nullptr || sender != mInput) return false;
      switch (event.GetInt()) {
        case kConsoleKeyEnter: Submit(); return true;
        case kConsoleKeyPageUp: ScrollUp(1); return true;
        case kConsoleKeyPageDown: ScrollDown(1); return true;
        case kConsoleKeyUp:
          if (mHistoryCursor == -1)
            mHistoryCursor = mHistoryCount - 1;
          else if (mHistoryCursor > 0)
            --mHistoryCursor;
          if (mHistoryCursor >= 0) SetInputText(mHistory[mHistoryCursor]);
          return true;
        case kConsoleKeyDown:
          if (mHistoryCursor == -1) return true;
          if (mHistoryCursor < mHistoryCount - 1) {
            ++mHistoryCursor;
            SetInputText(mHistory[mHistoryCursor]);
          } else {
            mHistoryCursor = -1;
            SetInputText(BLString(""));
          }
          return true;
        default: return false;
      }
    }
    case XEV_CLICK:
    case XEV_CLOSE:
      if (sender == nullptr) return false;
      if ((event.type == XEV_CLICK && sender == mItem) || (event.type == XEV_CLOSE && sender == mWindow)) {
        SetVisible(mWindow == nullptr || !mWindow->IsVisible());
        return true;
      }
      return false;
    case XEV_ACTIVATED:
      if (sender != nullptr && (sender == mWindow || sender == mView)) {
        if (XDesktop* desktop = XGUI::GetDesktop())
          if (mInput != nullptr) desktop->SetFocus(mInput);
        return true;
      }
      return false;
    case XEV_RESIZED:
      if (sender != nullptr && sender == mWindow) {
        Layout();
        return true;
      }
      return false;
    default: return false;
  }
}
