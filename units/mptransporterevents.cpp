/*
 * Builds, sends and carries out the eight transporter operations with one shared class.
 * MakeTransporterEvent picks the subclass by type number, and its constructor fixes the
 * transporter type and the operation. Those two then steer Execute, and the operation also decides
 * how many ids Write and Read handle.
 */
#include "units/mptransporterevents.h"

#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "units/evehicle.h"
#include "units/vehicleroletransporter.h"
#include "world/escene.h"
#include "world/scenelink.h"

// The event is created with new and returned as a raw pointer, so the caller takes it over.
MPTransporterEvent* MakeTransporterEvent(int type, int32_t transporter, int32_t other) {
  MPTransporterEvent* event = nullptr;
  switch (type) {
    case MPStartTFMBUploadEvent::kType: event = new MPStartTFMBUploadEvent(); break;
    case MPStartTFMBUnloadEvent::kType: event = new MPStartTFMBUnloadEvent(); break;
    case MPAbortTFMBUploadEvent::kType: event = new MPAbortTFMBUploadEvent(); break;
    case MPAbortTFMBUnloadEvent::kType: event = new MPAbortTFMBUnloadEvent(); break;
    case MPStartTRLUploadEvent::kType: event = new MPStartTRLUploadEvent(); break;
    case MPStartTRLUnloadEvent::kType: event = new MPStartTRLUnloadEvent(); break;
    case MPAbortTRLUploadEvent::kType: event = new MPAbortTRLUploadEvent(); break;
    case MPAbortTRLUnloadEvent::kType: event = new MPAbortTRLUnloadEvent(); break;
    default: return nullptr;
  }
  event->mTransporterId = transporter;
  // An abort keeps -1 here whatever the caller passed, just as it would after Read.
  event->mOtherId = event->IsStart() ? other : -1;
  return event;
}

void MPTransporterEvent::Execute(int sender) {
  if (gScene == nullptr) return;
  if (!GetSceneLink().IsClient() || sender != MPEvent::kHost) {
    LogPrintf("?%s refused: a transporter follows its host only (sender %d)", GetName(), sender);
    return;
  }
  EVehicle* vehicle = gScene->GetVehicle(mTransporterId);
  // The type must match the event's own, 13 or 101, before the role is cast; an event for one kind
  // of transporter does nothing to the other.
  if (vehicle == nullptr || vehicle->GetVehicleType() != mTransporterType) return;
  auto* transporter = static_cast<VehicleRoleTransporter*>(vehicle->GetRole());
  // A negative id, or one that finds no vehicle, can reach the start calls as null.
  EVehicle* other = mOtherId >= 0 ? gScene->GetVehicle(mOtherId) : nullptr;
  switch (mOperation) {
    case kStartUpload: transporter->StartLoadUnload(true, other); break;
    case kStartUnload: transporter->StartLoadUnload(false, other, -1); break;
    case kAbortUpload: transporter->AbortUpload(nullptr); break;
    case kAbortUnload: transporter->AbortUnload(); break;
  }
}

bool MPTransporterEvent::Write(Archive& stream) {
  int written = stream.Write(static_cast<int>(mTransporterId));
  if (IsStart()) written = stream.Write(static_cast<int>(mOtherId));
  return written != 0;
}

bool MPTransporterEvent::Read(Archive& stream) {
  int transporter = -1, other = -1;
  if (stream.Read(transporter) == 0) return false;
  // Must follow the same IsStart test as Write: type 39 carries two ints, type 41 only one, and
  // reading a second there would run past the record.
  if (IsStart() && stream.Read(other) == 0) return false;
  mTransporterId = transporter;
  mOtherId = other;
  return true;
}
