/*
 * Reads an element from its XML tag and supplies the default behaviour that derived elements
 * override. LoadElement runs Validate, Initialize and OnLoad in that order; Validate takes the id,
 * makes a fresh load context and calls Load, which handles attributes before sub-elements. A
 * sub-tag is pushed on the context and read by the same Load, so ProcessAttribute must look at the
 * depth to know which tag an attribute belongs to. A false result from any step stops the load at
 * once.
 */
#include "ui/uibase.h"

#include <climits>
#include <cmath>

#include "baselib/console/console.h"
#include "baselib/strings/textutil.h"
#include "baselib/xml/xmldocument.h"
#include "baselib/xml/xmlelement.h"
#include "ui/uidefine.h"
#include "ui/uiloadcontext.h"

bool UIIsName(const char16_t* text, const char* name) {
  // A null text or name matches nothing, not even another null.
  if (text == nullptr || name == nullptr) return false;
  for (;; ++text, ++name) {
    const int a = BLToLower(*text), b = BLToLower(static_cast<unsigned char>(*name));
    if (a != b) return false;
    // Both texts end here together; if only one had ended, the comparison above would have failed.
    if (a == 0) return true;
  }
}

bool UISameText(const BLWString& a, const BLWString& b) {
  const int length = a.Length();
  if (length != b.Length()) return false;
  for (int i = 0; i < length; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

bool UIBase::OnAction(const UIActionEvent&) { return false; }

bool UIBase::OnEvent(const UIEvent&) { return false; }

void UIBase::LogContext(const UILoadContext& context, int end) {
  LogPrintf("Context:");
  for (int i = 0; i < end; ++i) LogPrintf("   '%S'", context.GetTag(i));
  LogPrintf("--------");
}

bool UIBase::ProcessAttribute(UILoadContext& context, const char16_t* name, const char16_t* value) {
  // At depth 0 the id is only accepted here, since Validate stores it before the attributes are
  // walked. In a sub-tag it is an unknown attribute unless a derived class takes it.
  if (context.GetDepth() == 0 && UIIsName(name, "id")) return true;
  if (UIIsName(name, "call")) return ApplyDefines(context, value);
  LogPrintf("?Unknown attribute '%S' in %s '%s'", name, GetTypeName(), mId.Text());
  if (context.GetDepth() >= 1) LogContext(context, context.GetDepth());
  return false;
}

// Splits the names at semicolons and feeds each define's attributes through the virtual
// ProcessAttribute, so a define may itself contain "call". Attributes apply in list order, so
// where two defines set the same value, the later one is processed last. Empty names are skipped:
// "a;;b" applies a, then b.
bool UIBase::ApplyDefines(UILoadContext& context, const char16_t* names) {
  const BLWString list(names != nullptr ? names : u"");
  int start = 0;
  const int length = list.Length();
  while (start <= length) {
    int end = start;
    while (end < length && list[end] != u';') ++end;
    if (end > start) {
      const BLString name(list.Mid(start, end - start).Text());
      UIDefine* define = FindDefine(name, true);
      if (define == nullptr) {
        LogPrintf("?Unknown define '%s' called in %s '%s'", name.Text(), GetTypeName(), mId.Text());
        return false;
      }
      // Each successful BeginUse needs its EndUse; that is why failures in the loop below break
      // instead of returning.
      if (!define->BeginUse()) return false;
      context.EnterDefine(name);
      bool applied = true;
      for (int i = 0; i < define->GetAttributeCount(); ++i) {
        if (!context.CountDefineApplication()) {
          if (context.JustPassedTheMaximum())
            LogPrintf(
                "?%s '%s' of layout '%s': the define '%s' applies more than %d attributes; the element is not "
                "loaded",
                GetTypeName(), mId.Text(), context.GetLayout().Text(), context.GetCalledDefine().Text(),
                UILoadContext::kMaxDefineApplications);
          applied = false;
          break;
        }
        BLWString attribute, value;
        define->GetAttribute(i, attribute, value);
        if (!ProcessAttribute(context, attribute.Text(), value.Text())) {
          applied = false;
          break;
        }
      }
      context.LeaveDefine();
      define->EndUse();
      if (!applied) return false;
    }
    start = end + 1;
  }
  return true;
}

bool UIBase::ProcessAttributes(UILoadContext& context, const XmlElement& element) {
  for (const XmlAttribute* a = element.FirstAttribute(); a != nullptr; a = a->Next())
    if (!ProcessAttribute(context, a->Name(), a->Value())) return false;
  return true;
}

bool UIBase::AcceptSubNode(UILoadContext& context) {
  LogPrintf("?Invalid node '%S' in %s '%s'", context.GetInnermost(), GetTypeName(), mId.Text());
  // The line above already names the innermost tag, so the context lists just the tags around it
  // and is left out when there are none.
  if (context.GetDepth() > 1) LogContext(context, context.GetDepth() - 1);
  return false;
}

bool UIBase::ProcessSubElement(UILoadContext& context, const XmlElement& element) {
  context.Push(element.Value());
  // A failure leaves the tag on the context; this is the end of the load, as the callers here pass
  // the false upwards without reading further tags.
  if (!AcceptSubNode(context) || !Load(context, element)) return false;
  context.Pop();
  return true;
}

bool UIBase::ProcessSubElements(UILoadContext& context, const XmlElement& element) {
  for (const XmlElement* child = element.FirstChildElement(); child != nullptr; child = child->NextSiblingElement())
    if (!ProcessSubElement(context, *child)) return false;
  return true;
}

bool UIBase::Load(UILoadContext& context, const XmlElement& element) {
  return ProcessAttributes(context, element) && ProcessSubElements(context, element);
}

// Style sheets skip the id step altogether. For other elements a missing id fails the load unless
// LoadPart made it optional, in which case the id becomes empty.
bool UIBase::Validate(const XmlElement& element) {
  if (!IsStyleSheet()) {
    const char16_t* id = element.Attribute("id");
    if (id == nullptr && !mIdOptional) {
      LogPrintf("%s: missing id", GetTypeName());
      return false;
    }
    mId = BLString(id != nullptr ? id : u"");
  }
  UILoadContext context;
  if (const XmlDocument* document = element.GetDocument()) context.SetLayout(BLString(document->Value()));
  return Load(context, element);
}

bool UIBase::LoadElement(const XmlElement& element) { return Validate(element) && Initialize() && OnLoad(); }

bool UIBase::LoadPart(const XmlElement& element) {
  // The flag belongs to this object alone and is reset on success and failure alike, so elements
  // created during the load still need their own ids.
  mIdOptional = true;
  const bool loaded = LoadElement(element);
  mIdOptional = false;
  return loaded;
}

void UIBase::Clear() { mId = ""; }

UIBase* UIBase::FindElementById(const BLString& id) { return mId == id ? this : nullptr; }

UIDefine* UIBase::FindDefine(const BLString&, bool) { return nullptr; }

bool UIBase::ParseBool(const char16_t* text) {
  static const char* const kTrue[] = {"true", "yes", "on", "1"};
  static const char* const kFalse[] = {"false", "no", "off", "0"};
  for (const char* word : kTrue)
    if (UIIsName(text, word)) return true;
  for (const char* word : kFalse)
    if (UIIsName(text, word)) return false;
  LogPrintf("!Invalid boolean value '%S'", text != nullptr ? text : u"");
  return false;
}

bool UIBase::ReadFloat(const char16_t* name, const char16_t* value, float& out) const {
  const float v = BLLeadingFloat(BLString(value != nullptr ? value : u"").Text());
  // Infinity and NaN are refused before out is written, so the caller's value survives a failed
  // read.
  if (!std::isfinite(v)) {
    LogPrintf("?%s '%s': Invalid number '%S' in attribute '%S'", GetTypeName(), mId.Text(), value, name);
    return false;
  }
  out = v;
  return true;
}

bool UIBase::ReadInt(const char16_t* name, const char16_t* value, int& out) const {
  return ReadIntInRange(name, value, INT_MIN, INT_MAX, out);
}

bool UIBase::ReadIntInRange(const char16_t* name, const char16_t* value, int low, int high, int& out) const {
  const BLString text(value != nullptr ? value : u"");
  // Read wide enough to tell a number beyond the int range from the range's ends.
  const double wide = BLLeadingDouble(text.Text());
  const int v = BLLeadingInt(text.Text());
  // The double catches numbers too large for int, whatever the integer read made of them. Its
  // margin of 1 leaves fractions at the ends to the integer test: with high 10, a pair of 10.5 and
  // 10 passes, while 11 passes the double test but fails v > high.
  if (!std::isfinite(wide) || wide < static_cast<double>(low) - 1.0 || wide > static_cast<double>(high) + 1.0 ||
      v < low || v > high) {
    LogPrintf("?%s '%s': Invalid number '%S' in attribute '%S'", GetTypeName(), mId.Text(), value, name);
    return false;
  }
  out = v;
  return true;
}
