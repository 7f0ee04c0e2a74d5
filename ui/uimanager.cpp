/*
 * Runs the interface: it owns the clock, action context and cursor, keeps the open windows under
 * one root, and turns mouse, keys and actions into focus, hover and press calls on the elements.
 * StartUI hooks the frame callback into the update chain, but nothing is drawn until Initialize
 * has run. Each frame handles the mouse, then the keys, then updates and draws the tree on a
 * virtual screen of 1024 by 768. Handlers may destroy elements, so such work is bracketed by
 * BeginWork and EndWork, and deletions wait for the outermost bracket to close.
 */
#include "ui/uimanager.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "app/actiondispatcher.h"
#include "app/engineeventdispatcher.h"
#include "app/registrations/serviceregistrations.h"
#include "app/stringsmetalist.h"
#include "baselib/console/console.h"
#include "baselib/core/blerror.h"
#include "baselib/core/classregistry.h"
#include "baselib/threads/timer.h"
#include "baselib/threads/timermanager.h"
#include "baselib/threads/updatechain.h"
#include "engine/core/vision.h"
#include "engine/render/visscreenmask.h"
#include "gfx/textmanager.h"
#include "gfx/vbitmap.h"
#include "input/devicekeyboard.h"
#include "input/devicemouse.h"
#include "input/inputmanager.h"
#include "tools/xdesktop.h"
#include "tools/xgui.h"
#include "tools/xguimenu.h"
#include "ui/uibitmaps.h"
#include "ui/uicontext.h"
#include "ui/uielementclasses.h"
#include "ui/uievent.h"
#include "ui/uigeneralbutton.h"
#include "ui/uihardwarecursor.h"
#include "ui/uihudregistry.h"
#include "ui/uipage.h"
#include "ui/uiselectable.h"
#include "ui/uisensitiveareabase.h"
#include "ui/uisoftwarecursor.h"
#include "ui/uivirtualscreen.h"

namespace {

// Only the kAfter phase passes the value on to the HUD registry; the other phases just return
// true.
bool OnHudVisible(ConfigVar& var, int phase, const BLString&) {
  if (phase == ConfigVar::kAfter)
    if (UIHudRegistry* hud = UIHudRegistry::GetInstance()) hud->SetVisible(var.GetBool());
  return true;
}

// A handler is given only a value, so each of these three supplies its own fixed action id.
void NextControl(float value) { ActionDispatcher::GetInstance()->Execute(UIManager::kNextControl, value); }
void ClickControl(float value) { ActionDispatcher::GetInstance()->Execute(UIManager::kClickControl, value); }
void PrevControl(float value) { ActionDispatcher::GetInstance()->Execute(UIManager::kPrevControl, value); }

// The tool layer is up: its windows take the keys, so the interface leaves the input mode alone.
bool ToolMenuOpen() {
  XGUIMenu* menu = XGUIMenu::GetExisting();
  return menu != nullptr && menu->IsActive();
}

// A tool window has the mouse: its presses and the pointer on it are not the interface's.
bool ToolWindowsHoldMouse() {
  XDesktop* desktop = XGUI::GetDesktop();
  return desktop != nullptr && desktop->IsActive() && desktop->HoldsMouse();
}

// The right and lower edges are outside: 1023.9 is in, 1024 is not. UpdateMouse relies on -1, -1
// being outside to mean nowhere.
bool InsideScreen(float x, float y) { return x >= 0.0f && x < 1024.0f && y >= 0.0f && y < 768.0f; }

}  // namespace

// The root covers and clips to the whole virtual screen, the same units into which
// GetCursorPosition scales the pointer.
UIManager::UIManager() {
  sExisting = this;
  mRootTransform.SetPosition(0.0f, 0.0f);
  mRootTransform.SetClip(0.0f, 0.0f, 1024.0f, 768.0f);
  mRoot.SetPosition(0.0f, 0.0f);
  mRoot.SetRect(0.0f, 0.0f, 1024.0f, 768.0f);
}

UIManager::~UIManager() {
  // Shutdown comes first: it puts the saved context back into the dispatcher before StopUI deletes
  // the interface's own.
  Shutdown();
  StopUI();
  // Elements whose deletion was still waiting for the end of some work go here.
  for (UIBase* element : mPendingDeletes) delete element;
  mPendingDeletes.clear();
  UIReleaseBitmap(mTooltipBackground);
  // The root's windows go without the manager.
  sExisting = nullptr;
}

// --- start and end ---

