// The bundled interface's pictures: every command of the bundled command scripts (and the
// command row's get and stop buttons) has its 64 x 64 icon in the four states and its cursor,
// no two commands show the same pictogram, the in-game and order windows' department, group, speed,
// open/close, scroll and count buttons and the campaign menu's arrows and awards show pictures, not
// letters or the blank button, and the screens' panels are nine-part frames
// opaque enough that what lies behind them does not read through.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/files.h"

namespace {

constexpr const char* kIconStates[4] = {"disable", "normal", "over", "mousedown"};

std::string IconsReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

uint32_t IconsWord(const std::string& data, size_t at) {
  uint32_t v = 0;
  std::memcpy(&v, data.data() + at, 4);
  return v;
}

// An uncompressed 32-bit DDS picture as RGBA rows from the top; empty when the file is no such picture.
struct IconPicture {
  int width = 0, height = 0;
  std::vector<uint32_t> rgba;  // 0xRRGGBBAA
  int Channel(int x, int y, int c) const { return int(rgba[size_t(y) * width + x] >> (24 - 8 * c)) & 0xff; }
};

IconPicture IconsReadDds(const std::string& path) {
  IconPicture p;
  const std::string data = IconsReadFile(path);
  if (data.size() < 128 || data.compare(0, 4, "DDS ") != 0 || IconsWord(data, 88) != 32) return p;
  const int height = int(IconsWord(data, 12)), width = int(IconsWord(data, 16));
  if (width <= 0 || height <= 0 || data.size() < 128 + size_t(width) * height * 4) return p;
  const uint32_t masks[4] = {IconsWord(data, 92), IconsWord(data, 96), IconsWord(data, 100), IconsWord(data, 104)};
  p.width = width;
  p.height = height;
  for (int i = 0; i < width * height; ++i) {
    const uint32_t v = IconsWord(data, 128 + size_t(i) * 4);
    uint32_t out = 0;
    for (int c = 0; c < 4; ++c) {
      uint32_t value = 255;
      if (masks[c] != 0) {
        uint32_t m = masks[c], shift = 0;
        while ((m & 1u) == 0) m >>= 1, ++shift;
        value = (v & masks[c]) >> shift;
      }
      out |= (value & 0xff) << (24 - 8 * c);
    }
    p.rgba.push_back(out);
  }
  return p;
}

// The icon names the bundled command scripts give, with the command row's own two buttons.
std::vector<std::string> BundledCommandIcons(std::vector<std::string>* cursors) {
  std::vector<std::string> icons = {"get", "stop"};
  const std::regex icon("SetIcon\\(\"([^\"]+)\"\\)"), cursor("SetCursor\\(\"([^\"]+)\"\\)");
  for (const auto& entry : std::filesystem::directory_iterator(SourcePath("data/base/Scripts/Game/Command"))) {
    if (entry.path().extension() != ".script") continue;
    const std::string script = IconsReadFile(entry.path().string());
    std::smatch m;
    if (std::regex_search(script, m, icon)) icons.push_back(m[1]);
    if (cursors != nullptr && std::regex_search(script, m, cursor)) cursors->push_back(m[1]);
  }
  return icons;
}

std::string IconPath(const std::string& name, const char* state) {
  return SourcePath("data/base/UI/Game/Icons/Commands/" + name + "_" + state + ".dds");
}

TEST(InterfaceIcons, EveryBundledCommandHasItsIconInFourStatesAndItsCursor) {
  std::vector<std::string> cursors;
  const std::vector<std::string> icons = BundledCommandIcons(&cursors);
  ASSERT_GE(icons.size(), 30u);
  EXPECT_EQ(cursors.size() + 2, icons.size());
  for (const std::string& name : icons) {
    for (const char* state : kIconStates) {
      const IconPicture p = IconsReadDds(IconPath(name, state));
      EXPECT_EQ(p.width, 64) << name << "_" << state;
      EXPECT_EQ(p.height, 64) << name << "_" << state;
    }
  }
  for (const std::string& name : cursors) {
    const IconPicture p = IconsReadDds(SourcePath("data/base/UI/Game/Icons/cursor/" + name + ".dds"));
    EXPECT_EQ(p.width, 32) << "cursor " << name;
    // The hot spot is the top left corner: the arrow's tip is drawn there.
    if (p.width > 0) {
      EXPECT_GT(p.Channel(0, 0, 3), 128) << "cursor " << name;
    }
  }
}

// The pixels of an icon's middle that stand out from its tile: the pictogram, whatever its colours.
std::vector<bool> Pictogram(const IconPicture& p) {
  std::vector<int> values[3];
  for (int y = 6; y < 58; ++y)
    for (int x = 6; x < 58; ++x)
      for (int c = 0; c < 3; ++c) values[c].push_back(p.Channel(x, y, c));
  int face[3];
  for (int c = 0; c < 3; ++c) {
    std::nth_element(values[c].begin(), values[c].begin() + values[c].size() / 2, values[c].end());
    face[c] = values[c][values[c].size() / 2];
  }
  std::vector<bool> mask;
  for (int y = 6; y < 58; ++y)
    for (int x = 6; x < 58; ++x) {
      int far = 0;
      for (int c = 0; c < 3; ++c) far = std::max(far, std::abs(p.Channel(x, y, c) - face[c]));
      mask.push_back(far > 64);
    }
  return mask;
}

TEST(InterfaceIcons, NoTwoCommandsShareAPictogram) {
  std::map<std::string, std::vector<bool>> shown;
  for (const std::string& name : BundledCommandIcons(nullptr)) {
    const IconPicture p = IconsReadDds(IconPath(name, "normal"));
    ASSERT_EQ(p.width, 64) << name;
    ASSERT_EQ(p.height, 64) << name;
    const std::vector<bool> mask = Pictogram(p);
    const size_t marked = size_t(std::count(mask.begin(), mask.end(), true));
    EXPECT_GT(marked, mask.size() / 20) << name << " shows no pictogram";
    for (const auto& [other, seen] : shown) {
      size_t differing = 0;
      for (size_t i = 0; i < mask.size(); ++i) differing += mask[i] != seen[i];
      EXPECT_GT(differing, mask.size() / 25) << name << " and " << other << " show the same pictogram";
    }
    shown[name] = mask;
  }
}

// The element `id` of a bundled layout, from its start tag to its end tag.
std::string LayoutElement(const std::string& layout, const std::string& id) {
  const size_t at = layout.find(" id=\"" + id + "\"");
  if (at == std::string::npos) return {};
  const size_t start = layout.rfind('<', at);
  const std::string tag = layout.substr(start + 1, layout.find(' ', start) - start - 1);
  const size_t end = layout.find("</" + tag + ">", at);
  return end == std::string::npos ? layout.substr(start, layout.find('>', at) - start)
                                  : layout.substr(start, end - start);
}

// The side lengths a DDS file's header gives (any pixel format), 0 x 0 when it is none.
std::pair<int, int> IconsDdsSize(const std::string& path) {
  const std::string data = IconsReadFile(path);
  if (data.size() < 128 || data.compare(0, 4, "DDS ") != 0) return {0, 0};
  return {int(IconsWord(data, 16)), int(IconsWord(data, 12))};
}

TEST(InterfaceIcons, TheWindowsButtonsShowPicturesNotLetters) {
  struct Case {
    const char* layout;
    std::vector<std::string> ids;
  };
  std::vector<std::string> navigator = {"btnFireDept", "btnPolice", "btnAmbulance", "btnTHW",
                                        "btnGroup",    "btnOpen",   "btnClose"};
  for (int n = 1; n <= 6; ++n) navigator.push_back("btnGroup" + std::to_string(n));
  for (int n = 0; n < 4; ++n) navigator.push_back("btnSpeed" + std::to_string(n));
  const Case cases[] = {
      {"UI/Game/Navigator/navigator.xml", navigator},
      {"UI/Game/radar/radar.xml", {"btnOpen", "btnClose"}},
      {"UI/Game/BaseWindow/BaseWindow.xml", {"btnOpen", "btnClose"}},
      {"UI/Game/infobar/infobar.xml", {"btnOpen", "btnClose"}},
      {"UI/Game/Supervisor/Supervisor.xml", {"btnOpenClose"}},
      {"UI/Game/Supervisor/MPAlarm.xml", {"btnOpen", "btnClose"}},
      {"UI/Game/VehicleBrowser/VehicleBrowser.xml", {"btnClose"}},
      {"UI/Game/VehicleBrowser/VehicleInfo.xml",
       {"btnFreeplayBuy", "btnFreeplaySell", "btnCountDown", "btnCountUp", "btnTargetOk", "btnCancel", "btnInfo"}},
      {"UI/Game/VehicleBrowser/AddInfo.xml", {"btnCloseAddInfo", "btnScrollUp", "btnScrollDown"}},
      {"UI/Game/TransEvacMenu/TransEvacMenu.xml", {"group0", "group1", "group2", "group3"}},
      {"UI/Game/Freeplay/FreeplayBuySell.xml", {"btnClose"}},
      {"UI/Game/Awards/trophy.xml", {"btnClose"}},
      {"UI/Game/Tutorial/tutorialmessage.xml", {"btnAbort"}},
      {"UI/Game/MainMenu/Campaign/campaignmenu.xml",
       {"btnScrollUp", "btnScrollDown", "btnAwardAmbulance", "btnAwardPolice", "btnAwardFire", "btnAwardDog",
        "btnAwardCivilProtection", "btnAwardSpecial"}},
  };
  const std::regex image("image=\"base:([^\"]+)\"");
  std::map<std::string, std::string> departmentPictures;
  for (const Case& c : cases) {
    const std::string layout = IconsReadFile(SourcePath(std::string("data/base/") + c.layout));
    ASSERT_FALSE(layout.empty()) << c.layout;
    for (const std::string& id : c.ids) {
      SCOPED_TRACE(std::string(c.layout) + " " + id);
      const std::string element = LayoutElement(layout, id);
      ASSERT_FALSE(element.empty());
      EXPECT_EQ(element.find(" text=\""), std::string::npos) << element;
      int pictures = 0;
      for (std::sregex_iterator it(element.begin(), element.end(), image), end; it != end; ++it) {
        const std::string file = (*it)[1];
        EXPECT_GT(IconsDdsSize(SourcePath("data/base/" + file)).first, 0) << file;
        // A picture of the button's own: not the shared blank button art.
        EXPECT_EQ(file.find("UI/Game/Art/button_"), std::string::npos) << file;
        ++pictures;
        const bool department = id == "btnFireDept" || id == "btnPolice" || id == "btnAmbulance" || id == "btnTHW";
        if (department && file.find("_normal.") != std::string::npos)
          departmentPictures[id] = IconsReadFile(SourcePath("data/base/" + file));
      }
      EXPECT_GE(pictures, 4);
    }
  }
  ASSERT_EQ(departmentPictures.size(), 4u);
  for (const auto& [id, picture] : departmentPictures)
    for (const auto& [other, seen] : departmentPictures)
      if (id < other) {
        EXPECT_NE(picture, seen) << id << " and " << other << " show the same picture";
      }
}

// Every bundled layout under UI/Game, by its path below data/base.
std::vector<std::string> GameLayouts() {
  std::vector<std::string> out;
  const std::filesystem::path base = SourcePath("data/base");
  for (const auto& entry : std::filesystem::recursive_directory_iterator(base / "UI/Game"))
    if (entry.path().extension() == ".xml") out.push_back(std::filesystem::relative(entry.path(), base).string());
  std::sort(out.begin(), out.end());
  return out;
}

TEST(InterfaceIcons, ThePanelsAreOpaqueNinePartFrames) {
  const std::regex panel("<(\\w+) id=\"(bmp\\w*Panel)\""), image("image=\"base:([^\"]+)\"");
  int panels = 0;
  for (const std::string& name : GameLayouts()) {
    const std::string layout = IconsReadFile(SourcePath("data/base/" + name));
    for (std::sregex_iterator it(layout.begin(), layout.end(), panel), end; it != end; ++it) {
      SCOPED_TRACE(name + " " + (*it)[2].str());
      ++panels;
      // A stretched bitmap blurs its border over the whole panel; the frame keeps it thin.
      EXPECT_EQ((*it)[1].str(), "MultiImage");
      const std::string element = LayoutElement(layout, (*it)[2]);
      int pieces = 0;
      for (std::sregex_iterator p(element.begin(), element.end(), image); p != std::sregex_iterator(); ++p) {
        const IconPicture piece = IconsReadDds(SourcePath("data/base/" + (*p)[1].str()));
        ASSERT_GT(piece.width, 0) << (*p)[1];
        ++pieces;
        // Away from the rounded corners every texel covers what lies behind almost fully.
        const int x = piece.width / 2, y = piece.height / 2;
        EXPECT_GE(piece.Channel(x, y, 3), 230) << (*p)[1];
      }
      EXPECT_EQ(pieces, 9);
    }
  }
  EXPECT_GE(panels, 30);
}

}  // namespace
