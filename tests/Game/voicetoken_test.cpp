// The voice tokens: the word commands and the tokens they push, the queue's push rule, and the
// sentences that select, move, switch and fail with their spoken replies.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Game/controlscreens.h"
#include "Game/eunitcatalog.h"
#include "Game/game.h"
#include "Game/voicetoken.h"
#include "Game/voicetokenqueue.h"
#include "app/registrations/worldregistrations.h"
#include "baselib/commands/commandmanager.h"
#include "tests/Game/gamefixture.h"
#include "tests/support/files.h"
#include "units/evehicle.h"

namespace {

std::vector<std::string> gReplies;

void RecordReply(const std::vector<BLWString>& samples) {
  std::string line;
  for (const BLWString& s : samples) line += (line.empty() ? "" : " ") + std::string(s.ToNarrow().Text());
  gReplies.push_back(line);
}

// A token that waits until the queue holds three tokens, counting its runs.
class WaitingToken : public VoiceToken {
 public:
  explicit WaitingToken(int* runs) : VoiceToken(kNumber, 0), mRuns(runs) {}
  int Execute() override {
    ++*mRuns;
    return VoiceTokenQueue::GetInstance()->GetCount() >= 3 ? kDone : kWait;
  }

 private:
  int* mRuns;
};

class VoiceTokenTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    if (HasFatalFailure()) return;
    VoiceTokenQueue::Create();
    VoiceTokenQueue::InstallCommands();
    VoiceTokenQueue::SetReplyPlayer(RecordReply);
    controlscreens::ResetHeadless();
    gReplies.clear();
  }
  void TearDown() override {
    VoiceTokenQueue::GetInstance()->Clear();
    VoiceTokenQueue::SetReplyPlayer(nullptr);
    cvar::z4_voicecamctrl().SetBool(false);
    GameFixture::TearDown();
  }
  static VoiceTokenQueue& Q() { return *VoiceTokenQueue::GetInstance(); }
  static bool Run(const char* line) { return CommandManager::GetInstance()->Execute(line); }

  EVehicle* AddVehicle(int voiceNumber) {
    EVehicle* vehicle = new EVehicle();
    vehicle->mSelectable = true;
    vehicle->mCommandable = true;
    vehicle->mVoiceNumber = voiceNumber;
    EXPECT_NE(gScene->AddActor(vehicle, false), nullptr);
    return vehicle;
  }
};

TEST_F(VoiceTokenTest, ThePushRuleRunsTheHeadUntilTheSentenceEnds) {
  int runs = 0;
  EXPECT_EQ(Q().Push(new WaitingToken(&runs)), VoiceToken::kWait);
  EXPECT_EQ(Q().Push(new VoiceNumberToken(5)), VoiceToken::kWait);
  EXPECT_EQ(Q().GetCount(), 2);
  EXPECT_EQ(Q().Push(new VoiceNumberToken(6)), VoiceToken::kDone);
  EXPECT_EQ(runs, 3);
  EXPECT_EQ(Q().GetCount(), 0);
  // A lone number fails at once.
  EXPECT_EQ(Q().Push(new VoiceNumberToken(1)), VoiceToken::kFailed);
  EXPECT_EQ(Q().GetCount(), 0);
}

TEST_F(VoiceTokenTest, SelectPicksTheVehicleOfTheVoiceNumber) {
  AddVehicle(1);
  EVehicle* two = AddVehicle(2);
  ASSERT_TRUE(Run("selecttoken 2"));
  ASSERT_EQ(gScene->GetSelection().GetCount(), 1);
  EXPECT_EQ(gScene->GetSelection().GetHead()->value, two);
  EXPECT_EQ(Q().GetCount(), 0);
  ASSERT_TRUE(Run("selecttoken 9"));
  ASSERT_EQ(gReplies.size(), 1u);
  EXPECT_EQ(gReplies[0], "mod:Audio/FX/voices/speech/Woman/call161.wav");
}

TEST_F(VoiceTokenTest, SelectBehindALoneWaitingTokenKeepsIt) {
  int runs = 0;
  Q().Push(new WaitingToken(&runs));
  ASSERT_EQ(Q().GetCount(), 1);
  // The select verb does not clear a queue of exactly one token: the waiting head ends the
  // sentence once three tokens stand.
  Run("selecttoken 4");
  EXPECT_EQ(Q().GetCount(), 0);
  EXPECT_EQ(runs, 3);
}

