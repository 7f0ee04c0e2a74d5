#pragma once
// The keyed tables of the network transport, shared by the main thread and
// the network I/O threads; built before the program's entry.
#include <cstdint>

#include "net/netkeyedtable.h"

using NetTransportTable = NetKeyedTable<uint32_t, void*>;

// The ten tables, each ready with its store of free nodes; null for an index
// out of range.
NetTransportTable* GetNetTransportTable(int index);
constexpr int kNetTransportTableCount = 10;
