#pragma once
// The helicopters' winch: a looping sound at the helicopter, started and
// stopped by the rescue actions, which keep its handle in their state.
class EGenericObject;

namespace winchsound {

// The handle of the new loop; 0 without a sound player.
int Start(const EGenericObject& helicopter);
// Stops the loop of a handle other than 0; the handle becomes 0.
void Stop(int& handle);
// After loading: a handle other than 0 means a loop ran, started afresh.
void Resume(int& handle, const EGenericObject* helicopter);

}  // namespace winchsound