TEST_F(VoiceTokenTest, SwitchWordsAreTheShortOnes) {
  Run("switchtoken police");
  EXPECT_EQ(Q().GetCount(), 0);
  EXPECT_EQ(controlscreens::Headless().departmentListOpened, -1);
  gGame->SetMission(Mission());
  Run("switchtoken POL");
  EXPECT_EQ(controlscreens::Headless().departmentListOpened, 1);
  ASSERT_EQ(gReplies.size(), 1u);
  EXPECT_EQ(gReplies[0], "mod:Audio/FX/voices/Speech/speech166.wav");
  gGame->SetMission(nullptr);
}

TEST_F(VoiceTokenTest, TheCameraWordAnswersAndWaitsForASlot) {
  Run("cameratoken");
  ASSERT_EQ(gReplies.size(), 1u);
  EXPECT_EQ(gReplies[0], "mod:Audio/FX/voices/Speech/speech118.wav");
  EXPECT_EQ(Q().GetCount(), 1);
  Run("settoken");
  EXPECT_EQ(Q().GetCount(), 2);
  Run("campostoken 2");
  EXPECT_EQ(Q().GetCount(), 0);
  // A camera word after another word fails at once.
  int runs = 0;
  Q().Push(new WaitingToken(&runs));
  Run("cameratoken");
  EXPECT_EQ(Q().GetCount(), 0);
}

// "camera store <n>", "camera <n>" and "camera delete <n>" keep, recall and forget the radar's
// camera position n (slot n - 1), each with its answer; a slot that holds nothing ends silently.
TEST_F(VoiceTokenTest, TheCameraSentencesStoreRecallAndDeleteTheCameraSlots) {
  const struct {
    std::vector<const char*> words;
    const char* reply;  // "" for none
    bool slots[3];
    int recalled;
  } cases[] = {
      {{"cameratoken", "campostoken 1"}, "", {false, false, false}, -1},
      {{"cameratoken", "settoken", "campostoken 2"}, "speech120", {false, true, false}, -1},
      {{"cameratoken", "settoken", "campostoken 3"}, "speech121", {false, true, true}, -1},
      {{"cameratoken", "campostoken 2"}, "speech123", {false, true, true}, 1},
      {{"cameratoken", "deletetoken", "campostoken 3"}, "speech127", {false, true, false}, 1},
      {{"cameratoken", "deletetoken", "campostoken 3"}, "", {false, true, false}, 1},
      {{"cameratoken", "campostoken 3"}, "", {false, true, false}, 1},
      {{"cameratoken", "settoken", "campostoken 9"}, "", {false, true, false}, 1},
  };
  for (const auto& c : cases) {
    std::string sentence;
    for (const char* word : c.words) sentence += std::string(word) + " ";
    SCOPED_TRACE(sentence);
    gReplies.clear();
    for (const char* word : c.words) Run(word);
    EXPECT_EQ(Q().GetCount(), 0);
    ASSERT_FALSE(gReplies.empty());
    EXPECT_EQ(gReplies[0], "mod:Audio/FX/voices/Speech/speech118.wav") << "the camera word's answer";
    if (*c.reply != '\0') {
      ASSERT_EQ(gReplies.size(), 2u);
      EXPECT_EQ(gReplies[1], std::string("mod:Audio/FX/voices/Speech/") + c.reply + ".wav");
    } else {
      EXPECT_EQ(gReplies.size(), 1u);
    }
    for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(controlscreens::Headless().cameraSlots[slot], c.slots[slot]) << slot;
    EXPECT_EQ(controlscreens::Headless().cameraRecalled, c.recalled);
  }
}

// "person <n>" picks a personnel unit in the crew window, "add person" and "remove person" take
// one into the crew and out of it; without the window, or with a number no unit has, nothing.
TEST_F(VoiceTokenTest, PersonSentencesPutTheCrewWindowsCrewTogether) {
  ControlHeadless& crew = controlscreens::Headless();
  Run("crewtoken 3");
  EXPECT_EQ(Q().GetCount(), 0) << "no crew window";
  EXPECT_TRUE(gReplies.empty());
  crew.crewWindowShown = true;
  const struct {
    const char* number;
    const char* verb;
    const char* replies;  // the pick's answer, then the verb's
    std::vector<std::string> crewAfter;
  } cases[] = {
      {"crewtoken 3", "addcrewtoken", "speech33 speech42|speech43", {"DIVER"}},
      {"crewtoken 12", "addcrewtoken", "speech169 speech42|speech43", {"DIVER", "DOG LEADER"}},
      {"crewtoken 3", "removecrewtoken", "speech33 speech42|speech44", {"DOG LEADER"}},
      {"crewtoken 3", "removecrewtoken", "speech33 speech42", {"DOG LEADER"}},
      {"crewtoken 13", "addcrewtoken", "", {"DOG LEADER"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.number) + " " + c.verb);
    gReplies.clear();
    Run(c.number);
    Run(c.verb);
    EXPECT_EQ(Q().GetCount(), 0);
    std::string replies;
    for (const std::string& line : gReplies) {
      std::string shortLine;
      for (size_t at = 0; (at = line.find("speech", at)) != std::string::npos;) {
        const size_t end = line.find(".wav", at);
        shortLine += (shortLine.empty() ? "" : " ") + line.substr(at, end - at);
        at = end;
      }
      replies += (replies.empty() ? "" : "|") + shortLine;
    }
    EXPECT_EQ(replies, c.replies);
    EXPECT_EQ(crew.crew, c.crewAfter);
  }
  EXPECT_EQ(crew.crewSelected, "DIVER");
}