bool UIManager::StartUI() {
  // CreateElement finds classes by name, so they are registered before anything can ask for one.
  RegisterUIElementClasses();
  // Clock and context are made only where missing, so a repeated call keeps those in place.
  // GetTime divides the ticks by 1000 to get seconds, so the two numbers belong together.
  if (mClock == nullptr)
    if (TimerManager* timers = TimerManager::GetInstance()) mClock = timers->CreateTimer(1000);
  if (mContext == nullptr) mContext = new (std::nothrow) UIContext;
  if (mClock == nullptr || mContext == nullptr) return false;
  UIHudRegistry* hud = UIHudRegistry::GetInstance();
  if (!mContext->Init() || hud == nullptr || !hud->Init()) return false;
  cvar::hud_visible().SetChangeHandler(OnHudVisible);
  mUIStarted = true;
  // The flag keeps the callback in the chain once, however often StartUI is called.
  if (!mCallbackAdded)
    if (UpdateChain* chain = UpdateChain::GetInstance()) {
      chain->Add(&UIManager::FrameCallback);
      mCallbackAdded = true;
    }
  return true;
}

void UIManager::StopUI() {
  // The callback leaves the chain before the context and clock it works with are taken down.
  if (mCallbackAdded)
    if (UpdateChain* chain = UpdateChain::GetExisting()) chain->Remove(&UIManager::FrameCallback);
  mCallbackAdded = false;
  // Only what StartUI set up: a manager made by a mere GetInstance and deleted at process exit
  // must not reach the variables and registries, which may be gone by then.
  if (mUIStarted) {
    mUIStarted = false;
    cvar::hud_visible().SetChangeHandler(nullptr);
    if (!UIHudRegistry::IsDestroyed())
      if (UIHudRegistry* hud = UIHudRegistry::GetInstance()) hud->Clear();
  }
  if (mContext != nullptr) {
    mContext->Shutdown();
    delete mContext;  // unregisters it from the dispatcher
    mContext = nullptr;
  }
  // When the timer manager is already gone, only the pointer is cleared.
  if (mClock != nullptr && !TimerManager::IsDestroyed())
    if (TimerManager* timers = TimerManager::GetInstance()) timers->DestroyTimer(mClock);
  mClock = nullptr;
}

// Announces the interface, makes the cursor and takes over the action context. A second call
// before Shutdown returns at once; otherwise mSavedContext would be overwritten with the
// interface's own context.
void UIManager::Initialize() {
  if (mStarted) return;
  mStarted = true;
  mTextInput = false;
  mTextElement = nullptr;
  unsigned char on = 1;
  if (EngineEventDispatcher* events = EngineEventDispatcher::GetInstance())
    events->Notify(EngineEventDispatcher::kUserInterface, &on);
  if (cvar::ui_hardwarecursor().GetBool())
    mCursor = new (std::nothrow) UIHardwareCursor();
  else
    mCursor = new (std::nothrow) UISoftwareCursor();
  // The other methods test mCursor for null, and GetCursorPosition then answers 0, 0.
  if (mCursor == nullptr) {
    BLError("Out of memory", 1, "manager", __LINE__);
  } else {
    mCursor->Init();
    ShowCursorByWindows();
  }
  ActionDispatcher* dispatcher = ActionDispatcher::GetInstance();
  if (dispatcher != nullptr) {
    mSavedContext = dispatcher->GetContext();
    if (mContext != nullptr) dispatcher->SetContext(mContext);
  }
}

// Undoes Initialize; a context passed in is set instead of the saved one. The clock, context and
// callback from StartUI stay, so Initialize can run again.
void UIManager::Shutdown(ActionContext* context) {
  if (!mStarted) return;
  // The first child is fetched anew each round because closing one window may take others with it.
  // After Close the old pointer is only compared, as the window may no longer exist.
  while (UIElement* window = mRoot.FirstChild()) {
    window->Close();
    // A window whose Close keeps it attached is taken out here, so the loop ends.
    if (mRoot.FirstChild() == window) CloseWindow(window);
  }
  if (mCursor != nullptr) {
    mCursor->Release();
    delete mCursor;
    mCursor = nullptr;
  }
  mStarted = false;
  ActionContext* restored = context != nullptr ? context : mSavedContext;
  mSavedContext = nullptr;
  if (!ActionDispatcher::IsDestroyed())
    if (ActionDispatcher* dispatcher = ActionDispatcher::GetInstance())
      if (restored != nullptr) dispatcher->SetContext(restored);
  if (InputManager* input = InputManager::GetExisting()) {
    // Mode 0 is what UpdateKeyboard sets while no text is entered; without this, mode 1 from an
    // open text field could outlast the interface.
    input->SetMode(0);
    input->ResetDevices();
  }
  unsigned char off = 0;
  if (!EngineEventDispatcher::IsDestroyed())
    if (EngineEventDispatcher* events = EngineEventDispatcher::GetInstance())
      events->Notify(EngineEventDispatcher::kUserInterface, &off);
}

