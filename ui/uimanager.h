#pragma once
// The user-interface manager: owns the root container into which every window opens, creates
// elements by type name, tracks the focused selectable, the element under the mouse and the
// sensitive area it hovers, turns mouse buttons and motion, the keyboard's text queue and input
// actions into calls on them, delivers events to the open windows from the top one down, shows
// tooltips, and draws the tree and the cursor once per frame. Elements destroyed while a frame
// or an event is being handled are detached at once and freed when that work is done.
#include <vector>

#include "baselib/core/colour.h"
#include "baselib/core/singleton.h"
#include "baselib/strings/blwstring.h"
#include "ui/uicontainer.h"
#include "ui/uitransform.h"

class ActionContext;
class Timer;
class UIBase;
class UIContext;
class UIEvent;
class UIMouseCursor;
class UIPage;
class UISelectable;
class UISensitiveAreaBase;
class VBitmap;

class UIManager : public Singleton<UIManager> {
 public:
  // Navigation actions (registered with the action dispatcher by RegisterNavigationActions).
  static constexpr int kNextControl = 4000;
  static constexpr int kClickControl = 4001;
  static constexpr int kPrevControl = 4002;
  static constexpr int kRootOrder = -30000;
  static constexpr int kTooltipTextOrder = -31000;
  static constexpr int kTooltipBackgroundOrder = -30999;

  // The instance while one exists; never creates it.
  static UIManager* GetExisting() { return sExisting; }

  UIManager();
  ~UIManager() override;

  // The UI start-up: the element classes, the UI clock, the UI action context, the HUD registry
  // and the frame callback on the update chain. False when a part cannot be made.
  bool StartUI();
  void StopUI();
  // Starts the manager: the cursor, the UI context as the active one.
  void Initialize();
  // Closes every window and makes the given context (or the one active at Initialize) active.
  void Shutdown(ActionContext* context = nullptr);
  bool IsStarted() const { return mStarted; }
  UIContext* GetContext() const { return mContext; }
  // Adds "next_control", "click_control" and "prev_control" to the action dispatcher and
  // the input manager; calling it again registers what is missing.
  static void RegisterNavigationActions();

  // An element of the registered class (ignoring case), or null (logged unless quiet).
  static UIBase* CreateElement(const char* typeName, bool quiet = false);
  // Clears every pointer of the manager to the element or anything inside it, then frees it.
  void DestroyElement(UIBase* element);
  // Clears the manager's pointers to an element that is being deleted.
  static void ForgetElement(UIBase* element);
  void OpenWindow(UIElement* element);
  void CloseWindow(UIElement* element);
  // Offers the event to the open windows from the top one down until one consumes it.
  bool PostEvent(const UIEvent& event);
  // An input action: the focused element first, then navigation, else event 13.
  bool HandleAction(int actionId, float value);

  UISelectable* GetFocus() const { return mFocus; }
  void SelectNextControl();
  void SelectPrevControl();
  void SetFocus(UISelectable* selectable);
  void ResetFocus();
  void RefreshFocus();
  void OnSelectablePressed(UISelectable* selectable);
  void BeginTextInput(UISelectable* element);
  void EndTextInput(UISelectable* element);
  bool IsTextInput() const { return mTextInput; }
  UISelectable* GetTextElement() const { return mTextElement; }
  UIElement* GetElementUnderCursor() const { return mElementUnderCursor; }
  UISensitiveAreaBase* GetHover() const { return mHover; }
  UIPage* GetCurrentPage() const { return mCurrentPage; }
  UIPage* GetPreviousPage() const { return mPreviousPage; }
  // Virtual units; (0, 0) without a cursor.
  void GetCursorPosition(float& x, float& y) const;
  UIMouseCursor* GetCursor() const { return mCursor; }

  void EnableTutorialMode() { mTutorialMode = true; }
  void DisableTutorialMode() { mTutorialMode = false; }
  bool IsTutorialMode() const { return mTutorialMode; }
  int GetPointerFocus() const { return mPointerFocus; }