// "send" places the crew window's order; "send to" places it with a target still to be named,
// which the location then gives.
TEST_F(VoiceTokenTest, SendAndSendToPlaceTheCrewWindowsOrder) {
  ControlHeadless& crew = controlscreens::Headless();
  Run("sendtoken");
  EXPECT_EQ(crew.crewOrdersPlaced, 0);
  EXPECT_TRUE(gReplies.empty());
  crew.crewWindowShown = true;
  Run("sendtoken");
  EXPECT_EQ(crew.crewOrdersPlaced, 1);
  EXPECT_FALSE(crew.crewWindowShown);
  EXPECT_EQ(gReplies, std::vector<std::string>{"mod:Audio/FX/voices/Speech/speech47.wav"});

  gReplies.clear();
  crew.crewWindowShown = true;
  gScene->AddVoiceLocation(BLString("Yard"), VisVector_cl(100.0f, 200.0f, 0.0f), 5);
  Run("sendtotoken");
  EXPECT_EQ(crew.crewOrdersPlaced, 2);
  EXPECT_TRUE(screens::Headless().navigatorTargetMode);
  EXPECT_EQ(Q().GetCount(), 1) << "waits for the target";
  gGame->GetOrderStack().PushPending(EOrder());  // what the placed order left waiting
  Run("loctoken 5");
  EXPECT_EQ(Q().GetCount(), 0);
  EXPECT_FALSE(gGame->GetOrderStack().HasPendingOrders()) << "the orders have their target";
  ASSERT_FALSE(gReplies.empty());
  EXPECT_EQ(gReplies.back(), "mod:Audio/FX/voices/Speech/speech48.wav mod:Audio/FX/voices/Speech/speech132.wav");
}

// "vehicle <n>" picks the unit from its department's order list when that list is up and the
// catalogue offers the unit, answering with the unit's sample and speech29.
TEST_F(VoiceTokenTest, AVehicleNumberPicksTheUnitFromItsShownOrderList) {
  for (const char* unit : {"Fire Department/LF", "Police/FLIGHT"})
    ASSERT_TRUE(WriteFile(dir.File(std::string("base/Units/Vehicles/") + unit + "/unit.xml"),
                          std::string("<?xml version=\"1.0\" ?>\n<unit id=\"") + (std::strchr(unit, '/') + 1) +
                              "\"><campaign><missions value=\"0\"><prototype name=\"v.z4p\"/></missions>"
                              "</campaign></unit>\n"));
  EUnitCatalog catalog;
  catalog.Reload();
  gUnitCatalog = &catalog;
  gGame->SetMission(Mission());
  ControlHeadless& screens = controlscreens::Headless();
  const struct {
    const char* word;
    int listShown;
    const char* selected;
    const char* reply;
  } cases[] = {
      {"vehicletoken 8", -1, "", ""},  // the list is not up
      {"vehicletoken 8", 1, "", ""},   // another department's list
      {"vehicletoken 8", 0, "LF", "speech09.wav mod:Audio/FX/voices/Speech/speech29.wav"},
      {"vehicletoken 15", 1, "FLIGHT", "speech17.wav mod:Audio/FX/voices/Speech/speech29.wav"},
      {"vehicletoken 0", 0, "", ""},   // a unit the catalogue does not know
      {"vehicletoken 28", 0, "", ""},  // no unit has the number
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.word) + " list " + std::to_string(c.listShown));
    gReplies.clear();
    screens.orderListShown = c.listShown;
    screens.orderListSelected.clear();
    Run(c.word);
    EXPECT_EQ(Q().GetCount(), 0);
    EXPECT_EQ(screens.orderListSelected, c.selected);
    if (*c.reply != '\0') {
      ASSERT_EQ(gReplies.size(), 1u);
      EXPECT_EQ(gReplies[0], std::string("mod:Audio/FX/voices/Speech/") + c.reply);
    } else {
      EXPECT_TRUE(gReplies.empty());
    }
  }
  gGame->SetMission(nullptr);
  gUnitCatalog = nullptr;
}

