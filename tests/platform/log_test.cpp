// The library log: what a library prints reaches the hook as one line with the library's name.
#include "platform/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> gLines;

void RecordLibraryLine(const char* library, const char* line) { gLines.push_back(std::string(library) + "|" + line); }

TEST(LibraryLog, LinesReachTheHookWithoutTheirLineFeeds) {
  gLines.clear();
  const platform::LibraryLogHook previous = platform::SetLibraryLogHook(RecordLibraryLine);
  struct Case {
    const char* library;
    const char* text;
  };
  const Case cases[] = {
      {"ALSA lib", "pcm.c:2666:(snd_pcm_open_noupdate) Unknown PCM default\n"},
      {"SDL", "a line\r\n"},
      {"FFmpeg", "\n"},  // nothing but a line feed: dropped
      {"FFmpeg", ""},    // dropped
      {nullptr, "without a name"},
  };
  for (const Case& c : cases) platform::LibraryLog(c.library, c.text);
  platform::LibraryLog("SDL", nullptr);
  platform::LibraryLog("FFmpeg", std::string(3000, 'x').c_str());
  platform::SetLibraryLogHook(previous);
  ASSERT_EQ(gLines.size(), 4u);
  EXPECT_EQ(gLines[0], "ALSA lib|pcm.c:2666:(snd_pcm_open_noupdate) Unknown PCM default");
  EXPECT_EQ(gLines[1], "SDL|a line");
  EXPECT_EQ(gLines[2], "|without a name");
  EXPECT_EQ(gLines[3], "FFmpeg|" + std::string(1023, 'x'));  // cut
}

}  // namespace
