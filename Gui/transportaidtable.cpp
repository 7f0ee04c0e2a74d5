/*
 * Reads an XML file into a map from mission number to a list of units, within fixed limits. Load
 * parses the file and Read walks its tree. The lookup hands out references into the map, which
 * hold until the table is cleared or read again.
 */
#include "Gui/transportaidtable.h"

#include <cstdint>

#include "baselib/console/console.h"
#include "baselib/xml/xmldocument.h"
#include "baselib/xml/xmlelement.h"

namespace {

// A decimal integer as the file writes it; what is not one counts as 0, and the value is held
// inside the 32-bit range.
int Integer(const char16_t* text) {
  // A missing attribute arrives as null and so reads as 0.
  if (text == nullptr) return 0;
  const char16_t* p = text;
  while (*p == u' ' || *p == u'\t') ++p;
  bool negative = false;
  if (*p == u'-' || *p == u'+') negative = *p++ == u'-';
  if (*p < u'0' || *p > u'9') return 0;
  int64_t value = 0;
  for (; *p >= u'0' && *p <= u'9'; ++p) {
    value = value * 10 + (*p - u'0');
    // Holding the value one above INT32_MAX stops a long run of digits from overflowing 64 bits,
    // yet still lets "-2147483648" come out exactly.
    if (value > INT32_MAX) value = static_cast<int64_t>(INT32_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int>(value);
}

}  // namespace

bool TransportAidTable::Load(const char* file) {
  Clear();
  XmlDocument document(file);
  if (!document.LoadFile()) {
    LogPrintf("?TransportAidTable: \"%s\" cannot be read; no unit is preset or left out", file);
    return false;
  }
  Read(document);
  return true;
}

void TransportAidTable::Read(const XmlDocument& document) {
  // Read can be called without Load, so it empties the table itself.
  Clear();
  const XmlElement* root = document.FirstChildElement();
  if (root == nullptr) return;
  bool cut = false;
  for (const XmlElement* mission = root->FirstChildElement("mission"); mission != nullptr;
       mission = mission->NextSiblingElement("mission")) {
    const int id = Integer(mission->Attribute("id"));
    // Tested before the limit, so a repeated id in a full table is not reported as cut.
    if (mMissions.count(id) != 0) continue;
    if (static_cast<int>(mMissions.size()) >= kMaxMissions) {
      cut = true;
      break;
    }
    std::vector<TransportAidEntry> entries;
    // Vehicles are gathered first and persons after them, each kind in file order; both share one
    // limit of kMaxEntries.
    for (const char* kind : {"vehicle", "person"}) {
      for (const XmlElement* e = mission->FirstChildElement(kind); e != nullptr; e = e->NextSiblingElement(kind)) {
        if (static_cast<int>(entries.size()) >= kMaxEntries) {
          cut = true;
          break;
        }
        TransportAidEntry entry;
        entry.vehicle = kind[0] == 'v';
        const char16_t* name = e->Attribute("id");
        entry.unitName = BLWString(name != nullptr ? name : u"");
        if (entry.unitName.Length() > kMaxNameLength) {
          cut = true;
          // Only the entry with the long name is dropped; reading goes on with the next one.
          continue;
        }
        entry.count = Integer(e->Attribute("count"));
        if (entry.count < -1) entry.count = 0;
        entries.push_back(entry);
      }
    }
    // A mission without units is stored too, so it is counted and a later element with its id is
    // still ignored.
    mMissions.emplace(id, std::move(entries));
  }
  if (cut)
    LogPrintf("?TransportAidTable: \"%s\" holds more than %d missions, %d units a mission or names longer than %d "
              "characters; the rest is left out",
              kFile, kMaxMissions, kMaxEntries, kMaxNameLength);
}

const std::vector<TransportAidEntry>& TransportAidTable::GetEntries(int mission) const {
  // Static, so the reference returned for an unknown mission stays valid.
  static const std::vector<TransportAidEntry> kNone;
  const auto found = mMissions.find(mission);
  return found != mMissions.end() ? found->second : kNone;
}