void UIManager::RegisterNavigationActions() {
  ActionDispatcher* dispatcher = ActionDispatcher::GetInstance();
  if (dispatcher == nullptr) return;
  const struct {
    int id;
    const char* name;
    ActionDispatcher::ActionHandler handler;
  } actions[] = {{kNextControl, "next_control", NextControl},
                 {kClickControl, "click_control", ClickControl},
                 {kPrevControl, "prev_control", PrevControl}};
  // Again after the first time: the dispatcher keeps its actions, and an input manager made
  // since then learns their names.
  for (const auto& action : actions) {
    // Both registrations test first, so calling this again adds nothing twice.
    if (dispatcher->GetActionName(action.id) == nullptr) dispatcher->Add(action.id, action.name, action.handler);
    if (InputManager* input = InputManager::GetExisting())
      if (!input->IsActionRegistered(action.name)) input->RegisterAction(action.name, action.handler);
  }
}

// --- elements ---

UIBase* UIManager::CreateElement(const char* typeName, bool quiet) {
  // The registry can also make objects that are not elements; the cast gives null for those and
  // they are deleted again. A null type name counts as an empty one.
  NamedObject* object = GetActionClassRegistry()->Create(typeName != nullptr ? typeName : "");
  UIBase* element = dynamic_cast<UIBase*>(object);
  if (element == nullptr) {
    delete object;
    if (!quiet) LogPrintf("?UIManager::CreateElement(): Could not create '%s'", typeName != nullptr ? typeName : "");
    return nullptr;
  }
  return element;
}

// Clears the remembered pointers directly, not through SetFocus or OnMouseLeave, so that no
// callback runs on an element that is about to go. With withDescendants set, pointers to anything
// inside the element are cleared as well.
void UIManager::ClearPointersTo(UIBase* element, bool withDescendants) {
  const UIContainer* container = withDescendants ? element->AsContainer() : nullptr;
  auto inside = [&](const UIBase* p) {
    return p != nullptr && (p == element || (container != nullptr && container->IsDescendant(p)));
  };
  if (inside(mHover)) mHover = nullptr;
  if (inside(mFocus)) mFocus = nullptr;
  if (inside(mLastClicked)) mLastClicked = nullptr;
  if (inside(mPreviousPage)) mPreviousPage = nullptr;
  if (inside(mCurrentPage)) mCurrentPage = nullptr;
  if (inside(mElementUnderCursor)) mElementUnderCursor = nullptr;
  if (inside(mTextElement)) {
    // The keyboard goes back to the actions: nobody would read its queue any more.
    EndTextInput(mTextElement);
  }
}

void UIManager::ForgetElement(UIBase* element) {
  // Covers this one element and not its descendants; without a manager there is nothing to forget.
  if (UIManager* manager = GetExisting(); manager != nullptr && element != nullptr)
    manager->ClearPointersTo(element, false);
}

void UIManager::DestroyElement(UIBase* element) {
  if (element == nullptr) return;
  // Done at once even when the deletion has to wait, so that input handled later in the same frame
  // no longer reaches the element.
  ClearPointersTo(element, true);
  if (mBusy == 0) {
    delete element;
    return;
  }
  // Something of the element may still be running: it leaves the tree now and goes later.
  if (UIElement* e = element->AsElement()) {
    if (UIContainer* parent = e->GetParent()) parent->RemoveChild(e);
    e->HideVisuals();
  }
  mPendingDeletes.push_back(element);
}

void UIManager::EndWork() {
  // Only the outermost bracket deletes. When HandleAction calls PostEvent the count is 2; the
  // inner end brings it to 1 and returns, the outer one reaches 0 and empties the list.
  if (--mBusy > 0) return;
  while (!mPendingDeletes.empty()) {
    UIBase* element = mPendingDeletes.back();
    // Taken off the list before its deletion, so that a destructor which posts an event, and so
    // comes back here, does not meet the same element again.
    mPendingDeletes.pop_back();
    delete element;
  }
}

void UIManager::ShowCursorByWindows() {
  if (mCursor == nullptr) return;
  // The pointer follows the windows: shown while the root has at least one child, hidden
  // otherwise.
  if (mRoot.GetChildCount() > 0)
    mCursor->Show();
  else
    mCursor->Hide();
}

void UIManager::OpenWindow(UIElement* element) {
  if (element == nullptr) return;
  ResetFocus();
  if (UIPage* page = element->AsPage()) {
    // Read before CloseAllPages, after which the page that was open could no longer be found in
    // the root.
    mPreviousPage = mRoot.FirstPage();
    mRoot.CloseAllPages();
    page->NotifyHandler(1);
    mCurrentPage = page;
  }
  // A window that is already attached is taken out first, so opening it again moves it to the
  // front and does not add it twice.
  if (UIContainer* parent = element->GetParent()) parent->RemoveChild(element);
  mRoot.AddChildFront(element);
  ShowCursorByWindows();
  // A position that no pointer on the screen has: the next UpdateMouse sees a movement and looks
  // for the focus and hover under the new window, even if the mouse stands still.
  mLastCursorX = mLastCursorY = -1;
}

