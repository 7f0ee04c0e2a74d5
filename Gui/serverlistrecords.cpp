/*
 * Keeps the servers' answers as sorted records, one per address regardless of case. The sort order
 * is static and shared by all lists; a generation number tells a list that its order is out of
 * date. Answers added in a batch wait in mPending and are merged in when a position is next
 * needed. mByAddress points at records in either vector: moving a unique_ptr leaves the record
 * where it is, so those pointers stay good until Clear.
 */
#include "Gui/serverlistrecords.h"

#include <algorithm>
#include <cctype>
#include <iterator>

#include "Gui/peertext.h"
#include "baselib/console/console.h"

namespace {

// Direction 1 reverses the key's comparison; 0 leaves it ascending.
struct SortPair {
  int key;
  int direction;
};

// The most important key stands first. Each key occurs exactly once, and the search in
// MoveKeyToFront relies on that to end.
SortPair sOrder[ServerListRecords::kKeyCount] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}};
// Counts the changes of the sort order: a list sorted under an older order is not in order.
int sOrderGeneration = 0;

// Folds only the letters A to Z; other characters compare by code unit. "Alpha" equals "ALPHA",
// and "alp" comes before "alpha" because its closing zero is the smaller unit.
int CompareNamesNoCase(const BLWString& a, const BLWString& b) {
  const char16_t* p = a.Text();
  const char16_t* q = b.Text();
  for (;; ++p, ++q) {
    char16_t x = *p, y = *q;
    if (x >= u'A' && x <= u'Z') x = static_cast<char16_t>(x + 32);
    if (y >= u'A' && y <= u'Z') y = static_cast<char16_t>(y + 32);
    if (x != y) return x < y ? -1 : 1;
    if (x == 0) return 0;
  }
}

// Peer values: compared without a difference that could overflow.
int CompareServerNumbers(int a, int b) { return a < b ? -1 : a > b ? 1 : 0; }

int CompareByKey(const ServerListRecord& a, const ServerListRecord& b, int key) {
  switch (key) {
    case ServerListRecords::kPing:
      return CompareServerNumbers(a.ping, b.ping);
    case ServerListRecords::kFreePlaces:
      // Free places with the sign turned: 3 of 8 gives -5 and 7 of 8 gives -1, so ascending order
      // puts the emptier server first. AddOrUpdate bounds both counts, which keeps the difference
      // small.
      return CompareServerNumbers(a.numPlayers - a.maxPlayers, b.numPlayers - b.maxPlayers);
    case ServerListRecords::kLocked:
      return CompareServerNumbers(a.locked ? 1 : 0, b.locked ? 1 : 0);
    case ServerListRecords::kGameMode:
      return CompareServerNumbers(a.gameMode, b.gameMode);
    default:
      return CompareNamesNoCase(a.name, b.name);
  }
}

bool ServerCountInRange(int count) { return count >= 0 && count <= ServerListRecords::kMaxPlayers; }

}  // namespace

ServerListRecords::ServerListRecords() : mSortedGeneration(sOrderGeneration) {}

int ServerListRecords::Compare(const ServerListRecord& a, const ServerListRecord& b) {
  // Stands outside the keys and their directions: running games come last even when the first key
  // is reversed.
  if (a.running != b.running) return a.running ? 1 : -1;
  for (const SortPair& pair : sOrder) {
    const int difference = CompareByKey(a, b, pair.key);
    if (difference != 0) return pair.direction == 1 ? -difference : difference;
  }
  return 0;
}

// Gives false when nothing changes, so a caller can skip sorting. The other keys keep their order:
// from 0, 1, 2, 3, 4, moving 3 gives 3, 0, 1, 2, 4. The moved key keeps its direction.
bool ServerListRecords::MoveKeyToFront(int key) {
  if (key < 0 || key >= kKeyCount || sOrder[0].key == key) return false;
  int at = 0;
  while (sOrder[at].key != key) ++at;
  const SortPair moved = sOrder[at];
  for (; at > 0; --at) sOrder[at] = sOrder[at - 1];
  sOrder[0] = moved;
  ++sOrderGeneration;
  return true;
}

// Any value other than 0 counts as 1. Only the leading key is turned; the others keep their own
// direction.
bool ServerListRecords::SetFirstDirection(int direction) {
  direction = direction != 0 ? 1 : 0;
  if (sOrder[0].direction == direction) return false;
  sOrder[0].direction = direction;
  ++sOrderGeneration;
  return true;
}

int ServerListRecords::FirstKey() { return sOrder[0].key; }
int ServerListRecords::FirstDirection() { return sOrder[0].direction; }

void ServerListRecords::ResetSortOrder() {
  for (int i = 0; i < kKeyCount; ++i) sOrder[i] = {i, 0};
  ++sOrderGeneration;
}

std::string ServerListRecords::KeyOf(const std::string& address) {
  std::string key = address;
  // The cast to unsigned char is needed because tolower is undefined for negative values other
  // than EOF.
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return key;
}

// Order is lost in two ways: an update changed a record in place, or the shared sort order changed
// since this list was sorted.
bool ServerListRecords::InOrder() const { return mSorted && mSortedGeneration == sOrderGeneration; }

