/*
 * Checks what free play tells the other players, depending on the game mode: a host sends, a
 * single-player game sends nothing and a client only shows the weather. The session's send entries
 * are replaced by functions that write each call as a line of text, so a test compares the whole
 * sequence, including its order. An event is started and finished by hand to trigger the sends,
 * while the money goes out with an update.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game/sessionevents.h"
#include "baselib/xml/xmldocument.h"
#include "tests/Game/gamefixture.h"
#include "tests/freeplay/seededsetup.h"
#include "world/weathermanager.h"

namespace {

// Lambdas stored as plain entries cannot capture the fixture, so the lines are collected here and
// cleared by SetUp.
std::vector<std::string> gHostSends;

// A host whose send entries record what free play hands them (no event is made).
class FreeplayHostTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    if (HasFatalFailure()) return;
    gHostSends.clear();
    mSaved = GetSessionEvents();
    // Starts from a copy of the current table, so entries that are not replaced keep working and
    // mSaved stays as it was for TearDown.
    SessionEvents send = mSaved;
    send.freeplayEventShown = [](int run, const VisVector_cl&, const BLWString& id) -> MPEvent* {
      gHostSends.push_back("shown " + std::to_string(run) + " " + id.ToNarrow().Text());
      return nullptr;
    };
    send.freeplayEventFailed = [](const BLWString& id) -> MPEvent* {
      gHostSends.push_back(std::string("failed ") + id.ToNarrow().Text());
      return nullptr;
    };
    send.freeplayEventFinished = [](int run, bool success, int points) -> MPEvent* {
      gHostSends.push_back("finished " + std::to_string(run) + (success ? " +" : " -") + std::to_string(points));
      return nullptr;
    };
    send.freeplayScore = [](int total, int gained, const BLWString&) -> MPEvent* {
      gHostSends.push_back("score " + std::to_string(total) + " " + std::to_string(gained));
      return nullptr;
    };
    send.freeplayMoneyLeft = [](int money) -> MPEvent* {
      gHostSends.push_back("money " + std::to_string(money));
      return nullptr;
    };
    // Taken without a line, so music changes cannot disturb the exact comparisons.
    send.freeplayMusicLevel = [](float) -> MPEvent* { return nullptr; };
    SetSessionEvents(send);
  }
  void TearDown() override {
    SetSessionEvents(mSaved);
    GameFixture::TearDown();
  }
  SessionEvents mSaved;
};

class BookedEvent : public EFPEvent {
 public:
  BookedEvent() : EFPEvent(u"EFPBookedOnHost", u"ID_FREEPLAY_EVENT_TEST") { mEnabled = true; }
  int GetScore() override { return 40; }
};

}  // namespace

TEST_F(FreeplayHostTest, AHostSendsTheStartsTheBookingsAndTheMoney) {
  gGame->SetGameMode(3);
  EFreeplay freeplay;
  SetupSeeded(freeplay, 3, 2);
  auto owned = std::make_unique<BookedEvent>();
  // The plain pointer is taken first, because the move hands the event over to free play and
  // leaves owned empty.
  BookedEvent* event = owned.get();
  freeplay.AddEvent(std::move(owned));
  freeplay.StartEvent(event, VisVector_cl(1.0f, 2.0f, 0.0f));
  event->Finish(true);
  freeplay.StartEvent(event, VisVector_cl(1.0f, 2.0f, 0.0f));
  event->Finish(false);
  freeplay.SetMoney(1234);
  freeplay.Update();
  // The second update must not send the money again, since it has not changed; the expected list
  // holds it once.
  freeplay.Update();
  // The success gains 40 and brings the total to 140, and the score goes out before the finish.
  // The failure is announced before its finish, which carries no points.
  EXPECT_EQ(gHostSends, (std::vector<std::string>{"shown 0 ID_FREEPLAY_EVENT_TEST", "score 140 40", "finished 0 +40",
                                                  "shown 1 ID_FREEPLAY_EVENT_TEST", "failed ID_FREEPLAY_EVENT_TEST",
                                                  "finished 1 -0", "money 1234"}));
}

TEST_F(FreeplayHostTest, ASinglePlayerGameSendsNothing) {
  // The same steps as on the host, so an empty list can only come from the game mode.
  gGame->SetGameMode(0);
  EFreeplay freeplay;
  SetupSeeded(freeplay, 0);
  auto owned = std::make_unique<BookedEvent>();
  BookedEvent* event = owned.get();
  freeplay.AddEvent(std::move(owned));
  freeplay.StartEvent(event, VisVector_cl());
  event->Finish(true);
  freeplay.SetMoney(99);
  freeplay.Update();
  EXPECT_TRUE(gHostSends.empty());
}

// A client schedules nothing but shows the weather: every step applies the
// weather's values to its scene.
TEST_F(FreeplayHostTest, AClientsStepAppliesTheWeather) {
  gGame->SetGameMode(6);
  EFreeplay freeplay;
  SetupSeeded(freeplay, 3, 2);
  XmlDocument document;
  document.Parse(BLWString(u"<climate initial=\"wet\"><weather name=\"wet\" minduration=\"1\" maxduration=\"2\" "
                           u"changeduration=\"0\"><rain intensity=\"0.4\"/></weather></climate>")
                     .Text());
  WeatherManager* weather = WeatherManager::GetInstance();
  ASSERT_TRUE(weather->LoadStates(*document.FirstChildElement("climate")));
  // The override differs from the 0.4 of the loaded state, so reading 0.7 after the step shows
  // that the step applied it.
  weather->SetRainOverride(0.7f);
  freeplay.Update();
  EXPECT_FLOAT_EQ(weather->GetCurrentValues().mRain, 0.7f);
  // The tick count advances on a client too, although it starts no events.
  EXPECT_EQ(freeplay.GetTickCount(), 1);
  EXPECT_TRUE(gHostSends.empty());
  WeatherManager::Destroy();
  // The weather and the game mode outlast the local free play, so both are put back.
  gGame->SetGameMode(0);
}
