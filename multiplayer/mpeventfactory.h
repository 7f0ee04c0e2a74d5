#pragma once
// The session's vocabulary of events by type id (0 to 100), and the batch reader: a batch is
// its events one after another, each its 32-bit type id and its fields, with no count or
// length; it ends where the bits end.
class MemoryArchive;
class MPEvent;

namespace mpevents {

constexpr int kMaxType = 100;

// A new event of the type, or null for a type outside 0 to 100.
MPEvent* CreateMPEvent(int type);
// The 17 kinds a client sends to its host (8, 9, 10, 12, 14, 54, 60, 61, 62, 67, 71, 73, 76,
// 89, 90, 91, 92); the others go from the host to its clients.
bool IsClientToHost(int type);

struct BatchResult {
  int executed = 0;  // events carried out
  int dropped = 0;   // read, but of the other direction (on a client)
  bool unknown = false;  // ended at a type id outside the vocabulary
  // The batch was malformed: nothing from the event named here on ran, and the peer must go.
  bool malformed = false;
  int badType = -1;
  const char* reason = nullptr;
  // The host refused the sender's hello: the rest of its batch was left unread.
  bool refused = false;
};

// Reads and carries out the batch's events in order. The host reads a client's batch with the
// sender's player index (1 to 3) and carries out only client-to-host kinds; a client reads its
// host's batch with MPEvent::kHost and carries out only host-to-client kinds. On a client an
// event of the other direction is read (the batch stays aligned) and dropped with a line (one
// a burst).
//
// Malformed (the result says so, with a line naming the player, the type and the reason;
// nothing from that event on runs): a type id outside the vocabulary, an event whose fields
// cannot be read (cut, a count beyond its cap or the bits left, an unknown dictionary index, a
// player index out of range, a float that is no number), and on the host an event of the other
// direction and any event but a hello or a ping's answer from a slot whose hello was not
// admitted yet.
BatchResult ReadMPEventBatch(MemoryArchive& batch, int sender);

}  // namespace mpevents