// Detaches the window without deleting it, which is left to DestroyElement. The focus is reset
// even when the element is null.
void UIManager::CloseWindow(UIElement* element) {
  ResetFocus();
  if (element == nullptr) return;
  if (UIContainer* parent = element->GetParent()) {
    parent->RemoveChild(element);
    ShowCursorByWindows();
    element->HideVisuals();
    mLastCursorX = mLastCursorY = -1;
  }
}

bool UIManager::PostEvent(const UIEvent& event) {
  // The bracket keeps an element that destroys itself in its handler alive until the event has
  // finished its way through the tree.
  BeginWork();
  const bool consumed = mRoot.OnEvent(event);
  EndWork();
  return consumed;
}

// --- actions and the focus ---

bool UIManager::HandleAction(int actionId, float value) {
  if (!mStarted) return false;
  BeginWork();
  bool consumed = true;
  // The focused element is asked first. The empty branch means it took the action, and consumed is
  // already true.
  if (mFocus != nullptr && mFocus->OnAction(UIActionEvent(0, actionId, value))) {
  } else if (actionId == kNextControl) {
    // With 0 the keys own the focus: UpdateMouse stops choosing it by the pointer until the mouse
    // moves or a button changes. Otherwise the next frame would put the focus back under the
    // pointer.
    mPointerFocus = 0;
    if (value > 0.0f) SelectNextControl();
  } else if (actionId == kClickControl) {
    mPointerFocus = 0;
    if (mFocus != nullptr) {
      // A positive value presses and any other releases, so a full click takes two actions; the
      // two navigation actions act on a positive value only.
      if (value > 0.0f)
        mFocus->Press(0);
      else
        mFocus->Release(0);
    }
  } else if (actionId == kPrevControl) {
    mPointerFocus = 0;
    if (value > 0.0f) SelectPrevControl();
  } else {
    consumed = PostEvent(UIActionEvent(UIE_ACTION, actionId, value));
  }
  EndWork();
  return consumed;
}

void UIManager::SelectNextControl() {
  // With no focus, INT_MIN starts the search before the first control. If nothing follows the
  // current one, the second search wraps round: with priorities 10, 20 and 30 and the focus on 30,
  // it gives 10.
  int current = mFocus != nullptr ? mFocus->GetSelectionPriority() : INT_MIN;
  int best = INT_MAX;
  UISelectable* result = nullptr;
  mRoot.FindNextInTabOrder(current, best, result);
  if (result == nullptr) {
    current = INT_MIN;
    best = INT_MAX;
    mRoot.FindNextInTabOrder(current, best, result);
  }
  SetFocus(result);
  // A text edit reached by key gets a whole click at once. SetFocus and Press may both change the
  // focus through callbacks, so mFocus is compared again before each step.
  if (result != nullptr && result == mFocus && result->IsTextEdit()) {
    result->Press(0);
    if (mFocus == result) result->Release(0);
  }
}

void UIManager::SelectPrevControl() {
  // The mirror of SelectNextControl: it searches downwards from INT_MAX, so with priorities 10, 20
  // and 30 and the focus on 10 it wraps round to 30.
  int current = mFocus != nullptr ? mFocus->GetSelectionPriority() : INT_MAX;
  int best = INT_MIN;
  UISelectable* result = nullptr;
  mRoot.FindPrevInTabOrder(current, best, result);
  if (result == nullptr) {
    current = INT_MAX;
    best = INT_MIN;
    mRoot.FindPrevInTabOrder(current, best, result);
  }
  SetFocus(result);
  if (result != nullptr && result == mFocus && result->IsTextEdit()) {
    result->Press(0);
    if (mFocus == result) result->Release(0);
  }
}

void UIManager::SetFocus(UISelectable* selectable) {
  if (selectable == mFocus) return;
  if (mFocus != nullptr) mFocus->Unhighlight();
  // Set before Highlight, so that code called from there sees the new focus. That code may also
  // clear it, hence the second null test below.
  mFocus = selectable;
  if (mFocus == nullptr) return;
  mFocus->Highlight();
  if (mFocus != nullptr) {
    float x, y;
    // The hover goes to the control's own position, so a control chosen by key gets it as well,
    // wherever the pointer is.
    mFocus->GetScreenPosition(x, y);
    UpdateHover(x, y);
  }
}

void UIManager::ResetFocus() {
  if (mFocus != nullptr) {
    UISelectable* old = mFocus;
    // Cleared before Unhighlight, so that code called from there already finds no focus.
    mFocus = nullptr;
    old->Unhighlight();
  }
  mLastCursorX = mLastCursorY = -1;
}

