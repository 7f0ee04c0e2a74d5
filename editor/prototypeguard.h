#pragma once
// The guard of every prototype write of the editors: prototypes are written only while a
// modification is active or z4_devmode is on; otherwise the user is told to choose one and
// nothing is written.
namespace PrototypeGuard {

// True when writing is allowed; otherwise shows "Please select a modification package first."
bool MayWrite();

}  // namespace PrototypeGuard
