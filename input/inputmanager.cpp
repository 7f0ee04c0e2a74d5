/*
 * Routes input from device polls and window messages to handler functions. Bind resolves a control
 * name and a registered action, stores an InputBinding under the control and context, and puts the
 * handler into the control's own context map. DispatchControl reads that second map and goes back
 * to mBindings just for the inversion flag, so Bind, UnBind and ClearBindings change both
 * together. The window hooks are static and carry no object, so they reach the manager through
 * gHooked. Actions must be registered and devices filed before Bind can find them.
 */
#include "input/inputmanager.h"

#include "baselib/console/console.h"
#include "baselib/core/blerror.h"
#include "baselib/core/blscreen.h"
#include "baselib/threads/exceptionfilter.h"
#include "baselib/threads/updatechain.h"
#include "engine/input/visinput.h"
#include "input/devicekeyboard.h"
#include "input/devicemouse.h"

namespace {

// The manager whose hooks are installed.
InputManager* gHooked = nullptr;

}  // namespace

// sExisting follows the newest manager, while the hooks stay with the one that took them first: a
// second instance returns at the gHooked test and installs nothing. Each subsystem is looked up
// and skipped when absent, and the constructor is the one place that installs hooks, so a screen
// created afterwards sends nothing here.
InputManager::InputManager() {
  sExisting = this;
  if (gHooked != nullptr) return;
  gHooked = this;
  if (BLScreen* screen = BLScreen::GetExisting()) {
    screen->SetCharHandler(OnChar);
    screen->SetKeyHandler(OnKey);
    screen->SetActivateHandler(OnActivate);
    screen->SetMouseButtonHandler(OnMouseButton);
    screen->SetWheelHandler(OnWheel);
  }
  if (ExceptionFilter* filter = ExceptionFilter::GetInstance()) filter->AddCallback(OnCrash);
  if (UpdateChain* chain = UpdateChain::GetExisting()) chain->Add(OnPoll);
}

// The hooks come off before anything is freed, so that callbacks do not meet a half-dismantled
// manager. Bindings go before devices, because ClearBindings still calls into the controls and
// deleting the devices deletes those. An instance that does not own the hooks skips the first
// block.
InputManager::~InputManager() {
  if (gHooked == this) {
    if (BLScreen* screen = BLScreen::GetExisting()) {
      screen->SetCharHandler(nullptr);
      screen->SetKeyHandler(nullptr);
      screen->SetActivateHandler(nullptr);
      screen->SetMouseButtonHandler(nullptr);
      screen->SetWheelHandler(nullptr);
    }
    if (UpdateChain* chain = UpdateChain::GetExisting()) chain->Remove(OnPoll);
    // The filter may already be gone when the program shuts down, so its destroyed state is tested
    // before GetInstance is called.
    if (!ExceptionFilter::IsDestroyed())
      if (ExceptionFilter* filter = ExceptionFilter::GetInstance()) filter->RemoveCallback(OnCrash);
    gHooked = nullptr;
  }
  ClearBindings();
  DeleteDevices();
  if (sExisting == this) sExisting = nullptr;
}

// The system pointers are nulled first, so OnChar and OnKey find no keyboard from then on. Both
// containers end up empty, which lets the destructor run this again after OnCrash without deleting
// a device twice.
void InputManager::DeleteDevices() {
  mSystemKeyboard = nullptr;
  mSystemMouse = nullptr;
  for (auto* n = mDevices.First(); n != nullptr; n = mDevices.Next(n)) delete n->value;
  mDevices.Clear();
  mControls.Clear();
}

// -------------------------------------------------------------------- window hooks

void InputManager::OnChar(unsigned character) {
  if (gHooked == nullptr) return;
  DeviceKeyboard* keyboard = gHooked->mSystemKeyboard;
  // Window characters are forwarded only while the keyboard is in a mode other than 0; OnKey
  // applies the same test.
  if (keyboard != nullptr && keyboard->GetMode() != 0) keyboard->PushChar(character);
}

void InputManager::OnKey(int virtualKey, int pressed) {
  if (gHooked == nullptr) return;
  DeviceKeyboard* keyboard = gHooked->mSystemKeyboard;
  if (keyboard != nullptr && keyboard->GetMode() != 0) keyboard->PushKey(virtualKey, pressed != 0);
}