void UIManager::RefreshFocus() {
  // Dropped without Unhighlight. As SetFocus ignores an unchanged focus, this null is what makes
  // the same control under the pointer be highlighted again.
  mFocus = nullptr;
  mLastCursorX = mLastCursorY = -1;
  float x, y;
  GetCursorPosition(x, y);
  UpdateFocusFromCursor(x, y);
}

void UIManager::OnSelectablePressed(UISelectable* selectable) {
  // Both pointers are copied because the first OnOtherPressed can change them. The focus is told
  // only if it is still the focus, and not a second time when it is also the text element.
  UISelectable* text = mTextElement;
  UISelectable* focus = mFocus;
  if (text != nullptr && text != selectable) text->OnOtherPressed(selectable);
  if (focus != nullptr && focus != selectable && focus != text && focus == mFocus) focus->OnOtherPressed(selectable);
}

void UIManager::BeginTextInput(UISelectable* element) {
  mTextInput = true;
  mTextElement = element;
  InputManager* input = InputManager::GetExisting();
  DeviceKeyboard* keyboard = input != nullptr ? input->GetSystemKeyboard() : nullptr;
  if (keyboard == nullptr) return;
  // Discards input queued before the entry began, so that the key which opened the field is not
  // typed into it.
  for (int i = 0; i < 20; ++i) {
    keyboard->PopChar();
    keyboard->PopEntry();
  }
  keyboard->SetMode(1);
}

void UIManager::EndTextInput(UISelectable* element) {
  // An element that does not hold the text input cannot end another's; when no element holds it,
  // the call goes through.
  if (mTextElement != nullptr && mTextElement != element) return;
  mTextInput = false;
  mTextElement = nullptr;
  InputManager* input = InputManager::GetExisting();
  if (DeviceKeyboard* keyboard = input != nullptr ? input->GetSystemKeyboard() : nullptr) keyboard->SetMode(2);
}

void UIManager::GetCursorPosition(float& x, float& y) const {
  if (mCursor == nullptr) {
    x = y = 0.0f;
    return;
  }
  int px = 0, py = 0;
  mCursor->GetPosition(px, py);
  // Each axis has its own scale: on a screen of 1920 by 1080, pixel 960, 540 becomes 512, 384.
  x = static_cast<float>(px) * 1024.0f / UIScreenWidth();
  y = static_cast<float>(py) * 768.0f / UIScreenHeight();
}

void UIManager::ResetAllBlinking() { mRoot.Reset(); }

float UIManager::GetTime() const { return mClock != nullptr ? static_cast<float>(mClock->GetTicks()) / 1000.0f : 0.0f; }

// This is the delta that FrameCallback last took with ComputeDelta, so it stays the same
// throughout a frame.
float UIManager::GetFrameTime() const { return mClock != nullptr ? mClock->GetDeltaSeconds() : 0.0f; }

// --- the mouse ---

void UIManager::UpdateFocusFromCursor(float x, float y) {
  UIElement* picked = nullptr;
  // Outside the screen nothing is picked and the focus is dropped, which is how a tool window
  // under the pointer takes it away.
  if (InsideScreen(x, y)) mRoot.Pick(x, y, mRootTransform, &picked);
  UISelectable* candidate = picked != nullptr ? picked->AsSelectable() : nullptr;
  // In tutorial mode a general button can get the focus only while it blinks or is enabled for the
  // tutorial; other selectables are not restricted.
  if (candidate != nullptr && mTutorialMode)
    if (const UIGeneralButton* button = candidate->AsGeneralButton())
      if (!button->IsBlinking() && !button->IsTutorialEnabled()) candidate = nullptr;
  // A text under the mouse records its tooltip areas as it is drawn.
  if (picked != mElementUnderCursor && picked != nullptr) picked->Invalidate();
  mElementUnderCursor = picked;
  SetFocus(candidate);
}

void UIManager::UpdateHover(float x, float y) {
  UISensitiveAreaBase* result = nullptr;
  if (InsideScreen(x, y)) mRoot.PickSensitiveArea(x, y, mRootTransform, false, result);
  if (result == mHover) {
    if (mHover != nullptr) mHover->OnMouseMove(x, y);
    return;
  }
  // The old area gets its leave before the new one gets its enter; either may be null where there
  // is no sensitive area.
  if (mHover != nullptr) mHover->OnMouseLeave();
  mHover = result;
  if (mHover != nullptr) mHover->OnMouseEnter(x, y);
}

