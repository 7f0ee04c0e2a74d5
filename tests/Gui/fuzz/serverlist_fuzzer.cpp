// Bytes drive the server list's records: adds and updates with arbitrary texts and values,
// clears, sort key and direction changes, selections, with and without the frame's waiting
// servers. After each step the order is checked against a plain model (one insertion after the
// other before the first record the new one orders before, an update in place, a stable sort)
// and the selection still names the server it named.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Gui/serverlistrecords.h"

namespace {

// Next gives 0 past the end, so a record cut short by the end of the input is filled up with zeros
// and the readers need no length check.
struct FuzzBytes {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  uint8_t Next() { return at < size ? data[at++] : 0; }
  int Int() {
    const uint32_t v = Next() | (Next() << 8) | (Next() << 16) | (static_cast<uint32_t>(Next()) << 24);
    return static_cast<int>(v);
  }
  // At most seven units. Zero units are dropped, since the text is passed on zero-terminated and
  // would end at the first of them.
  BLWString Text() {
    std::u16string text;
    const int length = Next() % 8;
    for (int i = 0; i < length; ++i) {
      const char16_t unit = static_cast<char16_t>(Next() | (Next() << 8));
      if (unit != 0) text += unit;
    }
    return BLWString(text.c_str());
  }
};

// Lowers A to Z only, so Host.Lan and host.lan give one key and count as the same server.
std::string KeyOfAddress(const std::string& address) {
  std::string key = address;
  for (char& c : key)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return key;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 8192) return 0;
  FuzzBytes in{data, size};
  // The sort order is static and outlives the records object. Without the reset, a result would
  // depend on the inputs that ran before.
  ServerListRecords::ResetSortOrder();
  ServerListRecords records;
  std::vector<ServerListRecord> model;
  int selected = -1;
  std::string selectedAddress;
  while (in.at < in.size) {
    const uint8_t op = in.Next() % 6;
    if (op <= 1) {
      ServerListRecord r;
      static const char* const kAddresses[] = {"10.0.0.1", "10.0.0.2", "10.0.0.3", "10.0.0.4", "10.0.0.5",
                                               "10.0.0.6", "10.0.0.7", "10.0.0.8", "Host.Lan", "host.lan"};
      const uint8_t pick = in.Next();
      // Picks below 250 repeat the ten addresses above, 250 to 255 give 70 to 75 letters A. That
      // is at most 15 different keys, so updates are frequent and the model stays small.
      r.address = pick < 250 ? kAddresses[pick % 10] : std::string(pick - 180, 'A');
      r.name = in.Text();
      r.players = in.Text();
      r.nation = in.Text();
      r.ping = (in.Next() & 1) ? in.Int() : in.Next() % 8;
      r.gameMode = (in.Next() & 1) ? in.Int() : 3 + in.Next() % 2;
      r.numPlayers = in.Next() % 7 - 1;
      r.maxPlayers = in.Next() % 7 - 1;
      r.locked = in.Next() & 1;
      r.running = in.Next() & 1;
      const bool batch = op == 1 && selected < 0;
      const int at = records.AddOrUpdate(r, 0.0, batch);
      // An insert at or before the selection pushes it down by one: with 2 selected, an insert at
      // 2 makes it 3.
      if (at >= 0 && selected >= 0 && selected >= at) ++selected;
      // The model: what was kept, in its place.
      if (at != ServerListRecords::kRefused) {
        // The model copies the record as the list kept it, not r: the texts in r may hold units
        // below 32, the kept ones must not.
        const ServerListRecord* kept = nullptr;
        for (int i = 0; i < records.GetCount(); ++i)
          if (KeyOfAddress(records.Get(i)->address) == KeyOfAddress(r.address)) kept = records.Get(i);
        if (kept == nullptr) std::abort();
        for (const char16_t* p : {kept->name.Text(), kept->players.Text(), kept->nation.Text()})
          for (; *p != 0; ++p)
            if (*p < 32) std::abort();
        auto known = std::find_if(model.begin(), model.end(), [&](const ServerListRecord& m) {
          return KeyOfAddress(m.address) == KeyOfAddress(r.address);
        });
        if (known != model.end()) {
          *known = *kept;
        } else {
          if (at == ServerListRecords::kUpdated) std::abort();
          // Equal records are passed, so a new one lands behind its ties. The scan has to be
          // linear: an update above keeps its place even when its new values order elsewhere, and
          // a binary search over such a list could find another place.
          size_t place = 0;
          while (place < model.size() && ServerListRecords::Compare(*kept, model[place]) >= 0) ++place;
          model.insert(model.begin() + static_cast<long>(place), *kept);
        }
      }
    } else if (op == 2) {
      records.Clear();
      model.clear();
      selected = -1;
      selectedAddress.clear();
    } else if (op == 3) {
      if (ServerListRecords::MoveKeyToFront(in.Next() % 7)) {
        records.Sort();
        // Both sorts must leave ties in their former order, or the address comparison below fails.
        // The selected index is stale afterwards and is looked up again by address.
        std::stable_sort(model.begin(), model.end(), [](const ServerListRecord& a, const ServerListRecord& b) {
          return ServerListRecords::Compare(a, b) < 0;
        });
        if (!selectedAddress.empty()) selected = records.FindByAddress(selectedAddress);
      }
    } else if (op == 4) {
      if (ServerListRecords::SetFirstDirection(in.Next() & 1)) {
        records.Sort();
        std::stable_sort(model.begin(), model.end(), [](const ServerListRecord& a, const ServerListRecord& b) {
          return ServerListRecords::Compare(a, b) < 0;
        });
        if (!selectedAddress.empty()) selected = records.FindByAddress(selectedAddress);
      }
    } else {
      const int count = records.GetCount();
      selected = count > 0 ? in.Next() % count : -1;
      selectedAddress = selected >= 0 ? records.Get(selected)->address : std::string();
    }
    if (records.GetCount() != static_cast<int>(model.size())) std::abort();
    for (int i = 0; i < records.GetCount(); ++i)
      if (records.Get(i)->address != model[static_cast<size_t>(i)].address) std::abort();
    // The addresses are compared with their case, so an update that arrives as host.lan must leave
    // a selected Host.Lan spelled as it was.
    if (selected >= 0 && (records.Get(selected) == nullptr || records.Get(selected)->address != selectedAddress))
      std::abort();
  }
  ServerListRecords::ResetSortOrder();
  return 0;
}