void ServerListRecords::JoinPending() const {
  if (mPending.empty()) return;
  auto before = [](const std::unique_ptr<ServerListRecord>& a, const std::unique_ptr<ServerListRecord>& b) {
    return Compare(*a, *b) < 0;
  };
  // Each waiting record goes after the equal ones already there and those that came before it:
  // the place one insertion after the other would have given it.
  std::stable_sort(mPending.begin(), mPending.end(), before);
  std::vector<std::unique_ptr<ServerListRecord>> joined;
  joined.reserve(mRecords.size() + mPending.size());
  // On a tie merge takes from the first range, so records already in the list stay ahead of new
  // equal ones.
  std::merge(std::make_move_iterator(mRecords.begin()), std::make_move_iterator(mRecords.end()),
             std::make_move_iterator(mPending.begin()), std::make_move_iterator(mPending.end()),
             std::back_inserter(joined), before);
  mRecords.swap(joined);
  mPending.clear();
}

const ServerListRecord* ServerListRecords::Get(int index) const {
  JoinPending();
  if (index < 0 || index >= GetCount()) return nullptr;
  return mRecords[static_cast<size_t>(index)].get();
}

// An unknown address is answered from the map without joining. A known one needs the scan, as the
// map holds the record but not its position.
int ServerListRecords::FindByAddress(const std::string& address) const {
  const auto found = mByAddress.find(KeyOf(address));
  if (found == mByAddress.end()) return -1;
  JoinPending();
  for (int i = 0; i < GetCount(); ++i)
    if (mRecords[static_cast<size_t>(i)].get() == found->second) return i;
  return -1;
}

int ServerListRecords::InsertionIndex(const ServerListRecord& record) const {
  JoinPending();
  if (InOrder()) {
    // In order: the first record the new one orders before is the upper bound.
    const auto at = std::upper_bound(mRecords.begin(), mRecords.end(), record,
                                     [](const ServerListRecord& r, const std::unique_ptr<ServerListRecord>& e) {
                                       return Compare(r, *e) < 0;
                                     });
    return static_cast<int>(at - mRecords.begin());
  }
  // A binary search needs an ordered list; out of order, the first record that the new one
  // precedes has to do.
  for (int i = 0; i < GetCount(); ++i)
    if (Compare(record, *mRecords[static_cast<size_t>(i)]) < 0) return i;
  return GetCount();
}

// Returns the new record's index, or kUpdated, kPending or kRefused when there is no new index to
// give.
int ServerListRecords::AddOrUpdate(const ServerListRecord& answer, double now, bool batch) {
  if (answer.address.empty() || answer.address.size() > static_cast<size_t>(kMaxAddressLength) ||
      !ServerCountInRange(answer.numPlayers) || !ServerCountInRange(answer.maxPlayers)) {
    LogPrintf("?the server list refuses an answer: address of %d characters, %d of %d players",
              static_cast<int>(answer.address.size()), answer.numPlayers, answer.maxPlayers);
    return kRefused;
  }
  auto clean = std::make_unique<ServerListRecord>(answer);
  for (BLWString* field : {&clean->name, &clean->players, &clean->nation})
    if (!peertext::IsClean(*field, peertext::kMaxFieldLength)) *field = peertext::Clean(*field, peertext::kMaxFieldLength);
  // A running game keeps no ping, and every negative ping becomes -1, so that unknown pings
  // compare equal.
  if (clean->running || clean->ping < 0) clean->ping = -1;
  clean->lastUpdate = now;
  std::string key = KeyOf(answer.address);
  const auto known = mByAddress.find(key);
  if (known != mByAddress.end()) {
    // A waiting record takes its place first: an update never moves one.
    JoinPending();
    // The spelling of the address first seen is kept, even if this answer writes it in another
    // case.
    clean->address = known->second->address;
    *known->second = std::move(*clean);
    // The new values may belong elsewhere, but the record stays in its place until Sort.
    mSorted = false;
    return kUpdated;
  }
  if (batch && InOrder()) {
    // The map learns of a waiting record at once, so a second answer from the same address updates
    // it instead of adding another.
    mByAddress.emplace(std::move(key), clean.get());
    mPending.push_back(std::move(clean));
    return kPending;
  }
  const int at = InsertionIndex(*clean);
  // Taken before the move below leaves clean empty.
  ServerListRecord* kept = clean.get();
  mRecords.insert(mRecords.begin() + at, std::move(clean));
  mByAddress.emplace(std::move(key), kept);
  return at;
}

void ServerListRecords::Clear() {
  mRecords.clear();
  mPending.clear();
  mByAddress.clear();
  // An empty list is in order under whatever sort order holds now.
  mSorted = true;
  mSortedGeneration = sOrderGeneration;
}

void ServerListRecords::Sort() {
  // Records equal in one order are equal in every order (the same five keys): the waiting ones
  // may join at the end, behind the equal ones that were there, before the one sort.
  for (std::unique_ptr<ServerListRecord>& waiting : mPending) mRecords.push_back(std::move(waiting));
  mPending.clear();
  std::stable_sort(mRecords.begin(), mRecords.end(),
                   [](const std::unique_ptr<ServerListRecord>& a, const std::unique_ptr<ServerListRecord>& b) {
                     return Compare(*a, *b) < 0;
                   });
  mSorted = true;
  // Notes the order just used, so that InOrder holds until the next change.
  mSortedGeneration = sOrderGeneration;
}
