// The scene's console commands: "idinfo" names each actor type and the
// model-carrying ones with id, name and prototype; "fireinfo" shows an
// object's fires as they burn and show; "settime" takes hours
// 0 to 23 only; "serto" and "serfrom" take plain names only and write and read
// under the base folder.
#include <gtest/gtest.h>

#include "baselib/commands/commandmanager.h"
#include "tests/world/objectfixture.h"
#include "world/efireobject.h"
#include "world/escene.h"
#include "world/waitingpoint.h"

namespace {

// Runs console commands as text lines and checks what they print and what they change in the
// scene. The fixture installs the scene's commands on top of the object engine, Run hands a line
// to the command manager, and the tests then look at the captured console output, the scene's
// fields or the files written.
class SceneConsoleTest : public ObjectEngineFixture {
 protected:
  void SetUp() override {
    ObjectEngineFixture::SetUp();
    if (HasFatalFailure()) return;
    EScene::InstallCommands();
  }
  // The tests leave the returned value unused and judge a command by its output or its effect.
  bool Run(const char* line) { return CommandManager::GetInstance()->Execute(line); }
};

TEST_F(SceneConsoleTest, IdInfoNamesTheTypeAndTheObject) {
  EGenericObject* box = Create(u"mod:Prototypes/Objects/Misc/box.z4p");
  ASSERT_NE(box, nullptr);
  box->SetName(BLWString(u"crate"));
  WaitingPoint* point = gScene->CreateWaitingPoint();
  ASSERT_NE(point, nullptr);
  Run(BLString::Printf("idinfo %d", box->mID).Text());
  EXPECT_TRUE(console.Printed("Object"));
  EXPECT_TRUE(console.Printed(BLString::Printf("%d: crate (mod:Prototypes/Objects/Misc/box.z4p)", box->mID).Text()));
  // The count taken here proves that the second command printed something, so the last line cannot
  // be left over from the first.
  const size_t before = console.printed.size();
  Run(BLString::Printf("idinfo %d", point->mID).Text());
  ASSERT_GT(console.printed.size(), before);
  EXPECT_EQ(console.Last(), "Waitpoint");
  Run("idinfo 99999");
  EXPECT_EQ(console.Last(), "?no such actor");
}

TEST_F(SceneConsoleTest, FireInfoShowsEachFireOfTheObject) {
  EGenericObject* box = Create(u"mod:Prototypes/Objects/Misc/box.z4p");
  ASSERT_NE(box, nullptr);
  // The box may already carry fires, so the new one gets the count before the Add as its index,
  // and the printed line must show that number.
  const int index = box->mFireChildren.GetCount();
  EFireObject* fire = gScene->CreateFireObject(false);
  ASSERT_NE(fire, nullptr);
  fire->mBurning = true;
  fire->mTemperature = 250.0f;
  box->mFireChildren.Add(fire);
  Run(BLString::Printf("fireinfo %d", box->mID).Text());
  EXPECT_EQ(console.Last(), BLString::Printf("fire %d: burning 1 temperature 250 small 0 large 0", index).Text());
  // Starting the small fire changes only the small value in the line, from 0 to 2; burning and
  // temperature stay as set.
  fire->StartSmall();
  Run(BLString::Printf("fireinfo %d", box->mID).Text());
  EXPECT_EQ(console.Last(), BLString::Printf("fire %d: burning 1 temperature 250 small 2 large 0", index).Text());
  Run(BLString::Printf("fireinfo %d", fire->mID).Text());
  EXPECT_EQ(console.Last(), "?no such object") << "a fire object carries no fires";
  Run("fireinfo 99999");
  EXPECT_EQ(console.Last(), "?no such object");
  // The box's own fire children stay its own: it forgets them when it goes.
  box->mFireChildren.RemoveAt(index);
}

TEST_F(SceneConsoleTest, SetTimeTakesHoursOfTheDay) {
  // Minutes and seconds other than zero show that the command changes the hour alone.
  gScene->mTime[1] = 17;
  gScene->mTime[2] = 42;
  Run("settime 24");
  // The test sets no hour itself, so 12 is the one the scene began with, and the refused 24 leaves
  // it.
  EXPECT_EQ(gScene->mTime[0], 12);
  Run("settime 0");
  EXPECT_EQ(gScene->mTime[0], 0);
  EXPECT_EQ(gScene->mTime[1], 17);
  EXPECT_EQ(gScene->mTime[2], 42);
}

TEST_F(SceneConsoleTest, SaveNamesStayInTheBaseFolder) {
  Create(u"mod:Prototypes/Objects/Misc/box.z4p");
  // Without a name the command falls back to "test", and serfrom below reads the same file.
  Run("serto");
  EXPECT_TRUE(Has("base/test.z4s"));
  // Each line breaks the rule for plain names in its own way: a parent folder, a slash, a colon,
  // dots alone, and great length. The last two literals join into one command.
  for (const char* line : {"serto ../up", "serto a/b", "serto c:d", "serfrom ..", "serto " 
                           "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"}) {
    SCOPED_TRACE(line);
    const size_t before = console.printed.size();
    Run(line);
    ASSERT_GT(console.printed.size(), before);
    EXPECT_NE(console.Last().find("is no save name"), std::string::npos) << console.Last();
  }
  EXPECT_FALSE(Has("up.z4s"));
  // The scene is emptied first, so the one object counted afterwards can only come from the file.
  gScene->Clear();
  Run("serfrom");
  EXPECT_EQ(gScene->mObjects.GetCount(), 1);
}

}  // namespace
