/*
 * Turns a received batch into events and runs them one by one, under the rules for who may send
 * what and when. The event table supplies both the class for a type id and its direction, while
 * the player's slot in gGame tells whether its hello was admitted. An event is created, given its
 * sender, read, executed and deleted before the next type id is read, so a later failure does not
 * undo the events that already ran.
 */
#include "multiplayer/mpeventfactory.h"

#include "Game/game.h"
#include "Game/mporderevents.h"
#include "Game/mpremoveparticleeffectevent.h"
#include "actions/mprunparticleeffectevent.h"
#include "baselib/console/console.h"
#include "baselib/streams/memoryarchive.h"
#include "multiplayer/mpawardevents.h"
#include "multiplayer/mpchatevents.h"
#include "multiplayer/mpconnectionevents.h"
#include "multiplayer/mpeventinfo.h"
#include "multiplayer/mplobbyevents.h"
#include "multiplayer/mpmadeevents.h"
#include "multiplayer/mpmatchflowevents.h"
#include "multiplayer/mpobjectdataevent.h"
#include "multiplayer/mpradarpingevents.h"
#include "multiplayer/mpreportevents.h"
#include "multiplayer/mpselectionhintevents.h"
#include "multiplayer/mpsender.h"
#include "multiplayer/mpturnevents.h"
#include "net/logburst.h"
#include "net/mpclientevent.h"
#include "units/mpaddrifletogetawaycarevent.h"
#include "units/mpexplodevehicleevent.h"
#include "units/mpplaydlkbasketanimevent.h"
#include "units/mpplayrwlightanimationevent.h"
#include "units/mpstarthelidusteffectevent.h"
#include "units/mptransporterevents.h"
#include "world/mpcreateactorevent.h"
#include "world/mpcreateobjectevent.h"
#include "world/mpobjecteffectevent.h"
#include "world/mpphysicsevent.h"
#include "world/mpremoveobjectevent.h"
#include "world/mpscenestateevent.h"
#include "world/mpupdatescenetimeevent.h"

namespace mpevents {

// The table's rows become the cases, so row 76 reads "case 76: return new MPReportChatEvent();".
// Each class must therefore be constructible without arguments. The caller owns the event.
MPEvent* CreateMPEvent(int type) {
  switch (type) {
#define KV4_MP_CREATE(id, Class, Dir, Built, Fields) \
  case id:                                           \
    return new Class();
    KV4_MP_EVENTS(KV4_MP_CREATE)
#undef KV4_MP_CREATE
    default:
      return nullptr;
  }
}

bool IsClientToHost(int type) {
  const MPEventInfo* info = GetEventInfo(type);
  return info != nullptr && info->toHost;
}

namespace {

// A slot whose hello was not admitted yet may say hello and answer pings, nothing else.
bool AllowedBeforeHello(int type) { return type == MPHelloEvent::kType || type == MPAckPingEvent::kType; }

bool HelloAdmitted(int sender) { return gGame != nullptr && gGame->GetPlayer(sender).IsConnected(); }

// Only the pointer to the reason is kept in the result, so it must outlive it, as the string
// literals passed here do.
BatchResult& Malformed(BatchResult& result, int sender, int type, const char* reason) {
  LogPrintf("?multiplayer batch from player %d: event type %d %s; the peer is dropped", sender, type, reason);
  result.malformed = true;
  result.badType = type;
  result.reason = reason;
  return result;
}

}  // namespace

BatchResult ReadMPEventBatch(MemoryArchive& batch, int sender) {
  BatchResult result;
  const bool onHost = sender != MPEvent::kHost;
  int type = 0;
  while (batch.Read(type) != 0) {
    MPEvent* event = CreateMPEvent(type);
    if (event == nullptr) {
      result.unknown = true;
      return Malformed(result, sender, type, "is unknown");
    }
    // True for a client's event on the host and for a host's event on a client.
    const bool wanted = event->WantsSender() == onHost;
    // Asked before Read, so nothing of the event's fields is read for a slot that is not admitted.
    if (onHost && !AllowedBeforeHello(type) && !HelloAdmitted(sender)) {
      delete event;
      return Malformed(result, sender, type, "came before an admitted hello");
    }
    // The sender is set before Read and Execute, so both can rely on it.
    if (event->WantsSender()) static_cast<MPClientEvent*>(event)->SetSender(sender);
    if (!event->Read(batch)) {
      delete event;
      return Malformed(result, sender, type, "could not be read");
    }
    if (!wanted && onHost) {
      // A client that sends the host's events goes as one that sends a malformed batch.
      delete event;
      return Malformed(result, sender, type, "goes the other way");
    }
    if (wanted) {
      event->Execute(sender);
      ++result.executed;
    } else {
      // Only a client gets here; the event was read all the same, because its fields must be
      // consumed to reach the next type id.
      int left = 0;
      if (RefusalLineAllowed(sender, event->GetName(), left))
        LogPrintf("multiplayer batch from player %d: %s goes the other way and is dropped%s", sender, event->GetName(),
                  LogBurst::LeftOut(left).c_str());
      ++result.dropped;
    }
    delete event;
    // The event is already deleted, so the test uses the saved type. An admitted hello lets the
    // loop go on with the same batch.
    if (onHost && type == MPHelloEvent::kType && wanted && !HelloAdmitted(sender)) {
      result.refused = true;
      return result;
    }
  }
  return result;
}

}  // namespace mpevents
