#pragma once
// The records of the server list and their order: open games before running ones, then the five
// sort keys in the process-wide sort order (ping; players minus places; locked; game mode; name
// ignoring case), each ascending or descending. A new record goes before the first record it
// orders before; an update keeps its place until the next sort. Peer fields are cleaned before
// they are kept; a record whose address or counts are out of range is refused with a log line.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "baselib/strings/blwstring.h"

struct ServerListRecord {
  std::string address;
  BLWString name;
  int ping = -1;
  int gameMode = 0;
  bool locked = false;
  BLWString players;
  BLWString nation;
  double lastUpdate = 0.0;
  int numPlayers = 0;
  int maxPlayers = 0;
  bool running = false;
};

class ServerListRecords {
 public:
  enum SortKey { kPing = 0, kFreePlaces = 1, kLocked = 2, kGameMode = 3, kName = 4, kKeyCount = 5 };
  static constexpr int kMaxAddressLength = 64;
  static constexpr int kMaxPlayers = 4;

  // What an add did.
  enum AddResult { kRefused = -3, kPending = -2, kUpdated = -1 };  // else the index it was inserted at

  ServerListRecords();

  // The answer of a server; the index of a new record, kUpdated or kRefused. With batch set a
  // new record of a list in order may wait (kPending) and join with the others at the next
  // read, in the place it would have had.
  int AddOrUpdate(const ServerListRecord& answer, double now, bool batch = false);
  void Clear();
  int GetCount() const { return static_cast<int>(mRecords.size() + mPending.size()); }
  const ServerListRecord* Get(int index) const;
  // The index of the address (any case), or -1.
  int FindByAddress(const std::string& address) const;
  void Sort();

  // Negative when a orders before b.
  static int Compare(const ServerListRecord& a, const ServerListRecord& b);
  // The process-wide sort order: the key moves to the front (keeping its direction); the first
  // key's direction (0 ascending, 1 descending). Each answers whether the order changed.
  static bool MoveKeyToFront(int key);
  static bool SetFirstDirection(int direction);
  static int FirstKey();
  static int FirstDirection();
  // Back to keys 0 .. 4, all ascending.
  static void ResetSortOrder();

 private:
  static std::string KeyOf(const std::string& address);
  int InsertionIndex(const ServerListRecord& record) const;
  bool InOrder() const;
  // The waiting records join the list.
  void JoinPending() const;

  mutable std::vector<std::unique_ptr<ServerListRecord>> mRecords;
  mutable std::vector<std::unique_ptr<ServerListRecord>> mPending;
  std::unordered_map<std::string, ServerListRecord*> mByAddress;
  // In order since the last sort (no update moved a record out of place).
  bool mSorted = true;
  int mSortedGeneration = -1;
};
