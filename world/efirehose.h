#pragma once
// EFireHose: the hose a fire fighter lays from a water source (a hydrant or
// a vehicle's connector) to himself. Geometry only: every drawn frame it
// follows the person, lies on the ground in up to three sections that freeze
// one after another as he walks away, drapes up to the source's connection
// point and up to his nozzle, and is drawn as five camera-facing strips with
// three connector models. The scene owns the hoses.
#include <cstdint>

#include "engine/math/vismatrix3x3.h"
#include "engine/math/visvector.h"

class Archive;
class EGenericObject;
class EPerson;
class VisBaseEntity_cl;
class VisMeshBuffer_cl;
class VisMeshBufferObject_cl;

class EFireHose {
 public:
  static constexpr int kSourcePoints = 7;
  static constexpr int kSectionPoints = 30;
  static constexpr int kStrips = 5;
  // The strips: the source part, the three sections, the person part.
  enum Strip { kStripSource = 0, kStripSection1 = 1, kStripSection2 = 2, kStripSection3 = 3, kStripPerson = 4 };
  // The models of the couplings at the relay points and of the connector at the source.
  static constexpr const char* kCouplingModel = "mod:/Models/Objects/Equipment/firehose_connector02.V3O";
  static constexpr const char* kConnectorModel = "mod:/Models/Objects/Equipment/firehose_connector01.V3O";
  static constexpr const char* kTexture = "mod:/Textures/firehose.dds";

  // A negative id takes the next value of the process-wide counter.
  explicit EFireHose(int id);
  // Clears the hose links of the person and the source.
  ~EFireHose();
  EFireHose(const EFireHose&) = delete;
  EFireHose& operator=(const EFireHose&) = delete;

  int GetId() const { return mId; }
  void SetPerson(EPerson* person);
  void SetSource(EGenericObject* source);
  // The person and the source, null when they left the scene.
  EPerson* GetPerson() const;
  EGenericObject* GetSource() const;
  int GetPersonId() const { return mPersonId; }
  int GetSourceId() const { return mSourceId; }

  // Once per drawn frame.
  void Update();
  // True when a relay point is fixed and the point lies more than 500 units from relay point 2.
  bool IsOutOfReach(const VisVector_cl& point) const;
  // 1 or 2 when the point lies before relay point 1 or 2 along the hose; 0 else.
  int GetNumWaypoints(float x, float y) const;
  // The two guide points around relay point 1 or 2; false for any other which.
  bool GetWaypoints(int which, VisVector_cl& first, VisVector_cl& second) const;
  // The same queries under the names the moves along the hose use.
  int GetBendsToPass(float x, float y) const { return GetNumWaypoints(x, y); }
  bool GetBendPassPoints(int bend, VisVector_cl& first, VisVector_cl& second) const {
    return GetWaypoints(bend, first, second);
  }

  bool SerializeTo(Archive& archive);
  bool SerializeFrom(Archive& archive);

  int GetMode() const { return mMode; }
  bool IsStripVisible(int strip) const;
  bool IsCouplingVisible(int coupling) const;
  const VisVector_cl& GetRelayPoint(int index) const { return mRelay[index]; }
  const VisVector_cl& GetConnection() const { return mConnection; }
  const VisVector_cl& GetNozzle() const { return mNozzle; }
  // The texture's running v (shared by all hoses), kept within 0 .. 1.
  static float GetTextureRun() { return sTextureRun; }
  // The process-wide id counter.
  static void SetIdCounter(int value) { sIdCounter = value; }

  int32_t mId;
  bool mFirstUpdate = true;
  bool mUpright = true;
  int32_t mMode = 0;
  VisVector_cl mConnection;
  VisVector_cl mSourcePoints[kSourcePoints];
  VisVector_cl mSections[3][kSectionPoints];
  VisVector_cl mPersonPoints[kSourcePoints];
  VisVector_cl mNozzle;
  VisVector_cl mRelay[4];
  VisVector_cl mDirection[3];
  VisVector_cl mGuide[4];

 private:
  void CreateStrips();
  void ShowStrip(int strip, bool visible);
  // Writes one strip's vertex pairs from its centre points.
  void WriteStrip(int strip, const VisVector_cl* points, int count, const VisVector_cl* previous,
                  const VisVector_cl* next, const VisVector_cl& camera, bool fixedLastV, bool ownFirstV);
  float FloorUnder(const VisVector_cl& point, float reference) const;
  void PlaceCouplings();

  int32_t mPersonId = -1;
  int32_t mSourceId = -1;
  VisBaseEntity_cl* mCouplings[2] = {nullptr, nullptr};
  VisBaseEntity_cl* mConnector = nullptr;
  VisMeshBuffer_cl* mBuffers[kStrips] = {};
  VisMeshBufferObject_cl* mObjects[kStrips] = {};
  bool mStripVisible[kStrips] = {};
  bool mCouplingVisible[2] = {false, false};

  static int sIdCounter;
  static float sTextureRun;
  static float sConnectionRun;
};