void InputManager::OnActivate(int active) {
  if (gHooked == nullptr) return;
  if (active != 0)
    gHooked->AcquireDevices();
  else
    gHooked->UnacquireDevices();
}

void InputManager::OnMouseButton(int, int) {}

void InputManager::OnWheel(int) {}

// Frees bindings and devices in the destructor's order but leaves the hooks installed. Later hook
// calls are harmless to the freed objects, since they meet a null system keyboard and an empty
// device map.
void InputManager::OnCrash() {
  if (gHooked == nullptr) return;
  gHooked->ClearBindings();
  gHooked->DeleteDevices();
}

int InputManager::OnPoll() {
  if (gHooked != nullptr) gHooked->PollDevices();
  return 0;
}

// -------------------------------------------------------------------- actions

void InputManager::RegisterAction(const char* name, ActionHandler handler) {
  if (name == nullptr) return;
  // Writing through the returned node gives the name this handler even if Insert hands back an
  // existing node. Controls bound earlier keep the handler they received in Bind.
  if (auto* node = mActions.Insert(BLString(name), handler)) node->value = handler;
}

ActionHandler InputManager::GetActionId(const char* name) const {
  if (name == nullptr) return nullptr;
  auto* node = mActions.Find(BLString(name));
  return node != nullptr ? node->value : nullptr;
}

bool InputManager::IsActionRegistered(const char* name) const {
  return name != nullptr && mActions.Find(BLString(name)) != nullptr;
}

// -------------------------------------------------------------------- bindings

void InputManager::SplitSpec(const char* spec, BLString& context, BLString& action) {
  const BLString text(spec != nullptr ? spec : "");
  // For "Menu.Open" the point is at 4, so the context is the first 4 characters, "Menu", and the
  // action is the 9 - 4 - 1 = 4 characters from index 5, "Open". Without a point the whole text is
  // the action and the context is empty; a null spec gives two empty strings.
  const int point = text.Find('.');
  if (point < 0) {
    context = "";
    action = text;
  } else {
    context = text.Left(point);
    action = text.Mid(point + 1, text.Length() - point - 1);
  }
}

// Walks the whole control list and compares full serial names, device part included, so the cost
// grows with the number of controls. It suits binding and setup rather than per-event work.
InputControl* InputManager::FindControl(const char* serialName) const {
  if (serialName == nullptr) return nullptr;
  const BLString name(serialName);
  for (auto* n = mControls.GetHead(); n != nullptr; n = n->next)
    if (n->value->GetSerialName() == name) return n->value;
  return nullptr;
}

// Both names are resolved before anything is allocated, so an unknown control or action leaves the
// maps untouched.
bool InputManager::Bind(const char* controlName, const char* actionSpec) {
  InputControl* control = FindControl(controlName);
  if (control == nullptr) {
    LogPrintf("?InputManager::Bind(): unknown control \"%s\"\n", controlName != nullptr ? controlName : "");
    return false;
  }
  BLString context, action;
  SplitSpec(actionSpec, context, action);
  auto* registered = mActions.Find(action);
  if (registered == nullptr) {
    LogPrintf("?InputManager::Bind(): unknown action \"%s\"\n", action.Text());
    return false;
  }
  auto* entry = mBindings.Find(control);
  if (entry == nullptr) {
    ContextMap* contexts = new (std::nothrow) ContextMap();
    if (contexts == nullptr || (entry = mBindings.Insert(control, contexts)) == nullptr) {
      // Reached when either the allocation or the insertion failed; deleting a null pointer does
      // nothing, so one path serves both.
      delete contexts;
      BLError("Out of memory", 1, "inputmgr", 541);
      return false;
    }
  }
  // A new binding inherits the inversion of bindings that already carry the same action, on
  // whatever control and in whatever context. If "Look" is inverted on one control, binding it to
  // a second starts inverted too. When existing bindings disagree, the last one walked decides.
  bool inverted = false;
  for (auto* c = mBindings.First(); c != nullptr; c = mBindings.Next(c))
    for (auto* b = c->value->First(); b != nullptr; b = c->value->Next(b))
      if (b->value->action == action) inverted = b->value->inverted;
  ContextMap* contexts = entry->value;
  // One control holds at most one action per context, and the first one stays: binding another
  // action to an occupied context changes nothing and still returns true. UnBind the old action
  // first to replace it.
  if (contexts->Find(context) == nullptr) {
    InputBinding* binding = new (std::nothrow) InputBinding{action, inverted};
    if (binding == nullptr || contexts->Insert(context, binding) == nullptr) {
      delete binding;
      BLError("Out of memory", 1, "inputmgr", 0);
      return false;
    }
  }
  if (control->GetContextHandlers().Find(context) == nullptr)
    control->GetContextHandlers().Insert(context, registered->value);
  return true;
}

