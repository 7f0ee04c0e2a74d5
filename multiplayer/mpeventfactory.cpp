#include "multiplayer/mpeventfactory.h"

#include "Game/mporderevents.h"
#include "Game/mpremoveparticleeffectevent.h"
#include "baselib/console/console.h"
#include "baselib/streams/memoryarchive.h"
#include "multiplayer/mpawardevents.h"
#include "multiplayer/mpchatevents.h"
#include "multiplayer/mpconnectionevents.h"
#include "multiplayer/mplobbyevents.h"
#include "multiplayer/mpmatchflowevents.h"
#include "multiplayer/mpobjectdataevent.h"
#include "multiplayer/mpradarpingevents.h"
#include "multiplayer/mpreportevents.h"
#include "multiplayer/mpselectionhintevents.h"
#include "multiplayer/mpturnevents.h"
#include "world/mpcreateactorevent.h"
#include "world/mpcreateobjectevent.h"
#include "world/mpobjecteffectevent.h"
#include "world/mpphysicsevent.h"
#include "world/mpremoveobjectevent.h"
#include "world/mpscenestateevent.h"
#include "world/mpupdatescenetimeevent.h"

namespace mpevents {

namespace {

template <class T>
MPEvent* Make() {
  return new T();
}

using Maker = MPEvent* (*)();

struct Entry {
  int type;
  Maker make;
};

const Entry kEvents[] = {
    {MPSetClientIdEvent::kType, &Make<MPSetClientIdEvent>},
    {MPObjectDataEvent::kType, &Make<MPObjectDataEvent>},
    {MPCreateObjectEvent::kType, &Make<MPCreateObjectEvent>},
    {MPCreateActorEvent::kType, &Make<MPCreateActorEvent>},
    {MPRemoveObjectEvent::kType, &Make<MPRemoveObjectEvent>},
    {MPSelectionChangedEvent::kType, &Make<MPSelectionChangedEvent>},
    {MPOrderEvent::kType, &Make<MPOrderEvent>},
    {MPAckOrderEvent::kType, &Make<MPAckOrderEvent>},
    {MPCameraMovedEvent::kType, &Make<MPCameraMovedEvent>},
    {MPPingEvent::kType, &Make<MPPingEvent>},
    {MPAckPingEvent::kType, &Make<MPAckPingEvent>},
    {MPReportRadarPingEvent::kType, &Make<MPReportRadarPingEvent>},
    {MPAddRadarPingEvent::kType, &Make<MPAddRadarPingEvent>},
    {MPUpdateSceneTimeEvent::kType, &Make<MPUpdateSceneTimeEvent>},
    {MPOnPlayerDisconnectedEvent::kType, &Make<MPOnPlayerDisconnectedEvent>},
    {MPEnablePhysicsEvent::kType, &Make<MPEnablePhysicsEvent>},
    {MPDisablePhysicsEvent::kType, &Make<MPDisablePhysicsEvent>},
    {MPEnablePhysicsObjectEvent::kType, &Make<MPEnablePhysicsObjectEvent>},
    {MPDisablePhysicsObjectEvent::kType, &Make<MPDisablePhysicsObjectEvent>},
    {MPFreezePhysicsEvent::kType, &Make<MPFreezePhysicsEvent>},
    {MPUnfreezePhysicsEvent::kType, &Make<MPUnfreezePhysicsEvent>},
    {MPApplyForceEvent::kType, &Make<MPApplyForceEvent>},
    {MPApplyBodyForceEvent::kType, &Make<MPApplyBodyForceEvent>},
    {MPStartParticleEffectEvent::kType, &Make<MPStartParticleEffectEvent>},
    {MPStopParticleEffectEvent::kType, &Make<MPStopParticleEffectEvent>},
    {MPAddFirehoseEvent::kType, &Make<MPAddFirehoseEvent>},
    {MPSetActivePlayerEvent::kType, &Make<MPSetActivePlayerEvent>},
    {MPNextActivePlayerEvent::kType, &Make<MPNextActivePlayerEvent>},
    {MPChangeSpeedEvent::kType, &Make<MPChangeSpeedEvent>},
    {MPRemoveFirehoseEvent::kType, &Make<MPRemoveFirehoseEvent>},
    {MPReportCommandPosEvent::kType, &Make<MPReportCommandPosEvent>},
    {MPHelloEvent::kType, &Make<MPHelloEvent>},
    {MPDisconnectionReasonEvent::kType, &Make<MPDisconnectionReasonEvent>},
    {MPLobbyAnnouncementEvent::kType, &Make<MPLobbyAnnouncementEvent>},
    {MPLobbyServerNameEvent::kType, &Make<MPLobbyServerNameEvent>},
    {MPLobbyReadyStateEvent::kType, &Make<MPLobbyReadyStateEvent>},
    {MPLoadMapEvent::kType, &Make<MPLoadMapEvent>},
    {MPMapLoadedEvent::kType, &Make<MPMapLoadedEvent>},
    {MPStartMatchEvent::kType, &Make<MPStartMatchEvent>},
    {MPChangePrototypeEvent::kType, &Make<MPChangePrototypeEvent>},
    {MPReportChatEvent::kType, &Make<MPReportChatEvent>},
    {MPChatEvent::kType, &Make<MPChatEvent>},
    {MPChangeWeatherEvent::kType, &Make<MPChangeWeatherEvent>},
    {MPRemoveParticleEffectEvent::kType, &Make<MPRemoveParticleEffectEvent>},
    {MPAddBloodspotEvent::kType, &Make<MPAddBloodspotEvent>},
    {MPAttachSoundEvent::kType, &Make<MPAttachSoundEvent>},
    {MPUnattachSoundEvent::kType, &Make<MPUnattachSoundEvent>},
    {MPSyncEvent::kType, &Make<MPSyncEvent>},
    {MPReportAwardsEvent::kType, &Make<MPReportAwardsEvent>},
    {MPReportAwardReceptionEvent::kType, &Make<MPReportAwardReceptionEvent>},
    {MPNetworkPausedEvent::kType, &Make<MPNetworkPausedEvent>},
    {MPNetworkResumedEvent::kType, &Make<MPNetworkResumedEvent>},
    {MPRemoveFromSelectionEvent::kType, &Make<MPRemoveFromSelectionEvent>},
    {MPAddToSelectionHintEvent::kType, &Make<MPAddToSelectionHintEvent>},
    {MPPauseParticleEffectEvent::kType, &Make<MPPauseParticleEffectEvent>},
    {MPResumeParticleEffectEvent::kType, &Make<MPResumeParticleEffectEvent>},
    {MPChildEnabledEvent::kType, &Make<MPChildEnabledEvent>},
};

}  // namespace

MPEvent* CreateMPEvent(int type) {
  if (type < 0 || type > kMaxType) return nullptr;
  for (const Entry& entry : kEvents)
    if (entry.type == type) return entry.make();
  return nullptr;
}

bool IsClientToHost(int type) {
  switch (type) {
    case 8: case 9: case 10: case 12: case 14: case 54: case 60: case 61: case 62:
    case 67: case 71: case 73: case 76: case 89: case 90: case 91: case 92:
      return true;
    default:
      return false;
  }
}

BatchResult ReadMPEventBatch(MemoryArchive& batch, int sender) {
  BatchResult result;
  const bool onHost = sender != MPEvent::kHost;
  int type = 0;
  while (batch.Read(type) != 0) {
    MPEvent* event = CreateMPEvent(type);
    if (event == nullptr) {
      LogPrintf("?multiplayer batch from player %d: event type %d is unknown; the rest is dropped", sender, type);
      result.unknown = true;
      return result;
    }
    // A cut event still runs with the fields it got; the batch then ends.
    const bool read = event->Read(batch);
    if (IsClientToHost(type) == onHost) {
      event->Execute(sender);
      ++result.executed;
    } else {
      ++result.dropped;
    }
    delete event;
    if (!read) break;
  }
  return result;
}

}  // namespace mpevents
