/*
 * Keeps one setting as narrow text, wide text, int, float and bool together. Each setter refuses
 * when CVF_LOCKED is set, then works out the forms from its argument and hands them to Commit,
 * which stores them and runs the handlers. The typed constructors use the same setters before
 * Finish attaches the handler, so listeners hear of a default as it is stored while the handler
 * does not.
 */
#include "baselib/console/configvar.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>

#include "baselib/console/configvarmanager.h"
#include "baselib/strings/textutil.h"

namespace {

// The words match in upper or lower case; other text, "true" and "2" included, counts as off.
bool IsOnText(const char* s) {
  return BLStrICmp(s, "on") == 0 || BLStrICmp(s, "enabled") == 0 || BLStrICmp(s, "yes") == 0 || std::strcmp(s, "1") == 0;
}

const char* OrEmpty(const char* s) { return s != nullptr ? s : ""; }
const char16_t* OrEmpty(const char16_t* s) { return s != nullptr ? s : u""; }

}  // namespace

BLString ConfigVar::FloatText(float value) {
  char text[64];
  std::to_chars_result r;
  const float magnitude = std::fabs(value);
  // Tiny values, infinities and NaN take the shortest form, such as "1e-05" for 0.00001f; zero is
  // kept out of this branch and becomes "0.".
  if (!std::isfinite(value) || (magnitude != 0.0f && magnitude < 1e-4f)) {
    r = std::to_chars(text, text + sizeof text - 1, value);
    *r.ptr = 0;
    return BLString(text);
  }
  // Two bytes stay free for the added point and the terminating zero: 20.0f gives "20", then
  // "20.", while 0.25f stays "0.25".
  r = std::to_chars(text, text + sizeof text - 2, value, std::chars_format::fixed);
  *r.ptr = 0;
  if (std::strchr(text, '.') == nullptr) std::strcat(text, ".");
  return BLString(text);
}

ConfigVar::ConfigVar(const char* name, unsigned flags) : mFlags(flags), mName(name), mText(""), mWText(u"") {}

// Runs after the constructor's setter, so mType is still empty during that call and IsBoolType is
// false there.
void ConfigVar::Finish(ChangeHandler handler, const char* type) {
  ConfigVarManager::GetInstance()->Register(this);
  mHandler = handler;
  mType = type;
}

ConfigVar::ConfigVar(const char* name, float value, unsigned flags, ChangeHandler handler)
    : ConfigVar(name, flags) {
  SetFloat(value);
  Finish(handler, "f");
}

ConfigVar::ConfigVar(const char* name, int value, unsigned flags, ChangeHandler handler)
    : ConfigVar(name, flags) {
  SetInt(value);
  Finish(handler, "i");
}

ConfigVar::ConfigVar(const char* name, bool value, unsigned flags, ChangeHandler handler)
    : ConfigVar(name, flags) {
  SetBool(value);
  Finish(handler, "b");
}

ConfigVar::ConfigVar(const char* name, const char* value, unsigned flags, ChangeHandler handler)
    : ConfigVar(name, flags) {
  SetString(value);
  Finish(handler, "s");
}

ConfigVar::ConfigVar(const char* name, const char16_t* value, unsigned flags, ChangeHandler handler)
    : ConfigVar(name, flags) {
  SetWString(value);
  Finish(handler, "s");
}

ConfigVar::~ConfigVar() {
  // A variable can outlive the manager, for instance at program exit, so the manager is asked for
  // only while it exists.
  if (!ConfigVarManager::IsDestroyed()) ConfigVarManager::GetInstance()->Unregister(this);
}

// One value in the forms a setter works out; Commit derives the bool from i.
struct ConfigVar::Forms {
  BLString text;
  BLWString wide;
  int i;
  float f;
};

bool ConfigVar::Commit(const BLString& proposed, const Forms& forms) {
  // The handler sees the proposed text while the variable still holds the old value; false leaves
  // every form unchanged and no listener is told.
  if (mHandler != nullptr && !mHandler(*this, kBefore, proposed)) return false;
  mText = forms.text;
  mWText = forms.wide;
  mInt = forms.i;
  mFloat = forms.f;
  // The bool follows the truncated int, so 0.5f gives int 0 and false.
  mBool = forms.i != 0;
  // All forms are stored by now, so handlers and listeners can read whichever they need; the
  // handler's result no longer matters.
  if (mHandler != nullptr) mHandler(*this, kAfter, mText);
  if (mWideHandler != nullptr) mWideHandler(*this, kAfter, mWText);
  ConfigVarManager::GetInstance()->NotifyListeners(*this);
  return true;
}

bool ConfigVar::SetInt(int value) {
  if (mFlags & CVF_LOCKED) return false;
  const BLString text = BLString::Printf("%d", value);
  return Commit(text, Forms{text, text.ToWide(), value, static_cast<float>(value)});
}

bool ConfigVar::SetFloat(float value) {
  if (mFlags & CVF_LOCKED) return false;
  const BLString text = FloatText(value);
  // Truncated toward zero; beyond the int range it stops at the range's ends.
  int i = 0;
  // NaN compares false with both limits and would reach the cast, which is undefined for it.
  // 2147483648.0f is the first float above INT_MAX.
  if (std::isnan(value))
    i = 0;
  else if (value >= 2147483648.0f)
    i = INT_MAX;
  else if (value < -2147483648.0f)
    i = INT_MIN;
  else
    i = static_cast<int>(value);
  return Commit(text, Forms{text, text.ToWide(), i, value});
}

bool ConfigVar::SetBool(bool value) {
  if (mFlags & CVF_LOCKED) return false;
  const BLString text = value ? "1" : "0";
  return Commit(text, Forms{text, text.ToWide(), value ? 1 : 0, value ? 1.0f : 0.0f});
}

bool ConfigVar::SetString(const char* value) {
  if (mFlags & CVF_LOCKED) return false;
  value = OrEmpty(value);
  // A bool variable keeps "1" or "0" as its text; the wide text keeps the value given.
  const BLString text = IsBoolType() ? (IsOnText(value) ? "1" : "0") : value;
  // For a bool, "Yes" gives the text "1", the wide text "Yes", int 1 and float 1.
  return Commit(text, Forms{text, BLWString(value), BLLeadingInt(text), BLLeadingFloat(text)});
}

bool ConfigVar::SetWString(const char16_t* value) {
  if (mFlags & CVF_LOCKED) return false;
  value = OrEmpty(value);
  // A bool variable keeps "1" or "0" as its wide text; the text keeps the value given.
  const BLString text(value);
  const BLWString wide = IsBoolType() ? BLWString(IsOnText(text) ? u"1" : u"0") : BLWString(value);
  // A bool takes its numbers from the "1" or "0" just chosen, because a word such as "yes" has no
  // leading number.
  const BLString numbers = IsBoolType() ? wide.ToNarrow() : text;
  return Commit(text, Forms{text, wide, BLLeadingInt(numbers), BLLeadingFloat(numbers)});
}