// Removes the action from every control that has it in exactly this context; other contexts keep
// theirs. An action that is registered but not bound there still gives true, as only an
// unregistered name counts as failure.
bool InputManager::UnBind(const char* actionSpec) {
  BLString context, action;
  SplitSpec(actionSpec, context, action);
  if (mActions.Find(action) == nullptr) {
    LogPrintf("?InputManager::UnBind(): unknown action \"%s\"\n", action.Text());
    return false;
  }
  // The map stays locked for the whole walk because the loop removes the very node it is standing
  // on.
  mBindings.Lock(true);
  for (auto* c = mBindings.First(); c != nullptr; c = mBindings.Next(c)) {
    ContextMap* contexts = c->value;
    auto* b = contexts->Find(context);
    if (b == nullptr || b->value->action != action) continue;
    c->key->GetContextHandlers().Remove(context);
    delete b->value;
    contexts->RemoveAt(b);
    // A control without bindings keeps no empty context map, so an entry in mBindings normally
    // means that something is bound.
    if (contexts->GetCount() == 0) {
      delete contexts;
      mBindings.RemoveAt(c);
    }
  }
  mBindings.Lock(false);
  return true;
}

// The bindings and context maps are owned here through raw pointers, so they are deleted before
// Clear drops the nodes. The controls' handler maps must be emptied as well, or DispatchControl
// would go on calling the old actions. Hard handlers survive; ResetHardBindings clears those.
void InputManager::ClearBindings() {
  for (auto* c = mBindings.First(); c != nullptr; c = mBindings.Next(c)) {
    for (auto* b = c->value->First(); b != nullptr; b = c->value->Next(b)) delete b->value;
    delete c->value;
  }
  mBindings.Clear();
  for (auto* n = mControls.GetHead(); n != nullptr; n = n->next) n->value->GetContextHandlers().Clear();
}

bool InputManager::HardBind(const char* controlName, ActionHandler handler) {
  InputControl* control = FindControl(controlName);
  if (control == nullptr) {
    LogPrintf("?InputManager::HardBind(): unknown control \"%s\"\n", controlName != nullptr ? controlName : "");
    return false;
  }
  control->SetHardHandler(handler);
  return true;
}

void InputManager::HardUnbind(const char* controlName) {
  InputControl* control = FindControl(controlName);
  if (control == nullptr) {
    LogPrintf("?InputManager::HardUnbind(): unknown control \"%s\"\n", controlName != nullptr ? controlName : "");
    return;
  }
  control->SetHardHandler(nullptr);
}

void InputManager::ResetHardBindings() {
  for (auto* n = mControls.GetHead(); n != nullptr; n = n->next) n->value->SetHardHandler(nullptr);
}

// Looks in exactly the given context, with null meaning the empty one, and does not fall back as
// DispatchControl does. The binding stays owned by the manager and dies with UnBind, ClearBindings
// or RemoveControl, so callers should not hold on to it.
InputBinding* InputManager::GetBinding(InputControl* control, const char* context) const {
  if (control == nullptr) return nullptr;
  auto* c = mBindings.Find(control);
  if (c == nullptr) return nullptr;
  auto* b = c->value->Find(BLString(context != nullptr ? context : ""));
  return b != nullptr ? b->value : nullptr;
}

void InputManager::SetInverted(InputControl* control, const char* context, bool on) {
  if (InputBinding* binding = GetBinding(control, context)) binding->inverted = on;
}

void InputManager::ToggleInverted(InputControl* control, const char* context) {
  if (InputBinding* binding = GetBinding(control, context)) binding->inverted = !binding->inverted;
}