// Applies button changes first, then works out movement, focus, drag, hover and tooltip from the
// result. Button numbers are 0 for left, 2 for middle and 1 for right.
void UIManager::UpdateMouse() {
  InputManager* input = InputManager::GetExisting();
  DeviceMouse* mouse = input != nullptr ? input->GetSystemMouse() : nullptr;
  if (mouse == nullptr) return;
  float x, y;
  GetCursorPosition(x, y);
  bool buttonChanged = false;
  // Under a tool window the pointer is nowhere for the interface, and a button pressed there stays
  // up for it; a press the interface already holds goes on to its release.
  const bool tools = ToolWindowsHoldMouse();
  if (tools) x = y = -1.0f;
  // One button's change as the interface takes it: a press focuses and may make a double click.
  auto apply = [&](int button, bool pressed) {
    bool& held = button == 0 ? mLeft : button == 2 ? mMiddle : mRight;
    // A state that is already known is dropped, so the pass over the current state after the
    // poll's changes does not count the same click twice.
    if (pressed == held) return;
    held = pressed;
    buttonChanged = true;
    // A press looks for the control under the pointer even if the keys own the focus; the right
    // button leaves the focus where it is.
    if (pressed && button != 1) UpdateFocusFromCursor(x, y);
    if (mFocus == nullptr) return;
    if (button == 0) {
      if (pressed) {
        mFocus->OnLeftButtonDown(x, y);
        // Tested again, since the button handler may have closed its window and with it the focus.
        if (mFocus != nullptr && mClock != nullptr) {
          const int ticks = mClock->GetTicks();
          // Two presses on the same control less than 300 ticks apart: at 1000 and 1250 they
          // count, at 1000 and 1300 they do not. The time is renewed with each press, so a quick
          // third press makes another double click.
          if (mClickedBefore && ticks - mLastClickTicks < 300 && mFocus == mLastClicked) mFocus->OnDoubleClick(x, y);
          mLastClickTicks = ticks;
          mClickedBefore = true;
          mLastClicked = mFocus;
        }
      } else {
        mFocus->OnLeftButtonUp(x, y);
      }
    } else if (button == 2) {
      if (pressed)
        mFocus->OnMiddleButtonDown(x, y);
      else
        mFocus->OnMiddleButtonUp(x, y);
    } else if (pressed) {
      mFocus->OnRightButtonDown(x, y);
    } else {
      mFocus->OnRightButtonUp(x, y);
    }
  };
  auto held = [&](int button) { return button == 0 ? mLeft : button == 2 ? mMiddle : mRight; };
  // The poll's changes in their order: a press and its release within one slow frame are a click.
  if (mouse->GetPollSerial() != mMousePollSeen) {
    // The serial lets each poll's list of changes be applied once, even if this runs again before
    // the next poll.
    mMousePollSeen = mouse->GetPollSerial();
    for (int i = 0; i < mouse->GetButtonChangeCount(); ++i) {
      const DeviceMouse::ButtonChange change = mouse->GetButtonChange(i);
      if (change.button != 0 && change.button != 1 && change.button != 2) continue;
      // Over a tool window a new press is turned into "up", which equals the known state and so
      // does nothing; a release passes in either case.
      apply(change.button, change.down && (held(change.button) || !tools));
    }
  }
  // Then the state itself (a release of every button when the device lets them go).
  for (int button : {0, 2, 1}) apply(button, mouse->IsButtonDown(button) && (held(button) || !tools));

  int px = 0, py = 0;
  if (mCursor != nullptr) mCursor->GetPosition(px, py);
  // Compared in the pointer's own pixels, because x and y may have been replaced by -1 above.
  const bool moved = px != mLastCursorX || py != mLastCursorY;
  mLastCursorX = px;
  mLastCursorY = py;
  // Movement or a button gives the focus back to the pointer after key navigation set this to 0.
  if (moved || buttonChanged) mPointerFocus = 1;
  // While a button is held or the control is pressed the focus stays put, so the control that took
  // the press also gets the drag and the release after the pointer has left it.
  if (mPointerFocus == 1 && !mLeft && !mMiddle && !mRight && (mFocus == nullptr || !mFocus->IsPressed()))
    UpdateFocusFromCursor(x, y);
  if (moved) {
    if (mFocus != nullptr && mFocus->IsPressed()) mFocus->OnDrag(x, y);
    UpdateHover(x, y);
  }
  UpdateTooltip(x, y);
}

// --- the keyboard ---

