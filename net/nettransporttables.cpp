/*
 * Holds the transport's shared tables as static objects and hands them out by index.
 */
#include "net/nettransporttables.h"

namespace {

// Built at static initialisation, before the program's entry.
NetTransportTable sTable0(1);
NetTransportTable sTable1(1);
NetTransportTable sTable2(1);
NetTransportTable sTable3(1);
NetTransportTable sTable4(1);
// The 128 nodes are prepared in advance; PushBack allocates only once they are all in use.
NetTransportTable sTable5(128);
NetTransportTable sTable6(128);
NetTransportTable sTable7(512);
NetTransportTable sTable8(1024);
NetTransportTable sTable9(512);

// The position here is the index callers pass.
NetTransportTable* const sTables[kNetTransportTableCount] = {
    &sTable0, &sTable1, &sTable2, &sTable3, &sTable4, &sTable5, &sTable6, &sTable7, &sTable8, &sTable9,
};

}  // namespace

NetTransportTable* GetNetTransportTable(int index) {
  if (index < 0 || index >= kNetTransportTableCount) return nullptr;
  return sTables[index];
}
