// The lines of failed writes name the file and give the system's message.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "fsfixture.h"

namespace {

class FSErrorLinesTest : public FSFixture {
 protected:
  // The one line printed that starts with the prefix, or "".
  std::string LineStarting(const std::string& prefix) const {
    // rfind with position 0 can match at the very start of the line and nowhere else, so this is a
    // prefix test and a prefix later in a line does not count.
    for (const auto& line : console.printed)
      if (line.rfind(prefix, 0) == 0) return line;
    // An empty result makes the callers' find return npos, so their EXPECT_NE fails and shows all
    // the console's lines.
    return "";
  }
};

TEST_F(FSErrorLinesTest, AFileThatCannotBeCreatedIsNamedWithTheReason) {
  // A folder already holds the name that is to be opened for writing, so the system refuses with
  // EISDIR, whose text the line must carry.
  std::filesystem::create_directories(dir.File("base/Save/folder"));
  EXPECT_EQ(fs()->Open(u"base:Save/folder", BLFM_WRITE, true), nullptr);
  const std::string line = LineStarting("?FSDeviceLocal: could not create file");
  EXPECT_NE(line.find("Save/folder"), std::string::npos) << console.All();
  EXPECT_NE(line.find(std::strerror(EISDIR)), std::string::npos) << console.All();
  EXPECT_EQ(line.find("(error "), std::string::npos) << console.All();
}

TEST_F(FSErrorLinesTest, AWriteThatFailsNamesItsFile) {
  std::filesystem::create_directories(dir.File("base/Save"));
  BLFile* file = fs()->Open(u"base:Save/a.txt", BLFM_WRITE, true);
  ASSERT_NE(file, nullptr);
  // The error is set before the close, so Close has to report the failed write and must leave no
  // file under the name, as there was none before.
  file->SetError(true);
  fs()->Close(file);
  const std::string line = LineStarting("?FSDeviceLocal: writing");
  EXPECT_NE(line.find("Save/a.txt failed; the old file is kept"), std::string::npos) << console.All();
  EXPECT_FALSE(std::filesystem::exists(dir.File("base/Save/a.txt")));
}

TEST_F(FSErrorLinesTest, AFileThatCannotBePutInPlaceIsNamedWithTheReason) {
  std::filesystem::create_directories(dir.File("base/Gone"));
  BLFile* file = fs()->Open(u"base:Gone/a.txt", BLFM_WRITE, true);
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(file->Write("x", 1), 1);
  // The folder goes away after a successful write and before the close. Putting the file in place
  // then fails with ENOENT, and Close is where that shows.
  std::filesystem::remove_all(dir.File("base/Gone"));
  fs()->Close(file);
  const std::string line = LineStarting("?FSDeviceLocal: could not write");
  EXPECT_NE(line.find("Gone/a.txt (" + std::string(std::strerror(ENOENT)) + "); the old file is kept"),
            std::string::npos)
      << console.All();
}

}  // namespace