bool InputManager::IsInverted(InputControl* control, const char* context) const {
  const InputBinding* binding = GetBinding(control, context);
  return binding != nullptr && binding->inverted;
}

void InputManager::SetActionInverted(const char* context, const char* actionName, bool on) {
  const BLString name(context != nullptr ? context : "");
  const BLString action(actionName != nullptr ? actionName : "");
  for (auto* c = mBindings.First(); c != nullptr; c = mBindings.Next(c)) {
    auto* b = c->value->Find(name);
    if (b != nullptr && b->value->action == action) b->value->inverted = on;
  }
}

// Compares with the stored action name, which has its context already split off, so pass "Open"
// and not "Menu.Open". A match in whichever context is enough.
bool InputManager::IsActionBound(const char* actionName) const {
  const BLString action(actionName != nullptr ? actionName : "");
  for (auto* c = mBindings.First(); c != nullptr; c = mBindings.Next(c))
    for (auto* b = c->value->First(); b != nullptr; b = c->value->Next(b))
      if (b->value->action == action) return true;
  return false;
}

// When several controls carry the action in this context, the first one met in the map walk is
// returned.
InputControl* InputManager::FindControlForAction(const char* actionSpec) const {
  BLString context, action;
  SplitSpec(actionSpec, context, action);
  for (auto* c = mBindings.First(); c != nullptr; c = mBindings.Next(c)) {
    auto* b = c->value->Find(context);
    if (b != nullptr && b->value->action == action) return c->key;
  }
  return nullptr;
}

void InputManager::CollectContextBindings(const char* context, ContextBindings& out) const {
  const BLString name(context != nullptr ? context : "");
  for (auto* c = mBindings.First(); c != nullptr; c = mBindings.Next(c)) {
    auto* b = c->value->Find(name);
    if (b == nullptr) continue;
    // Several controls can share an action, so their names gather in one list under it. The output
    // map is not cleared first; entries the caller already had remain.
    auto* entry = out.Insert(b->value->action, list<BLString>());
    if (entry != nullptr) entry->value.Append(c->key->GetSerialName());
  }
}

void InputManager::ListBindings() const {
  ConPrintf("!Actions bound:\n");
  // Walking the control list instead of mBindings prints the bindings in the order the controls
  // were registered.
  for (auto* n = mControls.GetHead(); n != nullptr; n = n->next) {
    auto* c = mBindings.Find(n->value);
    if (c == nullptr) continue;
    for (auto* b = c->value->First(); b != nullptr; b = c->value->Next(b)) {
      if (b->key.IsEmpty())
        ConPrintf("%s: %s", b->value->action.Text(), c->key->GetSerialName().Text());
      else
        ConPrintf("%s.%s: %s", b->key.Text(), b->value->action.Text(), c->key->GetSerialName().Text());
    }
  }
  ConPrintf("--------");
  ConPrintf("!Actions unbound:\n");
  for (auto* a = mActions.First(); a != nullptr; a = mActions.Next(a))
    if (!IsActionBound(a->key.Text())) ConPrintf("%s", a->key.Text());
  ConPrintf("--------");
}

// -------------------------------------------------------------------- devices

int InputManager::GetDeviceCounter(InputDeviceType type) const {
  // These counts only grow: UnregisterDevice does not lower them. A device reads its number before
  // RegisterDevice raises the count, so the first keyboard is 0 and the next is 1.
  switch (type) {
    case IDT_KEYBOARD: return mKeyboards;
    case IDT_MOUSE: return mMice;
    case IDT_GAMECONTROLLER: return mControllers;
    case IDT_GENERIC: return mGeneric;
    default: return mUnknown;
  }
}

