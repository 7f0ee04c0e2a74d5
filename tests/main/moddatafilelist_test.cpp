// The data checksum: slices of 10,000 bytes, the end of a file found by a
// short read, files that cannot be opened, the order of the files, the
// editor abandoning the work, and the foreground completion.
#include "main/moddatafilelist.h"

#include "Gui/cvi3loadingscreen.h"
#include "Gui/frontcontroller.h"
#include "baselib/core/randomgenerator.h"
#include "editor/editor.h"
#include "tests/app/appfixture.h"

namespace {

// The number one file adds to the sum: a generator seeded with 0 takes in the whole contents, and
// its next number is the result. Hashing here is one call over all the bytes, so a match also
// shows that slicing the file changes nothing.
uint32_t FileValue(const std::string& bytes) {
  RandomGenerator generator;
  generator.Seed(0);
  generator.Hash(bytes.data(), bytes.size());
  return generator.Next();
}

// Contents that repeat exactly from run to run. Steps of 31 wrap round in a char, so seed 3 gives
// 3, 34, 65 and so on; another seed shifts the pattern and gives a different file.
std::string Bytes(size_t n, char seed) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>(seed + i * 31);
  return s;
}

class ModDataFileListTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    // The list is a singleton, so it is dropped here and again in TearDown; otherwise one test's
    // pending files and sum would reach the next.
    ModDataFileList::Destroy();
  }
  void TearDown() override {
    ModDataFileList::Destroy();
    AppFixture::TearDown();
  }
  static FileSetHash& Hash() { return ModDataFileList::GetInstance()->GetHash(); }
};

// Rebuild with nothing to hash still counts as active work; it takes one Update to notice the
// empty list and finish.
TEST_F(ModDataFileListTest, NoFilesFinishAtTheFirstStepWithSumZero) {
  ModDataFileList::GetInstance()->Rebuild();
  EXPECT_TRUE(Hash().IsActive());
  ModDataFileList::GetInstance()->Update();
  EXPECT_TRUE(Hash().IsDone());
  EXPECT_EQ(Hash().GetSum(), 0);
}

// 25,000 bytes are read as 10,000, 10,000 and 5,000. The third read comes up short, which marks
// the end of the file, so its value joins the sum in that same step and no fourth is needed.
TEST_F(ModDataFileListTest, LargeFileIsHashedOverThreeSteps) {
  const std::string big = Bytes(25000, 3);
  Put("base/Specs/big.xml", big);
  ModDataFileList::GetInstance()->Rebuild();
  ASSERT_EQ(Hash().GetPendingCount(), 1);
  const int expected[] = {10000, 10000, 5000};
  for (int step = 0; step < 3; ++step) {
    // Checked before the step: a partly read file contributes nothing yet.
    EXPECT_EQ(Hash().GetSum(), 0) << step;
    ModDataFileList::GetInstance()->Update();
    EXPECT_EQ(Hash().GetBytesThisStep(), expected[step]) << step;
  }
  EXPECT_EQ(static_cast<uint32_t>(Hash().GetSum()), FileValue(big));
  EXPECT_TRUE(Hash().IsDone());
}

// A full read of 10,000 bytes does not reveal that the file has ended. It stays open with the sum
// at 0, and the next step reads nothing and adds the value.
TEST_F(ModDataFileListTest, FileOfExactlyOneSliceCountsInTheNextStep) {
  const std::string exact = Bytes(10000, 5);
  Put("base/Specs/exact.xml", exact);
  ModDataFileList::GetInstance()->Rebuild();
  ModDataFileList::GetInstance()->Update();
  EXPECT_TRUE(Hash().HasOpenFile());
  EXPECT_EQ(Hash().GetSum(), 0);
  ModDataFileList::GetInstance()->Update();
  EXPECT_EQ(static_cast<uint32_t>(Hash().GetSum()), FileValue(exact));
  EXPECT_TRUE(Hash().IsDone());
}

TEST_F(ModDataFileListTest, SumCoversMapsPrototypesAndSpecsInAnyOrder) {
  const std::string map = Bytes(300, 1), proto = Bytes(12000, 2), spec = Bytes(50, 9), nested = Bytes(7, 4);
  Put("base/Maps/harbour/multiplayer.z4m", map);
  Put("base/Maps/harbour/single.z4m", "ignored");
  Put("base/Prototypes/Vehicles/truck.z4p", proto);
  Put("base/Prototypes/readme.txt", "ignored");
  Put("base/Specs/a.xml", spec);
  Put("base/Specs/deep/b.xml", nested);
  ModDataFileList::GetInstance()->Rebuild();
  EXPECT_EQ(Hash().GetPendingCount(), 4);
  // The values are added as unsigned 32-bit numbers that wrap on overflow, which is why the order
  // of the files cannot matter.
  const uint32_t expected = FileValue(map) + FileValue(proto) + FileValue(spec) + FileValue(nested);
  EXPECT_EQ(static_cast<uint32_t>(Hash().RunToEnd()), expected);

  // The same files added in another order give the same sum; a missing one adds nothing.
  FileSetHash other;
  other.Begin();
  other.AddDirectory(BLWString(u"mod:Specs/"), BLWString(u"*.xml"));
  other.AddDirectory(BLWString(u"mod:Prototypes/"), BLWString(u"*.z4p"));
  other.AddDirectory(BLWString(u"mod:Maps/"), BLWString(u"multiplayer.z4m"));
  other.AddDirectory(BLWString(u"mod:Gone/"), BLWString(u"*.xml"));
  EXPECT_EQ(static_cast<uint32_t>(other.RunToEnd()), expected);
}

TEST_F(ModDataFileListTest, EditorAbandonsTheWorkWithSumZero) {
  Put("base/Specs/a.xml", Bytes(20000, 1));
  ModDataFileList::GetInstance()->Rebuild();
  ModDataFileList::GetInstance()->Update();
  Editor editor;
  // The first step left the file half read, at 10,000 of 20,000 bytes. With an editor present the
  // next step closes it and ends the work instead of reading on.
  gEditor = &editor;
  ModDataFileList::GetInstance()->Update();
  gEditor = nullptr;
  EXPECT_TRUE(Hash().IsDone());
  EXPECT_FALSE(Hash().HasOpenFile());
  EXPECT_EQ(ModDataFileList::GetInstance()->Result("ID_MULTIPLAYER_PREPARINGLOBBY"), 0);
}

TEST_F(ModDataFileListTest, ResultCompletesBehindTheLoadingScreen) {
  const std::string a = Bytes(25000, 1), b = Bytes(30, 2);
  Put("base/Specs/a.xml", a);
  Put("base/Specs/b.xml", b);
  CVi3LoadingScreen screen;
  gLoadingScreen = &screen;
  // Before any rebuild there is nothing to wait for.
  EXPECT_EQ(ModDataFileList::GetInstance()->Result("ID_MULTIPLAYER_PREPARINGLOBBY"), 0);
  ModDataFileList::GetInstance()->Rebuild();
  // No Update is called in between, so Result itself has to run the remaining steps of both files
  // before it returns.
  const uint32_t sum = static_cast<uint32_t>(ModDataFileList::GetInstance()->Result("ID_MULTIPLAYER_PREPARINGLOBBY"));
  EXPECT_EQ(sum, FileValue(a) + FileValue(b));
  // The screen was asked to show (its background chosen) and is closed again.
  EXPECT_EQ(screen.GetBackgroundFile(), BLWString(u"mod:ui/game/loading/bg_freeplay.dds"));
  EXPECT_FALSE(screen.IsShown());
  gLoadingScreen = nullptr;
}

}  // namespace
