/*
 * Marks its client as having spoken, which ends the link's silence check, then forwards the batch
 * under its slot.
 */
#include "net/mpclientslot.h"

#include "net/mpserverlink.h"

MPClientSlot::MPClientSlot(TcpConnection* connection, MPServerLink* link, int slot, float admitted)
    : mConnection(connection), mLink(link), mSlot(slot), mAdmitted(admitted) {}

MPClientSlot::~MPClientSlot() = default;

void MPClientSlot::OnReceive(BitMessage* message, uint32_t) {
  mSpoken = true;
  mLink->OnClientData(mSlot, message);
}
