// The hose-connector vehicle: its connectors as scene objects on the
// vehicle, which are free and which used, the free-connector target point,
// hoses taken off when it smokes, connectors deleted before it, and its
// blocks with the ids sent once in a full update.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/visbaseentity.h"
#include "tests/units/superstructurefixture.h"
#include "units/vehiclerolegtf.h"
#include "world/efirehose.h"

namespace {

// The tests build trucks from a made-up design whose children carry connector names in mixed case,
// and check what the role makes of them. Truck makes the vehicle, Role reaches its role, and Hose
// ties a firefighter to one slot, so a test can fill slots one by one. The save and network tests
// give two roles the ids of the same scene objects. Such borrowed ids are set to -1 before the
// borrowing vehicle is removed, so that each connector is deleted by its own vehicle alone.
class HoseConnector : public SuperstructureFixture {
 protected:
  EVehicle* Truck(int connectors = 4) {
    std::vector<Child> children;
    const char16_t* names[] = {u"connector0", u"Connector1", u"connector2", u"CONNECTOR3"};
    // The y offsets run -60, -20, 20 and 60, so slot 1 sits at (-200, -20, 80) and slot 2 at
    // (-200, 20, 80), which later tests expect.
    for (int k = 0; k < connectors; ++k)
      children.push_back({names[k], kSmall, VisVector_cl(-200.0f, -60.0f + 40.0f * k, 80.0f)});
    // The ladder is a child but no connector: a full truck must still count four auxiliary
    // objects.
    children.push_back({u"ladder", kSmall, VisVector_cl(0, 0, 200)});
    EVehicle* vehicle = Make(Design(VehicleRoleGTF::kType, children), VisVector_cl(1000, 1000, 0));
    EXPECT_EQ(vehicle->GetVehicleType(), VehicleRoleGTF::kType);
    return vehicle;
  }
  // The cast is unchecked and relies on the vehicle type that Truck has tested.
  static VehicleRoleGTF& Role(EVehicle* vehicle) { return *static_cast<VehicleRoleGTF*>(vehicle->GetRole()); }
  EFireHose* Hose(EVehicle* vehicle, int slot) {
    EPerson* firefighter = Person(kFirefighter, vehicle->mPosition + VisVector_cl(0, 400, 0));
    return gScene->AddHose(firefighter, Role(vehicle).GetConnector(slot), -1);
  }
};

TEST_F(HoseConnector, TheConnectorsAreSceneObjectsThatRideOnTheVehicle) {
  EVehicle* vehicle = Truck();
  VehicleRoleGTF& gtf = Role(vehicle);
  EXPECT_EQ(gtf.mAuxObjects.GetCount(), 4);
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    EGenericObject* connector = gtf.GetConnector(k);
    ASSERT_NE(connector, nullptr);
    EXPECT_EQ(gScene->GetObject(connector->mID), connector);
    // The entity leads back to the vehicle, not to the connector object itself.
    EXPECT_EQ(connector->mEntity->GetUserData(), vehicle);
  }
  // Slots past either end give null, and asking whether one is used gives false.
  EXPECT_EQ(gtf.GetConnector(4), nullptr);
  EXPECT_EQ(gtf.GetConnector(-1), nullptr);
  EXPECT_FALSE(gtf.IsConnectorUsed(4));
  vehicle->SetRotation(Rz(90.0f));
  vehicle->mPosition = VisVector_cl(1000, 1000, 0);
  gtf.PlaceConnectors(true);
  const VisVector_cl entity = vehicle->mEntity->GetPosition();
  // The expected place is built from the entity's own position and rotation, not from the
  // vehicle's mPosition.
  Expect(gtf.GetConnector(1)->mPosition, entity + vehicle->mEntity->GetRotationMatrix() * VisVector_cl(-200, -20, 80));
  gScene->RemoveActor(vehicle);
}

