#pragma once
// XConsoleWindow: the tool windows' front end of the program's console: a window "Console" with
// the last lines of the console's ring in a line view, an input line with the command history
// (Up, Down, Page Up, Page Down, Enter) and the entry "Show &Console[F10]" in the Tools menu.
// Installed as the program's console, it passes every line on to the console it replaced (the
// terminal), which goes on reading standard input. A print from another thread only marks the
// view stale; the main thread rebuilds it before drawing.
#include <atomic>
#include <thread>

#include "baselib/console/console.h"
#include "tools/xlistener.h"

class XConsoleView;
class XEditBox;
class XMenuItem;
class XMenuPopup;
class XWindow;

class XConsoleWindow : public Console, public XListener {
 public:
  static constexpr uint32_t kWindowColour = 0xc0001020u;

  // The window (hidden) on the desktop and the menu entry; the thread that makes it is the
  // one that draws it.
  XConsoleWindow();
  ~XConsoleWindow() override;

  // The ring as the base keeps it, then the line passed on (or the line callback without a
  // console to pass it to).
  void AddLine(const BLString& line) override;
  void Clear() override;
  int GetVisibleLineCount() override;
  // The view from the ring: from the scroll position, one row more than fits.
  void Refresh() override;
  void SetInputText(const BLString& text) override;
  BLString GetInputText() override;
  void ScrollUp(int lines) override;
  void ScrollDown(int lines) override;
  // Also for the console it passes lines to.
  void EnableInput(bool enabled) override;
  void BringToFront() override { Open(); }
  void Show(bool shown) override { SetVisible(shown); }
  bool IsForeground() override { return IsOpen(); }
  bool HasWindow() override { return true; }

  // Shown, in front, the input line with the focus.
  void Open();
  // Shown or hidden; the menu entry says "Hide" or "Show".
  void SetVisible(bool visible);
  // Visible and holding the focus.
  bool IsOpen() const;
  // Rebuilds the view when a print of another thread left it stale (main thread).
  void UpdateView();
  bool OnEvent(const XEvent& event) override;

  // The console that hears every line too; not owned.
  void SetForward(Console* console) { mForward = console != this ? console : nullptr; }
  Console* GetForward() const { return mForward; }

  XWindow* GetWindow() const { return mWindow; }
  XEditBox* GetInputLine() const { return mInput; }
  XConsoleView* GetView() const { return mView; }
  XMenuItem* GetMenuItem() const { return mItem; }

 private:
  void Layout();
  void RebuildView();
  void Submit();

  XWindow* mWindow = nullptr;
  XEditBox* mInput = nullptr;
  XMenuItem* mItem = nullptr;
  XConsoleView* mView = nullptr;
  Console* mForward = nullptr;
  std::thread::id mDrawingThread;
  std::atomic<bool> mStale{false};
};
