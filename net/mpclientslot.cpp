#include "net/mpclientslot.h"

#include "net/mpserverlink.h"

MPClientSlot::MPClientSlot(TcpConnection* connection, MPServerLink* link, int slot)
    : mConnection(connection), mLink(link), mSlot(slot) {}

MPClientSlot::~MPClientSlot() = default;

void MPClientSlot::OnReceive(BitMessage* message, uint32_t) { mLink->OnClientData(mSlot, message); }
