/*
 * Checks force-feedback effects against a recording driver, the conversion of an effect
 * description to haptic values, and a game controller built on both. An effect keeps its
 * parameters to itself until Download creates it on the driver; after that, changes go to the
 * driver in groups. The fake driver notes each request it is tested for and can be told to refuse
 * some of them. The controller tests put a pad in the mouse's place and feed it joystick records
 * under the mouse's device id.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "input/devicegamecontroller.h"
#include "input/forcefeedbackdriver.h"
#include "input/forcefeedbackeffect.h"
#include "input/hapticdriver.h"
#include "tests/input/inputfixture.h"

using inputtest::ActionA;
using inputtest::ActionB;

namespace {

// A force-feedback device that records what it is asked.
class FakeDriver : public ForceFeedbackDriver {
 public:
  // Offers one constant force, and only when the mask asks for that type. The controller picks its
  // effect from this list.
  bool EnumEffects(unsigned mask, std::vector<ForceFeedbackEffectInfo>& effects) override {
    effects.clear();
    if (mask & ForceFeedbackEffect::kTypeConstant) {
      ForceFeedbackEffectInfo info;
      info.guid = 1;
      info.effectType = FFT_CONSTANTFORCE | FFT_FFATTACK;
      info.name = "Constant";
      effects.push_back(info);
    }
    return true;
  }
  // A negative answer means failure; 7 is just a handle, which the other methods ignore. The
  // attempt is counted even when it is refused.
  int CreateEffect(const ForceFeedbackEffectInfo&, const ForceFeedbackDescription& d) override {
    ++creates;
    if (failCreate) return -1;
    lastDuration = d.duration;
    // The cast holds only for constant forces, the one kind these tests create.
    if (d.typeSpecific != nullptr) lastMagnitude = static_cast<const ForceFeedbackConstant*>(d.typeSpecific)->magnitude;
    lastEnvelope = d.envelope != nullptr;
    return 7;
  }
  bool SetParameters(int, const ForceFeedbackDescription& d, unsigned groups) override {
    // Noted before the answer, so refused calls are recorded too.
    groupsSet.push_back(groups);
    lastDuration = d.duration;
    return !failParameters;
  }
  bool Download(int) override {
    ++downloads;
    return true;
  }
  bool Unload(int) override {
    ++unloads;
    return true;
  }
  bool Start(int, uint32_t iterations, uint32_t) override {
    // As with the parameters, a refused start still leaves its iteration count behind.
    starts.push_back(iterations);
    return !failStart;
  }
  bool Stop(int) override {
    ++stops;
    return true;
  }
  bool GetStatus(int, uint32_t& s) override {
    s = status;
    return !failStatus;
  }

  int creates = 0, downloads = 0, unloads = 0, stops = 0;
  std::vector<uint32_t> starts;
  std::vector<unsigned> groupsSet;
  uint32_t lastDuration = 0;
  int32_t lastMagnitude = 0;
  bool lastEnvelope = false;
  // Each flag makes one kind of call fail. The call is still recorded, so a test can tell a
  // refusal by the device from a call that never reached it.
  bool failCreate = false, failParameters = false, failStart = false, failStatus = false;
  uint32_t status = 0;
};

// Carries attack and fade, unlike the entry of EnumEffects, which has attack only.
ForceFeedbackEffectInfo ConstantInfo() {
  ForceFeedbackEffectInfo info;
  info.guid = 1;
  info.effectType = FFT_CONSTANTFORCE | FFT_FFATTACK | FFT_FFFADE;
  info.name = "Constant";
  return info;
}

// Effect parameters are numbered from a base tag; envelope tags are the plain small numbers.
constexpr uint32_t P(uint32_t n) { return ForceFeedbackEffect::kParameterTag + n; }

}  // namespace

TEST(ForceFeedback, AnEffectMustBeDownloadedOnceBeforeItPlays) {
  FakeDriver device;
  ForceFeedbackEffect effect(ConstantInfo());
  EXPECT_EQ(effect.GetFlags(),
            ForceFeedbackEffect::kTypeConstant | ForceFeedbackEffect::kAttack | ForceFeedbackEffect::kFade | 0x7800u);
  // Before the download the effect answers by itself: the device sees no start.
  EXPECT_EQ(effect.Start(1, 0), ForceFeedbackEffect::kNotCreated);
  EXPECT_EQ(effect.Stop(), ForceFeedbackEffect::kNotCreated);
  EXPECT_EQ(effect.Unload(), ForceFeedbackEffect::kNotCreated);
  EXPECT_EQ(effect.GetStatus(), ForceFeedbackEffect::kNotPlaying);
  EXPECT_TRUE(device.starts.empty());

  EXPECT_EQ(effect.Download(device), ForceFeedbackEffect::kOk);
  // The driver is given an envelope although the test has set none.
  EXPECT_TRUE(device.lastEnvelope);
  EXPECT_EQ(effect.Download(device), ForceFeedbackEffect::kAlreadyCreated);
  EXPECT_EQ(device.creates, 1);
  // Restart plays the effect for one iteration.
  EXPECT_EQ(effect.Restart(), ForceFeedbackEffect::kOk);
  EXPECT_EQ(device.starts, (std::vector<uint32_t>{1}));
  device.status = 1;
  EXPECT_EQ(effect.GetStatus(), 1);
  device.failStatus = true;
  EXPECT_EQ(effect.GetStatus(), ForceFeedbackEffect::kStatusFailed);

  // Unloaded and downloaded again, the same effect goes back to the device.
  EXPECT_EQ(effect.Unload(), ForceFeedbackEffect::kOk);
  EXPECT_TRUE(effect.IsUnloaded());
  EXPECT_EQ(effect.Download(device), ForceFeedbackEffect::kOk);
  // The first Download went through CreateEffect alone. After Unload the effect still exists on
  // the device, so only the driver's Download is called: one creation and one download in total.
  EXPECT_EQ(device.creates, 1);
  EXPECT_EQ(device.downloads, 1);

  device.failStart = true;
  EXPECT_EQ(effect.Start(2, 0), ForceFeedbackEffect::kStartFailed);
  // A failed start does not undo the creation.
  EXPECT_TRUE(effect.IsCreated());
}

TEST(ForceFeedback, ParametersWaitForTheDownloadAndGoInGroupsAfterIt) {
  FakeDriver device;
  ForceFeedbackEffect effect(ConstantInfo());
  int32_t direction[2] = {9000, 0};
  // The list ends at tag 0. The unknown tag 12345 is passed over and the call still answers kOk.
  // The direction travels as an address, and the same address is read back below, so the array has
  // to stay alive while the effect uses it.
  const ForceFeedbackTag tags[] = {
      {P(1), 5000}, {P(5), 250000}, {12345, 99}, {P(4), reinterpret_cast<intptr_t>(direction)}, {0, 0}};
  EXPECT_EQ(effect.SetParameters(tags), ForceFeedbackEffect::kOk);
  // Nothing reaches the device yet; the values wait in the effect.
  EXPECT_TRUE(device.groupsSet.empty());
  // GetParameters fills in the value beside each tag, up to the closing 0.
  ForceFeedbackTag read[] = {{P(1), 0}, {P(5), 0}, {P(4), 0}, {0, 0}};
  effect.GetParameters(read);
  EXPECT_EQ(read[0].value, 5000);
  EXPECT_EQ(read[1].value, 250000);
  // A pointer-sized value keeps its whole address.
  EXPECT_EQ(reinterpret_cast<int32_t*>(read[2].value), direction);

  ASSERT_EQ(effect.Download(device), ForceFeedbackEffect::kOk);
  // The creation carried the waiting values.
  EXPECT_EQ(device.lastMagnitude, 5000);
  EXPECT_EQ(device.lastDuration, 250000u);
  const ForceFeedbackTag more[] = {{P(5), 100}, {P(1), -3000}, {P(21), 8000}, {0, 0}};
  EXPECT_EQ(effect.SetParameters(more), ForceFeedbackEffect::kOk);
  // One driver call for each group, in the effect's own order: the list names the duration first,
  // but the type-specific part is sent before it.
  EXPECT_EQ(device.groupsSet, (std::vector<unsigned>{ForceFeedbackDriver::kTypeSpecific, ForceFeedbackDriver::kDuration,
                                                     ForceFeedbackDriver::kGain}));
  device.failParameters = true;
  EXPECT_EQ(effect.SetParameters(more), ForceFeedbackEffect::kSetParametersFailed);

  const ForceFeedbackTag envelope[] = {{1, 100}, {2, 2000}, {5, 300}, {6, 4000}, {0, 0}};
  EXPECT_EQ(effect.SetEnvelope(envelope), ForceFeedbackEffect::kSetParametersFailed);
  ForceFeedbackTag back[] = {{6, 0}, {1, 0}, {0, 0}};
  effect.GetEnvelope(back);
  // The device refused the envelope, yet the effect has kept its values. Tags can be read in any
  // order.
  EXPECT_EQ(back[0].value, 4000);
  EXPECT_EQ(back[1].value, 100);
}

TEST(ForceFeedback, AnEffectWithoutATypeOrADeviceRefusesTheDownload) {
  FakeDriver device;
  ForceFeedbackEffect none;
  // Without a type the download is refused with a code of its own, distinct from a creation that
  // the device turns down.
  EXPECT_EQ(none.Download(device), ForceFeedbackEffect::kNoType);
  ForceFeedbackEffect effect(ConstantInfo());
  device.failCreate = true;
  EXPECT_EQ(effect.Download(device), ForceFeedbackEffect::kCreateFailed);
  EXPECT_FALSE(effect.IsCreated());
}

TEST(ForceFeedback, DescriptionsBecomeTheHapticDevicesRanges) {
  // Force feedback counts levels to 10000 and times in microseconds; the haptic side counts levels
  // to 32767 and times in milliseconds.
  ForceFeedbackConstant constant{-10000};
  ForceFeedbackEnvelope envelope{20, 5000, 100000, 0, 200000};
  int32_t direction[1] = {18000};
  ForceFeedbackDescription d;
  d.flags = kFFPolar;
  d.axisCount = 1;
  d.direction = direction;
  d.duration = kFFInfinite;
  d.startDelay = 5000;
  d.envelope = &envelope;
  d.typeSpecificSize = sizeof constant;
  d.typeSpecific = &constant;
  const VisHapticEffect_t e = HapticDriver::ToHaptic(VIS_HAPTIC_CONSTANT, d);
  // -10000 is the full negative level and becomes -32767.
  EXPECT_EQ(e.level, -32767);
  // An infinite duration becomes the largest 32-bit value instead of being divided by 1000.
  EXPECT_EQ(e.length, 0xFFFFFFFFu);
  EXPECT_EQ(e.delay, 5u);
  EXPECT_EQ(e.direction[0], 18000);
  EXPECT_FALSE(e.cartesian);
  // 5000 of 10000 is half of 32767, 16383.5, cut down to 16383. The attack time of 100000 becomes
  // 100.
  EXPECT_EQ(e.attackLevel, 16383u);
  EXPECT_EQ(e.attackLength, 100u);
  EXPECT_EQ(e.fadeLength, 200u);
}

namespace {

// A game controller on an engine device of its own (the fixture's second device).
class ControllerTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    // Device 0 is the keyboard and device 1 the mouse. Once unregistered, the mouse belongs to the
    // test, which deletes it; its engine id is then free for the pad.
    InputDevice* mouse = manager->GetDevice(1);
    manager->UnregisterDevice(mouse);
    delete mouse;
    manager->RegisterAction("A", ActionA);
    manager->RegisterAction("B", ActionB);
    VisInputDeviceInfo_t info;
    info.id = VisInput_cl::kMouse;
    info.kind = VIS_INPUTDEVICE_CONTROLLER;
    info.name = "Pad";
    info.forceFeedback = true;
    for (int type : {VIS_INPUTOBJ_XAXIS, VIS_INPUTOBJ_YAXIS}) {
      VisInputObject_t axis;
      axis.type = type;
      axis.name = "axis";
      // The axes run from 0 to 65535, so the centre is 32767 and not 0.
      axis.rangeMin = 0;
      axis.rangeMax = 65535;
      info.objects.push_back(axis);
    }
    for (int i = 0; i < 4; ++i) {
      VisInputObject_t button;
      button.type = VIS_INPUTOBJ_BUTTON;
      button.instance = i;
      button.name = "button";
      info.objects.push_back(button);
    }
    // The driver is a member of the fixture, so it is still there when TearDown ends the manager.
    pad = new DeviceGameController(*manager, &driver);
    ASSERT_TRUE(pad->Init(info));
    manager->RegisterDevice(pad);
  }

  // Injects a raw axis position, not a movement, under the id the pad has taken over.
  void Axis(int axis, int value) {
    VisInputRecord_t r;
    r.kind = VIS_INPUTREC_JOYAXIS;
    r.device = VisInput_cl::kMouse;
    r.index = axis;
    r.x = value;
    VisInput_cl::Inject(r);
  }

  FakeDriver driver;
  DeviceGameController* pad = nullptr;
};

}  // namespace

TEST_F(ControllerTest, AxesDeliverTheirChangeAroundTheCentreAndButtonsTheirPresses) {
  EXPECT_EQ(pad->GetNamePrefix(), "Game0");
  // The plus half starts at the centre, 65535 / 2 rounded down.
  EXPECT_EQ(Control("Game0.X0+")->GetRangeStart(), 32767);
  ASSERT_TRUE(manager->Bind("Game0.X0+", "A"));
  ASSERT_TRUE(manager->Bind("Game0.X0-", "B"));
  ASSERT_TRUE(manager->Bind("Game0.Button2", "A"));
  ASSERT_TRUE(pad->Acquire());
  Axis(0, 65535);
  Frame();
  ASSERT_EQ(Heard().size(), 1u);
  // The value has a fraction, so only its beginning is compared.
  EXPECT_EQ(Heard()[0].substr(0, 4), "A:1.");
  // The upper side is one step longer than the lower: 65535 - 32767 = 32768.
  EXPECT_EQ(pad->GetDeflection(0), 32768);
  EXPECT_EQ(Input::GetAnyPressedControl(), Control("Game0.X0+"));
  Axis(0, 32767);
  Frame();
  // Returning to the centre is a change to the left, so the minus half reports it, as a positive
  // value.
  EXPECT_EQ(Heard().back().substr(0, 4), "B:1.");
  EXPECT_EQ(pad->GetDeflection(0), 0);

  VisInputRecord_t press;
  press.kind = VIS_INPUTREC_JOYBUTTON;
  press.device = VisInput_cl::kMouse;
  press.index = 2;
  press.down = true;
  VisInput_cl::Inject(press);
  Axis(0, 0);
  Frame();
  EXPECT_TRUE(pad->IsButtonDown(2));
  // Drops the lines of the press and of the move to the left end, leaving only what the release
  // says.
  Heard().clear();
  pad->ReleaseAll();
  // The A:1 is the axis going back from 0 to the centre, a change to the right that the plus half
  // reports. The A:-1 is button 2 being released.
  EXPECT_EQ(Heard(), (std::vector<std::string>{"A:1", "A:-1"}));
}

TEST_F(ControllerTest, ItsEffectIsTheFirstConstantForceAndEveryAcquisitionStartsIt) {
  EXPECT_TRUE(pad->HasForceFeedback());
  EXPECT_EQ(pad->GetEffect().GetName(), "Constant");
  ASSERT_TRUE(pad->Acquire());
  EXPECT_TRUE(driver.starts.empty());  // not downloaded: the start answers 3
  ASSERT_EQ(pad->GetEffect().Download(driver), ForceFeedbackEffect::kOk);
  pad->Unacquire();
  ASSERT_TRUE(pad->Acquire());
  // Only the second acquisition reaches the device, with one iteration, because the effect had
  // been downloaded by then.
  EXPECT_EQ(driver.starts, (std::vector<uint32_t>{1}));
}