// The speech sample names of the replies, one line per reply ("speech09 speech42|speech45").
std::string ShortReplies() {
  std::string replies;
  for (const std::string& line : gReplies) {
    std::string shortLine;
    for (size_t at = 0; (at = line.find("speech", at)) != std::string::npos;) {
      const size_t end = line.find(".wav", at);
      shortLine += (shortLine.empty() ? "" : " ") + line.substr(at, end - at);
      at = end;
    }
    replies += (replies.empty() ? "" : "|") + shortLine;
  }
  return replies;
}

// In the open transport menu "vehicle <n>" picks the unit's entry and "add/remove vehicle" puts
// it into the squad or takes it out; the catalogue's order lists are not asked.
TEST_F(VoiceTokenTest, VehicleSentencesPutTheTransportMenusSquadTogether) {
  ControlHeadless& screens = controlscreens::Headless();
  screens.orderListShown = 0;
  Run("vehicletoken 8");
  EXPECT_EQ(Q().GetCount(), 0) << "without the menu: the order list, whose catalogue is empty";
  EXPECT_TRUE(screens.transportEntry.empty());
  screens.transportMenuShown = true;
  const struct {
    const char* number;
    const char* verb;  // null: the sentence ends at the number
    const char* replies;
    std::vector<std::string> squadAfter;
  } cases[] = {
      {"vehicletoken 8", "addvehicletoken", "speech09 speech42|speech45", {"LF"}},
      {"vehicletoken 17", "addvehicletoken", "speech18 speech42|speech45", {"LF", "RTW"}},
      {"vehicletoken 8", "addvehicletoken", "speech09 speech42|speech45", {"LF", "RTW", "LF"}},
      {"vehicletoken 8", "removevehicletoken", "speech09 speech42|speech46", {"LF", "RTW"}},
      {"vehicletoken 0", "removevehicletoken", "speech01 speech42", {"LF", "RTW"}},  // not in the squad
      {"vehicletoken 17", "addcrewtoken", "speech18 speech42", {"LF", "RTW"}},       // a personnel verb
      {"vehicletoken 28", nullptr, "", {"LF", "RTW"}},                               // no unit has the number
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.number) + " " + (c.verb != nullptr ? c.verb : "-"));
    gReplies.clear();
    Run(c.number);
    if (c.verb != nullptr) {
      EXPECT_EQ(Q().GetCount(), 1) << "the picked entry waits for its verb";
      Run(c.verb);
    }
    EXPECT_EQ(Q().GetCount(), 0);
    EXPECT_EQ(ShortReplies(), c.replies);
    EXPECT_EQ(screens.transportVehicles, c.squadAfter);
  }
  EXPECT_EQ(screens.transportEntry, "RTW");
  EXPECT_TRUE(screens.orderListSelected.empty());
  // A vehicle word behind another word picks nothing and ends the sentence.
  Run("crewtoken 3");
  ASSERT_EQ(Q().GetCount(), 1);
  EXPECT_EQ(screens.transportEntry, "DIVER");
  Run("vehicletoken 8");
  EXPECT_EQ(Q().GetCount(), 0);
  EXPECT_EQ(screens.transportEntry, "DIVER");
  EXPECT_EQ(screens.transportVehicles, (std::vector<std::string>{"LF", "RTW"}));
}

// Without a crew window the personnel sentences fall back on the transport menu.
TEST_F(VoiceTokenTest, PersonSentencesFallBackOnTheTransportMenu) {
  ControlHeadless& screens = controlscreens::Headless();
  screens.transportMenuShown = true;
  const struct {
    const char* number;
    const char* verb;
    const char* replies;
    std::vector<std::string> squadAfter;
  } cases[] = {
      {"crewtoken 11", "addcrewtoken", "speech41 speech42|speech43", {"DOCTOR"}},
      {"crewtoken 12", "addcrewtoken", "speech169 speech42|speech43", {"DOCTOR", "DOG LEADER"}},
      {"crewtoken 11", "removecrewtoken", "speech41 speech42|speech44", {"DOG LEADER"}},
      {"crewtoken 11", "removecrewtoken", "speech41 speech42", {"DOG LEADER"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.number) + " " + c.verb);
    gReplies.clear();
    Run(c.number);
    Run(c.verb);
    EXPECT_EQ(Q().GetCount(), 0);
    EXPECT_EQ(ShortReplies(), c.replies);
    EXPECT_EQ(screens.transportPersons, c.squadAfter);
  }
  EXPECT_EQ(screens.transportEntry, "DOCTOR");
  EXPECT_TRUE(screens.crew.empty());
  // With the crew window up its crew takes the person, not the menu's squad.
  screens.crewWindowShown = true;
  Run("crewtoken 3");
  Run("addcrewtoken");
  EXPECT_EQ(screens.crew, std::vector<std::string>{"DIVER"});
  EXPECT_EQ(screens.transportPersons, std::vector<std::string>{"DOG LEADER"});
}