  // Text height, spacings, offset and margin as the tooltip uses them (virtual units, percent,
  // pixels from the cursor); the background's colour alpha is its blending alpha.
  void SetTooltipStyle(const BLWString& font, const Colour& textColour, float textHeight, float charSpacing,
                       float offsetX, float offsetY, const BLWString& backgroundImage, const Colour& backgroundColour,
                       float margin, float lineSpacing);
  void HideTooltipNow() { mTooltipFade = 0.0f; }
  bool HasTooltipBackground() const { return mTooltipBackground != nullptr; }
  VBitmap* GetTooltipBackground() const { return mTooltipBackground; }
  float GetTooltipFade() const { return mTooltipFade; }
  const BLWString& GetTooltipText() const { return mTooltipText; }
  bool IsTooltipWrapped() const { return mWrapped; }
  void GetTooltipSize(float& width, float& height) const {
    width = mTooltipWidth;
    height = mTooltipHeight;
  }

  void ResetAllBlinking();
  // The mouse, the keyboard, the tree's update and drawing, then the cursor.
  void Render();
  // Render, then the queued texts and every screen mask to the screen, presented.
  void RenderFrame();
  // The frame callback of the update chain: the UI clock, Render, the HUD.
  static int FrameCallback();

  UIContainer& GetRoot() { return mRoot; }
  const UITransform& GetRootTransform() const { return mRootTransform; }
  // The UI clock: seconds, and the last frame's length.
  float GetTime() const;
  float GetFrameTime() const;
  Timer* GetClock() const { return mClock; }

 private:
  void UpdateMouse();
  void UpdateKeyboard();
  void UpdateFocusFromCursor(float x, float y);
  void UpdateHover(float x, float y);
  void UpdateTooltip(float x, float y);
  void ClearPointersTo(UIBase* element, bool withDescendants);
  void BeginWork() { ++mBusy; }
  // Frees the elements destroyed meanwhile once the outermost work is done.
  void EndWork();
  void ShowCursorByWindows();

  bool mStarted = false;
  ActionContext* mSavedContext = nullptr;
  UITransform mRootTransform;
  UIContainer mRoot;
  UISensitiveAreaBase* mHover = nullptr;
  UISelectable* mFocus = nullptr;
  UIPage* mPreviousPage = nullptr;
  UIMouseCursor* mCursor = nullptr;  // owned
  int mLastCursorX = -1, mLastCursorY = -1;
  int mLastClickTicks = 0;
  bool mClickedBefore = false;
  // What the last left press went to: a double click is two presses on one element.
  UISelectable* mLastClicked = nullptr;
  bool mLeft = false, mMiddle = false, mRight = false;
  unsigned mMousePollSeen = 0;  // the serial of the mouse poll whose button changes were taken
  bool mTextInput = false;
  UISelectable* mTextElement = nullptr;
  UIElement* mElementUnderCursor = nullptr;
  UIPage* mCurrentPage = nullptr;
  bool mTutorialMode = false;
  int mPointerFocus = 1;

  BLWString mTooltipFont;
  float mTooltipTextHeight = 14.0f, mTooltipCharSpacing = 0.0f, mTooltipLineSpacing = 0.0f;
  Colour mTooltipColour = UIRgba(255, 255, 255);
  float mTooltipOffsetX = 24.0f, mTooltipOffsetY = 24.0f;
  VBitmap* mTooltipBackground = nullptr;
  // The screen and the count of screen masks gone at the last frame drawn.
  float mPlacedScreenWidth = -1.0f, mPlacedScreenHeight = -1.0f;
  uint32_t mPlacedMaskLeaves = 0;
  Colour mTooltipBackgroundColour = UIRgba(0, 0, 0);
  float mBackgroundAlpha = 0.75f;
  float mTooltipFade = 0.0f;
  float mTooltipMargin = 3.0f;
  BLWString mTooltipText, mMeasuredText;
  bool mWrapped = false;
  float mTooltipWidth = 0.0f, mTooltipHeight = 0.0f;

  UIContext* mContext = nullptr;  // owned
  Timer* mClock = nullptr;        // the timer manager's
  bool mCallbackAdded = false;
  bool mUIStarted = false;  // StartUI succeeded: the HUD switch is installed
  int mBusy = 0;
  std::vector<UIBase*> mPendingDeletes;

  static inline UIManager* sExisting = nullptr;
};
