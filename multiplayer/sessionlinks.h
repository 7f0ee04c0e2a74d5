#pragma once
// The session's own traffic as the game session reaches it: the batch reader and the events
// of the connection and the match flow, for the program's start-up to install.
struct SessionEvents;

namespace mpevents {

// Fills the session's entries of the table (the others are left as they are).
void FillSessionEvents(SessionEvents& events);

}  // namespace mpevents
