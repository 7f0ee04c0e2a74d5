#pragma once
// The session's vocabulary of events by type id (0 to 100), and the batch reader: a batch is
// its events one after another, each its 32-bit type id and its fields, with no count or
// length; it ends where the bits end.
class MemoryArchive;
class MPEvent;

namespace mpevents {

constexpr int kMaxType = 100;

// A new event of the type, or null for a type this build does not make.
MPEvent* CreateMPEvent(int type);
// The 17 kinds a client sends to its host (8, 9, 10, 12, 14, 54, 60, 61, 62, 67, 71, 73, 76,
// 89, 90, 91, 92); the others go from the host to its clients.
bool IsClientToHost(int type);

struct BatchResult {
  int executed = 0;  // events carried out
  int dropped = 0;   // read, but of the other direction
  bool unknown = false;  // ended at a type this build does not make
};

// Reads and carries out the batch's events in order. The host reads a client's batch with the
// sender's player index (1 to 3) and carries out only client-to-host kinds; a client reads its
// host's batch with MPEvent::kHost and carries out only host-to-client kinds. An event of the
// other direction is read (the batch stays aligned) and dropped. A type this build does not
// make ends the batch with a line: the fields behind it have no length to skip them by.
BatchResult ReadMPEventBatch(MemoryArchive& batch, int sender);

}  // namespace mpevents