// The department words switch the open transport menu's department, also in a tutorial and
// without a mission; "send" sends its squad.
TEST_F(VoiceTokenTest, SwitchAndSendWorkTheOpenTransportMenu) {
  ControlHeadless& screens = controlscreens::Headless();
  screens.transportMenuShown = true;
  const struct {
    const char* word;
    int department;
  } cases[] = {{"switchtoken fire", 0}, {"switchtoken pol", 1}, {"switchtoken amb", 2}, {"switchtoken tec", 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    Run(c.word);
    EXPECT_EQ(Q().GetCount(), 0);
    EXPECT_EQ(screens.transportDepartment, c.department);
    EXPECT_EQ(screens.departmentListOpened, -1) << "the navigator's lists stay shut";
  }
  EXPECT_TRUE(gReplies.empty());
  Run("sendtoken");
  EXPECT_EQ(screens.transportSent, 1);
  EXPECT_FALSE(screens.transportMenuShown);
  EXPECT_EQ(gReplies, std::vector<std::string>{"mod:Audio/FX/voices/Speech/speech47.wav"});
  // Closed, the words fail again.
  gReplies.clear();
  Run("sendtoken");
  Run("switchtoken fire");
  EXPECT_EQ(screens.transportSent, 1);
  EXPECT_EQ(screens.transportDepartment, 3);
  EXPECT_TRUE(gReplies.empty());
}

TEST_F(VoiceTokenTest, AnUpperCaseGridLetterFailsWithTheErrorSound) {
  Run("postoken B12");
  EXPECT_EQ(Q().GetCount(), 0);
  ASSERT_EQ(gReplies.size(), 1u);
  EXPECT_EQ(gReplies[0], "mod:Audio/FX/misc/error.wav");
}

TEST_F(VoiceTokenTest, LocationsFailWithoutSoundOrFlyTheCamera) {
  gScene->AddVoiceLocation(BLString("Harbour"), VisVector_cl(100.0f, 200.0f, 0.0f), 5);
  Run("loctoken 0");
  EXPECT_TRUE(gReplies.empty());
  // Nothing selected and no camera control: the error sound.
  Run("loctoken 5");
  ASSERT_EQ(gReplies.size(), 1u);
  EXPECT_EQ(gReplies[0], "mod:Audio/FX/misc/error.wav");
  cvar::z4_voicecamctrl().SetBool(true);
  Run("loctoken 5");
  EXPECT_EQ(gReplies.size(), 1u);
  EXPECT_EQ(Q().GetCount(), 0);
}

TEST_F(VoiceTokenTest, ADroppedSendToGivesTheWaitingOrdersUp) {
  gGame->GetOrderStack().PushPending(EOrder());
  gGame->SetOrderTargetMode(true);
  Run("sendtotoken");
  EXPECT_EQ(Q().GetCount(), 0);
  EXPECT_FALSE(gGame->IsOrderTargetMode());
  EXPECT_FALSE(gGame->GetOrderStack().HasPendingOrders());
}

TEST(VoiceTokenTables, TheWordTablesHoldTheirUnits) {
  EXPECT_STREQ(VoiceTokenQueue::VehicleUnit(8), "LF");
  EXPECT_EQ(VoiceTokenQueue::VehicleDepartment(8), 0);
  EXPECT_STREQ(VoiceTokenQueue::VehicleUnit(27), "SEKHC");
  EXPECT_EQ(VoiceTokenQueue::VehicleDepartment(27), 1);
  EXPECT_EQ(VoiceTokenQueue::VehicleUnit(28), nullptr);
  EXPECT_STREQ(VoiceTokenQueue::PersonnelUnit(12), "DOG LEADER");
  EXPECT_EQ(VoiceTokenQueue::PersonnelUnit(13), nullptr);
}

}  // namespace
