/*
 * Fetches texts by id and fills in arguments by plain copying, so no text reaches a printf-style
 * call. FormatId joins the two steps and uses the found flag to choose between formatting and
 * listing the arguments.
 */
#include "Game/localtext.h"

#include <string>

#include "app/stringsmetalist.h"

namespace localtext {

BLWString Lookup(const char* id, bool* found) {
  StringsMetaList* strings = StringsMetaList::IsDestroyed() ? nullptr : StringsMetaList::GetInstance();
  const BLWString key = BLString(id).ToWide();
  BLWString text = strings != nullptr ? strings->GetString(id) : BLWString();
  // The tables answer a missing id with the id itself.
  const bool known = !text.IsEmpty() && !(text == key);
  if (found != nullptr) *found = known;
  return known ? text : key;
}

// Inserted arguments are not scanned again, so a "%" inside one stays literal. "%%" becomes "%":
// "%d%% of %s" with the single argument "50" gives "50% of %s", the last conversion staying for
// want of an argument.
BLWString Format(const BLWString& text, std::initializer_list<BLWString> args) {
  std::u16string out;
  const char16_t* p = text.Text();
  auto next = args.begin();
  while (*p != 0) {
    if (p[0] == u'%' && next != args.end() && (p[1] == u's' || p[1] == u'S' || p[1] == u'd' || p[1] == u'i')) {
      out += next->Text();
      ++next;
      p += 2;
      continue;
    }
    if (p[0] == u'%' && p[1] == u'%') {
      out += u'%';
      p += 2;
      continue;
    }
    out += *p++;
  }
  return BLWString(out.c_str());
}

BLWString FormatId(const char* id, std::initializer_list<BLWString> args) {
  bool found = false;
  const BLWString text = Lookup(id, &found);
  if (found) return Format(text, args);
  std::u16string out(text.Text());
  for (const BLWString& arg : args) {
    out += u' ';
    out += arg.Text();
  }
  return BLWString(out.c_str());
}

}  // namespace localtext
