#pragma once
// TransportAidTable: the transport-aid file "mod:Specs/transaid.xml": per campaign mission the
// units preset into the squad ("count" of them) and those not available there ("count" -1). The
// first "mission" element of an id wins; a count below -1 counts as 0. A file that cannot be read
// or parsed leaves the table empty, with one line.
#include <map>
#include <vector>

#include "baselib/strings/blwstring.h"

class XmlDocument;

struct TransportAidEntry {
  bool vehicle = false;
  BLWString unitName;
  int count = 0;
};

class TransportAidTable {
 public:
  static constexpr const char* kFile = "mod:Specs/transaid.xml";
  // Most missions and entries of one mission the table takes (the rest is cut, logged).
  static constexpr int kMaxMissions = 4096;
  static constexpr int kMaxEntries = 256;
  static constexpr int kMaxNameLength = 256;

  // Empties the table and reads the file; false (with its line) when nothing was read.
  bool Load(const char* file = kFile);
  void Read(const XmlDocument& document);
  void Clear() { mMissions.clear(); }

  // The entries of a mission in file order; empty for none.
  const std::vector<TransportAidEntry>& GetEntries(int mission) const;
  int GetMissionCount() const { return static_cast<int>(mMissions.size()); }

 private:
  std::map<int, std::vector<TransportAidEntry>> mMissions;
};
