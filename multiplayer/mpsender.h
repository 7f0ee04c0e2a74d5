#pragma once
// Who may send an event: the host's events run on a client only, from its host; a client's
// events run on the host only, from a client's slot (1 to 3). A refused event says so in a line.
#include <string>

namespace mpevents {

bool TakenOnClient(const char* eventName, int sender);
bool TakenOnHost(const char* eventName, int sender);
// Whether the sender's refusal line of the kind is written now: one a burst on the game's
// clock; left gets the lines left out before it (LogBurst).
bool RefusalLineAllowed(int sender, const char* kind, int& left);

}  // namespace mpevents