void UIManager::UpdateKeyboard() {
  InputManager* input = InputManager::GetExisting();
  if (input == nullptr) return;
  const bool menuOpen = ToolMenuOpen();
  if (!mTextInput) {
    if (!menuOpen) input->SetMode(0);
    return;
  }
  if (!menuOpen) input->SetMode(1);
  DeviceKeyboard* keyboard = input->GetSystemKeyboard();
  if (keyboard == nullptr) return;
  while (keyboard->QueueCount() > 0) {
    // Looked up for each entry, because a key may end the text input or move the focus while more
    // input is waiting.
    UISelectable* receiver = mTextElement != nullptr ? mTextElement : mFocus;
    if (keyboard->QueueFrontIsChar()) {
      // Only the low 16 bits are passed on, and a zero character is dropped.
      const unsigned character = keyboard->PopChar() & 0xFFFFu;
      if (character != 0 && receiver != nullptr) receiver->OnChar(character);
    } else {
      const uint32_t entry = keyboard->PopEntry();
      // The entry is already off the queue, so without a receiver it is lost and the loop still
      // comes to its end.
      if (receiver == nullptr) continue;
      // The flag is a bit added to the key code: it is masked off for a key going down and is not
      // there for a key going up.
      if ((entry & DeviceKeyboard::kKeyDownFlag) != 0)
        receiver->OnKeyDown(static_cast<int>(entry & ~DeviceKeyboard::kKeyDownFlag));
      else
        receiver->OnKeyUp(static_cast<int>(entry));
    }
  }
}

// --- the tooltip ---

void UIManager::SetTooltipStyle(const BLWString& font, const Colour& textColour, float textHeight, float charSpacing,
                                float offsetX, float offsetY, const BLWString& backgroundImage,
                                const Colour& backgroundColour, float margin, float lineSpacing) {
  mTooltipFont = font;
  mTooltipColour = textColour;
  mTooltipTextHeight = textHeight;
  mTooltipCharSpacing = charSpacing;
  mTooltipOffsetX = offsetX;
  mTooltipOffsetY = offsetY;
  UIReleaseBitmap(mTooltipBackground);
  // If this gives null, UpdateTooltip returns at once, so without a background no tooltip text is
  // shown either.
  mTooltipBackground = UIGetBitmap(backgroundImage);
  UIElement::InvalidateAll();
  if (mTooltipBackground == nullptr && !backgroundImage.IsEmpty())
    LogPrintf("?UIManager::SetTooltipStyle(): Could not create bitmap '%S'", backgroundImage.Text());
  mTooltipBackgroundColour = backgroundColour;
  // Brings 0 to 255 down to 0 to 1, so that it can be multiplied by the fade.
  mBackgroundAlpha = static_cast<float>(backgroundColour.GetAlpha()) / 255.0f;
  mTooltipMargin = margin;
  mTooltipLineSpacing = lineSpacing;
  // An empty measured text makes UpdateTooltip measure again with the new font, height and
  // spacing.
  mMeasuredText = BLWString(u"");
}