TEST_F(HoseConnector, TwoConnectorsBothUsedLeaveNoneFreeButAnEmptySlot) {
  EVehicle* vehicle = Truck(2);
  VehicleRoleGTF& gtf = Role(vehicle);
  EXPECT_TRUE(vehicle->IsConnectorFree());
  // Measured from connector 1 itself the distance is zero, so slot 1 must win.
  EXPECT_EQ(gtf.GetNearestFreeConnector(gtf.GetConnector(1)->mPosition), 1);
  ASSERT_NE(Hose(vehicle, 0), nullptr);
  EXPECT_EQ(vehicle->GetNumUsedConnectors(), 1);
  // Slot 0 is nearest here but used, so the search passes over it to slot 1.
  EXPECT_EQ(gtf.GetNearestFreeConnector(gtf.GetConnector(0)->mPosition), 1);
  ASSERT_NE(Hose(vehicle, 1), nullptr);
  EXPECT_EQ(vehicle->GetNumUsedConnectors(), 2);
  // The two calls differ on purpose: slots 2 and 3 hold no connector, which HasFreeConnector
  // counts as free, while IsConnectorFree and the nearest search want a real connector.
  EXPECT_TRUE(gtf.HasFreeConnector());
  EXPECT_FALSE(vehicle->IsConnectorFree());
  EXPECT_EQ(gtf.GetNearestFreeConnector(vehicle->mPosition), -1);
  // No free connector: the generic point.
  EPerson* person = Person(kFirefighter, vehicle->mPosition + VisVector_cl(0, 600, 0));
  // The qualified call skips the override, so this compares the vehicle's answer with the plain
  // object's.
  EXPECT_EQ(vehicle->GetTargetPoint(person, TARGET_FREE_CONNECTOR, nullptr),
            vehicle->EGenericObject::GetTargetPoint(person, TARGET_FREE_CONNECTOR, nullptr));
  // Out of service, the hoses come off.
  vehicle->SetSmoking(true);
  EXPECT_EQ(vehicle->GetNumUsedConnectors(), 0);
  gScene->RemoveActor(vehicle);
}

TEST_F(HoseConnector, TheFreeConnectorPointLiesAheadOfTheNearestFreeConnector) {
  EVehicle* vehicle = Truck();
  VehicleRoleGTF& gtf = Role(vehicle);
  // Slot 3 is outermost in y, so it is 300 away and slot 2 already 340.
  EPerson* person = Person(kFirefighter, gtf.GetConnector(3)->mPosition + VisVector_cl(0, 300, 0));
  const VisVector_cl point = vehicle->GetTargetPoint(person, TARGET_FREE_CONNECTOR, nullptr);
  EGenericObject* connector = gtf.GetConnector(3);
  // Both radii and a gap of 10 keep the person clear of the connector.
  const float reach = person->GetBoundingRadiusXY() + connector->GetBoundingRadiusXY() + 10.0f;
  const VisVector_cl ahead = connector->mPosition + connector->mRotation.GetColumn(0) * reach;
  EXPECT_NEAR(point.x, ahead.x, 0.01f);
  EXPECT_NEAR(point.y, ahead.y, 0.01f);
  gScene->RemoveActor(vehicle);
}

TEST_F(HoseConnector, RemovingTheVehicleLeavesAConnectorTheSceneDeletedAlone) {
  EVehicle* vehicle = Truck();
  VehicleRoleGTF& gtf = Role(vehicle);
  // The ids are taken first, because the slots can no longer supply them after the removal and the
  // cleanup.
  const int32_t first = gtf.GetConnector(0)->mID, second = gtf.GetConnector(1)->mID;
  gScene->RemoveActor(gtf.GetConnector(0));
  EXPECT_EQ(gtf.GetConnector(0), nullptr);
  // One slot now names an object that is gone; Cleanup must pass over it and still delete the
  // other three.
  gtf.Cleanup();
  EXPECT_EQ(gScene->GetObject(first), nullptr);
  EXPECT_EQ(gScene->GetObject(second), nullptr);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(gtf.mConnectorIds[k], -1);
  gScene->RemoveActor(vehicle);
}