void InputManager::RegisterDevice(InputDevice* device) {
  if (device == nullptr) return;
  const char* suffix = "";
  // The first mouse registered becomes the system mouse, whereas a keyboard must also be the
  // engine's device 0. The casts rest on GetType alone, so a device reporting one of these types
  // has to be of the matching class.
  if (device->GetType() == IDT_MOUSE && mSystemMouse == nullptr) {
    mSystemMouse = static_cast<DeviceMouse*>(device);
    suffix = " (system mouse)";
  } else if (device->IsSystemKeyboard() && mSystemKeyboard == nullptr) {
    mSystemKeyboard = static_cast<DeviceKeyboard*>(device);
    suffix = " (system keyboard)";
  }
  switch (device->GetType()) {
    case IDT_KEYBOARD: ++mKeyboards; break;
    case IDT_MOUSE: ++mMice; break;
    case IDT_GAMECONTROLLER: ++mControllers; break;
    case IDT_GENERIC: ++mGeneric; break;
    default: ++mUnknown; break;
  }
  device->SetId(mNextDeviceId);
  mDevices.Insert(mNextDeviceId, device);
  for (auto* n = device->GetControls().First(); n != nullptr; n = device->GetControls().Next(n)) AddControl(n->value);
  // Brings a device registered late to the mode the others already have. Mode 0 is what a device
  // starts in, so it needs no call.
  if (mMode != 0) device->SetMode(mMode);
  DebugLogPrintf("Device %i (\"%s\") registered%s", mNextDeviceId, device->GetName().Text(), suffix);
  ++mNextDeviceId;
}

// Clears the system pointers too, since the window hooks would otherwise use a device the caller
// may delete next. The device's controls stay in mControls until RemoveControl is called for them.
void InputManager::UnregisterDevice(InputDevice* device) {
  if (device == nullptr) return;
  mDevices.Remove(device->GetId());
  if (mSystemKeyboard == device) mSystemKeyboard = nullptr;
  if (mSystemMouse == device) mSystemMouse = nullptr;
}

InputDevice* InputManager::GetDevice(int id) const {
  auto* n = mDevices.Find(id);
  return n != nullptr ? n->value : nullptr;
}

void InputManager::AddControl(InputControl* control) {
  if (control != nullptr) mControls.Append(control);
}

// The bindings are keyed by the control's address, so they must go before the control does;
// otherwise a later walk would call through a dead pointer.
void InputManager::RemoveControl(InputControl* control) {
  if (control == nullptr) return;
  if (auto* c = mBindings.Find(control)) {
    for (auto* b = c->value->First(); b != nullptr; b = c->value->Next(b)) delete b->value;
    delete c->value;
    mBindings.RemoveAt(c);
  }
  mControls.Remove(control);
}

void InputManager::ListDevices() const {
  ConPrintf("Input devices:\n");
  for (auto* n = mDevices.First(); n != nullptr; n = mDevices.Next(n))
    ConPrintf("%i: %s (%i controls)\n", n->key, n->value->GetName().Text(), n->value->GetControlCount());
}

void InputManager::PollDevices() {
  for (auto* n = mDevices.First(); n != nullptr; n = mDevices.Next(n)) n->value->Poll();
}

void InputManager::AcquireDevices() {
  // Records what was requested, not the outcome: the result of each device's Acquire is ignored.
  mAcquired = true;
  for (auto* n = mDevices.First(); n != nullptr; n = mDevices.Next(n)) n->value->Acquire();
}

void InputManager::UnacquireDevices() {
  mAcquired = false;
  for (auto* n = mDevices.First(); n != nullptr; n = mDevices.Next(n)) n->value->Unacquire();
}

void InputManager::ResetDevices() {
  for (auto* n = mDevices.First(); n != nullptr; n = mDevices.Next(n)) n->value->ReleaseAll();
}

void InputManager::SetMode(int mode) {
  if (mode == mMode) return;
  mMode = mode;
  for (auto* n = mDevices.First(); n != nullptr; n = mDevices.Next(n)) n->value->SetMode(mode);
}

void InputManager::DispatchControl(InputControl* control, float value) {
  if (control == nullptr) return;
  auto& handlers = control->GetContextHandlers();
  auto* entry = handlers.Find(mCurrentContext);
  if (entry == nullptr) entry = handlers.Find(BLString(""));
  if (entry == nullptr || entry->value == nullptr) return;
  // Subtracting from 0.0f turns 1 into -1 but keeps a released control at plain 0, where negation
  // would give -0.
  if (IsInverted(control, mCurrentContext.Text())) value = 0.0f - value;
  entry->value(value);
}

bool InputManager::IsKeyDown(int virtualKey) const { return VisInput_cl::IsKeyDown(virtualKey); }

void InputManager::SetKeyDown(int virtualKey, bool down) { VisInput_cl::SetKeyDown(virtualKey, down); }