// The focused control's tooltip comes before a link region under the pointer. When there is
// neither, mTooltipText keeps the last text, so that it can still be drawn while it fades out.
void UIManager::UpdateTooltip(float x, float y) {
  if (mTooltipBackground == nullptr) return;
  TextManager* text = TextManager::GetInstance();
  StringsMetaList* strings = StringsMetaList::GetInstance();
  float target = 0.0f;
  if (cvar::ui_tooltips().GetBool() && mFocus != nullptr && !mFocus->GetTooltip().IsEmpty()) {
    mTooltipText = strings != nullptr ? strings->GetString(mFocus->GetTooltip().Text()) : mFocus->GetTooltip();
    target = 1.0f;
  } else if (text != nullptr) {
    if (const TextLinkRegion* link = text->FindLinkAt(VirtualToScreenX(x), VirtualToScreenY(y))) {
      mTooltipText = strings != nullptr ? strings->GetString(link->name) : BLWString(link->name);
      target = 1.0f;
    }
  }
  if (mTooltipText.IsEmpty()) target = 0.0f;
  // The fade is linear: a fade time of 0.5 and a frame of 0.05 seconds give steps of 0.1, ten
  // frames in all. The floor of 0.01 prevents a division by zero, and min and max stop the fade at
  // its target.
  const float step = GetFrameTime() / std::max(cvar::ui_tooltipfadetime().GetFloat(), 0.01f);
  if (mTooltipFade < target)
    mTooltipFade = std::min(target, mTooltipFade + step);
  else if (mTooltipFade > target)
    mTooltipFade = std::max(target, mTooltipFade - step);
  // A fade below 0.001 counts as gone; the negated test hides the box for NaN too.
  if (!(mTooltipFade >= 0.001f) || text == nullptr) {
    mTooltipBackground->SetVisible(false);
    return;
  }

  const float sw = UIScreenWidth(), sh = UIScreenHeight();
  const float p = VirtualToScreenX(mTooltipMargin);
  // Taking off the margin p puts the text, not the box's edge, at the offset from the pointer,
  // unless the screen's edge is in the way.
  float bx = std::max(0.0f, VirtualToScreenX(x) + mTooltipOffsetX - p);
  float by = std::max(0.0f, VirtualToScreenY(y) + mTooltipOffsetY - p);
  text->SetFont(mTooltipFont);
  Colour colour = mTooltipColour;
  colour.SetAlpha(static_cast<uint8_t>(std::floor(static_cast<float>(colour.GetAlpha()) * mTooltipFade + 0.5f)));
  text->SetColor(VColorRef(colour.GetRed(), colour.GetGreen(), colour.GetBlue(), colour.GetAlpha()));
  text->SetTextHeight(VirtualToScreenY(mTooltipTextHeight));
  text->SetCharSpacing(mTooltipCharSpacing);
  text->SetLineSpacing(mTooltipLineSpacing);
  // This runs every frame, so the text is measured only when it differs from the last one
  // measured.
  if (!UISameText(mTooltipText, mMeasuredText) || mMeasuredText.IsEmpty()) {
    mMeasuredText = mTooltipText;
    const float maxWidth = VirtualToScreenX(450.0f);
    const float w = text->GetTextWidth(mTooltipText) + 2.0f * p;
    // The limit includes both margins: with a maxWidth of 450 and p of 5, a text 460 wide gives
    // 470 and is wrapped at 440.
    if (w > maxWidth) {
      mWrapped = true;
      float height = 0.0f;
      int lines = 0;
      text->MeasureText(mTooltipText, maxWidth - 2.0f * p, height, lines);
      mTooltipWidth = maxWidth;
      mTooltipHeight = height + 2.0f * p;
    } else {
      mWrapped = false;
      mTooltipWidth = w;
      mTooltipHeight = text->GetTextHeight() + 2.0f * p;
    }
  }
  // A box reaching past the right or lower edge is moved back to it: on a width of 1024, a box 200
  // wide at 900 goes to 824.
  if (bx + mTooltipWidth >= sw) bx = sw - mTooltipWidth;
  if (by + mTooltipHeight >= sh) by = sh - mTooltipHeight;
  if (mWrapped)
    text->DrawText(mTooltipText, kTooltipTextOrder, bx + p, by + p, mTooltipWidth - 2.0f * p, 0.0f, 0.0f, sw, sh, 0.0f);
  else
    text->DrawLineAt(bx + p, by + p, kTooltipTextOrder, mTooltipText);
  const Colour& bg = mTooltipBackgroundColour;
  mTooltipBackground->SetPos(bx, by);
  mTooltipBackground->SetTargetSize(mTooltipWidth, mTooltipHeight);
  mTooltipBackground->SetColor(bg.GetRed(), bg.GetGreen(), bg.GetBlue());
  // Scaled by the same fade as the text's alpha, so box and text appear and vanish together.
  mTooltipBackground->SetTransparency(2, mBackgroundAlpha * mTooltipFade);
  mTooltipBackground->SetOrder(kTooltipBackgroundOrder);
  mTooltipBackground->SetVisible(true);
}

// --- the frame ---

void UIManager::Render() {
  if (!mStarted) return;
  BeginWork();
  // Only the static text under the mouse records tooltip areas while the interface draws.
  TextManager* text = TextManager::GetInstance();
  if (text != nullptr) text->DisableLinkRegions();
  // Input comes before the update and the drawing, so its effects show in the same frame.
  UpdateMouse();
  UpdateKeyboard();
  mRoot.Update();
  // What the elements placed stays while the screen keeps its size and no screen mask went away
  // (a bitmap's mask may have been made anew).
  const float width = UIScreenWidth(), height = UIScreenHeight();
  const uint32_t leaves = VisScreenMask_cl::GetLeaveCount();
  // A change in any of the three makes all elements place themselves again; the new values are
  // stored so that this happens once per change.
  if (width != mPlacedScreenWidth || height != mPlacedScreenHeight || leaves != mPlacedMaskLeaves) {
    UIElement::InvalidateAll();
    mPlacedScreenWidth = width;
    mPlacedScreenHeight = height;
    mPlacedMaskLeaves = leaves;
  }
  mRoot.Render(mRootTransform, kRootOrder);
  if (mCursor != nullptr) mCursor->Update();
  if (text != nullptr) text->EnableLinkRegions();
  EndWork();
}

// Unlike FrameCallback, this also puts the screen masks on the screen, but it neither takes a new
// clock delta nor updates the HUD.
void UIManager::RenderFrame() {
  Render();
  if (TextManager* text = TextManager::GetInstance()) text->UpdateScreenMasks();
  if (Vision::IsInitialized() && Vision::Video.IsModeSet()) {
    Vision::RenderScreenMasks();
    Vision::Video.UpdateScreen();
  }
}

int UIManager::FrameCallback() {
  UIManager* manager = GetExisting();
  if (manager == nullptr) return 0;
  // Taken before Render, since the tooltip's fade uses this frame's delta.
  if (manager->mClock != nullptr) manager->mClock->ComputeDelta();
  manager->Render();
  // Not tied to Initialize: Render returns early while the interface is not started, but the HUD
  // items are still updated.
  if (UIHudRegistry* hud = UIHudRegistry::GetInstance()) hud->Update();
  return 0;
}