TEST_F(HoseConnector, TheSaveBlockRoundTripsAndEveryCutFails) {
  EVehicle* vehicle = Truck();
  VehicleRoleGTF& gtf = Role(vehicle);
  WriteArchive("gtf.sav", false, 280, [&](Archive& out) { EXPECT_TRUE(gtf.SerializeTo(out)); });
  Archive in;
  ASSERT_TRUE(OpenArchive(in, "gtf.sav", 280));
  // The reader starts without connectors, so whatever its slots hold afterwards came from the
  // stream.
  EVehicle* other = Truck(0);
  VehicleRoleGTF& read = Role(other);
  ASSERT_TRUE(read.SerializeFrom(in)) << console.All();
  EXPECT_EQ(in.GetBytesLeft(), 0);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(read.GetConnector(k), gtf.GetConnector(k));
    Expect(read.mOffsets[k], gtf.mOffsets[k]);
  }
  EXPECT_EQ(read.mAuxObjects.GetCount(), 4);
  const std::string whole = ReadFile("gtf.sav");
  for (size_t cut = whole.size() - 1; cut > 8; cut -= 11) {
    WriteFile("cut.sav", whole.substr(0, cut));
    Archive part;
    // The shortened archive must still open, so the failure below belongs to the role's own block.
    ASSERT_TRUE(OpenArchive(part, "cut.sav", 280));
    EXPECT_FALSE(read.SerializeFrom(part)) << cut;
  }
  EXPECT_TRUE(console.Mentions("VehicleRoleGTF of vehicle"));
  // These ids name the first truck's connectors; left in place, removing this vehicle would delete
  // them too.
  for (int32_t& id : read.mConnectorIds) id = -1;
  gScene->RemoveActor(other);
  gScene->RemoveActor(vehicle);
}

TEST_F(HoseConnector, TheIdsGoOnceInAFullUpdateAndASlotWithoutAChildGetsNoOffset) {
  EVehicle* host = Truck();
  EVehicle* client = Truck(3);  // its prototype has no fourth child
  VehicleRoleGTF& sender = Role(host);
  VehicleRoleGTF& receiver = Role(client);
  // Without a stream the call only reports what is pending: 2 while the ids are unsent, 0 once
  // they have gone out.
  EXPECT_EQ(sender.WriteNetUpdate(nullptr, 0), 2);
  MemoryArchive light;
  // The light update leaves the ids out, so it must not mark them as sent.
  EXPECT_EQ(sender.WriteNetUpdate(&light, 2), 0);
  ASSERT_TRUE(receiver.ReadNetUpdate(&light));
  EXPECT_EQ(sender.WriteNetUpdate(nullptr, 0), 2);  // still to send
  MemoryArchive full;
  EXPECT_EQ(sender.WriteNetUpdate(&full, 1), 1);
  ASSERT_TRUE(receiver.ReadNetUpdate(&full));
  EXPECT_EQ(full.GetBytesLeft(), 0);
  EXPECT_EQ(sender.WriteNetUpdate(nullptr, 0), 0);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(receiver.GetConnector(k), sender.GetConnector(k)) << k;
  // The fourth id arrives like the others, but this prototype has no child to take an offset from.
  Expect(receiver.mOffsets[3], VisVector_cl(0, 0, 0));
  Expect(receiver.mOffsets[2], VisVector_cl(-200, 20, 80));
  MemoryArchive cut;
  cut.Write(static_cast<unsigned char>(1));
  // One byte and one int are too short for four slots, so the read must fail.
  cut.Write(static_cast<int>(5));
  EXPECT_FALSE(receiver.ReadNetUpdate(&cut));
  for (int32_t& id : receiver.mConnectorIds) id = -1;  // the host's connectors
  gScene->RemoveActor(client);
  gScene->RemoveActor(host);
}

}  // namespace
