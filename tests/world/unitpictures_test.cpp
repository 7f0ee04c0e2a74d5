// The bundled units' pictures: every vehicle of the unit catalogue has its browser buttons and
// list icons, every person kind of "Specs/portraits.xml" its portrait, crew icons and browser
// buttons, each an uncompressed 32-bit picture of the size its window draws it at.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/files.h"

namespace {

// Reads the unit files and the portrait list as plain text, derives from them the picture files
// that must exist, and checks the header and length of each one. Catalogue maps unit ids to
// folders, the two data tests turn these into lists of expected files and sizes, and
// ExpectPictures runs PictureFault over the list. The checker returns its finding as text, so a
// failure tells what is wrong, and the last test tries the checker itself.
std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream f(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// "" when `file` is a 32-bit DDS of width x height, else what is wrong with it.
std::string PictureFault(const std::filesystem::path& file, uint32_t width, uint32_t height) {
  const std::string bytes = ReadAll(file);
  // A file that cannot be opened reads as an empty string, so an empty file is reported as missing
  // too.
  if (bytes.empty()) return "missing";
  // Reads four bytes as a little-endian number, so 40 00 00 00 in hex gives 64. It does not check
  // the bounds and may only be called after the length test below.
  auto get = [&](size_t at) {
    uint32_t value = 0;
    // The cast to uint8_t matters for bytes from 0x80 up, which would otherwise be sign-extended
    // where char is signed and spoil the higher bytes.
    for (int i = 3; i >= 0; --i) value = value << 8 | uint8_t(bytes[at + size_t(i)]);
    return value;
  };
  // The magic word and the header take 128 bytes together, and the pixels follow them.
  if (bytes.size() < 128 || bytes.compare(0, 4, "DDS ") != 0) return "not a DDS file";
  if (get(88) != 32) return "not 32 bits a pixel";
  if (get(16) != width || get(12) != height)
    return std::to_string(get(16)) + " x " + std::to_string(get(12)) + " instead of " + std::to_string(width) + " x " +
           std::to_string(height);
  // A 64 x 48 picture needs 128 + 12288 bytes. Longer files pass, so further data after the first
  // image does no harm.
  if (bytes.size() < 128 + size_t(width) * height * 4) return "cut short";
  return "";
}

struct Expected {
  std::string file;
  uint32_t width, height;
};

// The unit folders under "Units/" by catalogue id, and whether each is a vehicle.
std::map<std::string, std::pair<std::string, bool>> Catalogue(const std::filesystem::path& units) {
  std::map<std::string, std::pair<std::string, bool>> out;
  const std::regex id("<unit id=\"([^\"]+)\"");
  for (const auto& e : std::filesystem::recursive_directory_iterator(units)) {
    if (e.path().filename() != "unit.xml") continue;
    std::smatch m;
    const std::string text = ReadAll(e.path());
    // A unit.xml without a matching id is left out of the catalogue and does not fail the test.
    if (!std::regex_search(text, m, id)) continue;
    // The generic form has forward slashes on Windows as well, which the prefix test on the next
    // line depends on.
    const std::string folder = std::filesystem::relative(e.path().parent_path(), units).generic_string();
    out[m[1]] = {folder, folder.rfind("Vehicles/", 0) == 0};
  }
  return out;
}

void ExpectPictures(const std::vector<Expected>& expected) {
  const std::filesystem::path base = SourcePath("data/base");
  for (const Expected& e : expected) {
    // The check does not stop at the first fault, so one run names all the bad pictures.
    const std::string fault = PictureFault(base / e.file, e.width, e.height);
    EXPECT_EQ(fault, "") << e.file;
  }
}

TEST(UnitPictures, EveryCatalogueVehicleHasItsBrowserButtonsAndIcons) {
  const auto catalogue = Catalogue(SourcePath("data/base/Units"));
  std::vector<Expected> expected;
  int vehicles = 0;
  for (const auto& [id, unit] : catalogue) {
    if (!unit.second) continue;
    ++vehicles;
    const std::string folder = "Units/" + unit.first + "/";
    for (const char* state : {"on", "ov", "cl", "dis"})
      expected.push_back({folder + "browser_" + state + ".dds", 64, 48});
    for (const char* state : {"on", "ov", "cl"}) expected.push_back({folder + "icon_" + state + ".dds", 32, 32});
  }
  // Without a lower bound an empty catalogue would give an empty list and the test would pass
  // having checked nothing.
  EXPECT_GE(vehicles, 5);
  ExpectPictures(expected);
}

TEST(UnitPictures, EveryPortraitKindHasItsPictures) {
  const auto catalogue = Catalogue(SourcePath("data/base/Units"));
  const std::string portraits = ReadAll(SourcePath("data/base/Specs/portraits.xml"));
  ASSERT_FALSE(portraits.empty());
  const std::regex entry("<portrait [^>]*unit=\"([^\"]+)\"([^>]*)>");
  const std::regex bigName("big=\"([^\"]+)\"");
  std::vector<Expected> expected;
  int persons = 0, vehicles = 0;
  for (auto it = std::sregex_iterator(portraits.begin(), portraits.end(), entry); it != std::sregex_iterator(); ++it) {
    const std::string unit = (*it)[1];
    const auto found = catalogue.find(unit);
    ASSERT_NE(found, catalogue.end()) << "the portrait of " << unit << " names no catalogue unit";
    const std::string folder = "Units/" + found->second.first + "/";
    // The whole tag is searched, so the big attribute is found whether it stands before or after
    // the unit.
    const std::string rest = it->str();
    std::smatch big;
    // An entry without a big attribute is taken for a vehicle and needs a single portrait that
    // carries no name.
    if (!std::regex_search(rest, big, bigName)) {
      ++vehicles;
      expected.push_back({folder + "big.dds", 64, 64});
      continue;
    }
    ++persons;
    const std::string name = big[1];
    expected.push_back({folder + "big_" + name + ".dds", 64, 64});
    for (const char* state : {"on", "ov", "cl"}) {
      expected.push_back({folder + "portr_" + name + "_" + state + ".dds", 32, 32});
      expected.push_back({folder + "icon_" + name + "_" + state + ".dds", 32, 32});
      // These icons carry no portrait name, so a unit with several portraits lists them again and
      // they are simply checked more than once.
      expected.push_back({folder + "icon_" + state + ".dds", 32, 32});
    }
    for (const char* state : {"on", "ov", "cl", "dis"})
      expected.push_back({folder + "browser_" + name + "_" + state + ".dds", 64, 48});
  }
  EXPECT_GE(persons, 3);
  EXPECT_GE(vehicles, 3);
  // The two general civilian portraits are not derived from the portrait list, so they are added
  // by hand.
  expected.push_back({"UI/Game/Infobar/civil_male.dds", 64, 64});
  expected.push_back({"UI/Game/Infobar/civil_female.dds", 64, 64});
  ExpectPictures(expected);
}

TEST(UnitPictures, AFaultyPictureIsNamed) {
  TempDir dir;
  const std::string missing = dir.File("none.dds");
  EXPECT_EQ(PictureFault(missing, 32, 32), "missing");
  const std::string text = dir.File("text.dds");
  // The temporary stream is closed at the end of the statement, so the text is on disk before the
  // check reads it.
  std::ofstream(text) << "not a picture";
  EXPECT_EQ(PictureFault(text, 32, 32), "not a DDS file");
  // A real 64 x 64 picture asked for at the wrong size, which gets past the earlier checks and
  // reaches the size message.
  const std::string bundled = SourcePath("data/base/UI/Game/Infobar/civil_male.dds");
  EXPECT_EQ(PictureFault(bundled, 32, 32), "64 x 64 instead of 32 x 32");
}

}  // namespace
