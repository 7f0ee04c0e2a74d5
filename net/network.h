#pragma once
// Start and end of the network layer.

// "Init Network...": prepares the sockets and fills the read-only network
// variables (net_localhostname and the others) with what this host offers.
bool InitNetwork();
// "Destroy Network...".
void DestroyNetwork();
bool IsNetworkStarted();
