// The bundled default data as the program reads it: the string tables in
// both languages, the gamma ramp and thumbnail pictures, the maps, the font
// and the surfaces.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "app/registrations/baseregistrations.h"
#include "app/registrations/engineregistrations.h"
#include "app/registrations/registerall.h"
#include "app/stringsmetalist.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/xml/xmldocument.h"
#include "engine/core/vision.h"
#include "engine/io/visimage.h"
#include "tests/app/appdevices.h"
#include "tests/support/files.h"
#include "tests/support/recordingconsole.h"

namespace {

// The path ends in a slash, so callers append file names directly.
std::string DataDir() { return SourcePath("data/"); }

// Works on the data folder of the source tree and not on a temporary one, with AppDevices told to
// leave out the save device. The working directory, the language and the string tables belong to
// the whole process, so SetUp brings them into a known state and TearDown restores them.
class DefaultDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAll();
    char cwd[PATH_MAX];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    mPrevious = cwd;
    ASSERT_EQ(chdir(DataDir().c_str()), 0);
    cvar::fs_logfile().SetWString(u"");
    // Must be set before AppDevices is made, whose devices work over the folder named here.
    cvar::fs_execdir().SetWString(BLWString(DataDir().c_str()).c_str());
    devices = std::make_unique<AppDevices>(false);
    // String tables loaded by an earlier test would otherwise still answer.
    StringsMetaList::Destroy();
  }
  void TearDown() override {
    StringsMetaList::Destroy();
    // The tests switch the language, so it goes back to German for whatever runs next.
    cvar::s_language().SetWString(u"de");
    devices.reset();
    EXPECT_EQ(chdir(mPrevious.c_str()), 0);
  }

  RecordingConsole console;
  std::unique_ptr<AppDevices> devices;

 private:
  std::string mPrevious;
};

TEST_F(DefaultDataTest, StringTablesInBothLanguagesHoldTheTextsTheProgramShows) {
  const char* ids[] = {"ID_GAME_IS_SAVED", "ID_FREEPLAY_NEVERENDING", "ID_FREEPLAY_CHALLENGE", "ID_STATIC_CAMPAIGN",
                       "ID_FREEPLAY_NEVERENDING_MP", "ID_FREEPLAY_CHALLENGE_MP", "ID_MULTIPLAYER_PING",
                       "ID_MULTIPLAYER_SERVERFPS_CLIENT", "ID_MULTIPLAYER_SERVERFPS_SERVER", "ID_MULTIPLAYER_CLIENTFPS",
                       "ID_MULTIPLAYER_PREPARINGLOBBY", "ID_KV4MOD_NAME", "ID_KV4MOD_AUTHOR", "ID_KV4MOD_COMMENT"};
  for (const char16_t* language : {u"de", u"en"}) {
    cvar::s_language().SetWString(language);
    // The language has to be set before the tables are loaded, and the old singleton has to go
    // first, or texts of the previous language could remain in it.
    StringsMetaList::Destroy();
    StringsMetaList* tables = StringsMetaList::GetInstance();
    tables->LoadMetaList("mod:Specs/metastrings.xml");
    EXPECT_TRUE(console.Printed("Loaded mod:Specs/strings.xml"));
    for (const char* id : ids) {
      const std::string text = BLString(tables->GetString(id).c_str()).c_str();
      // The text is a std::string, so this compares characters and not addresses. It catches a
      // lookup that merely gives back the id, which the check for an empty text would let through.
      EXPECT_NE(text, id) << id;
      EXPECT_FALSE(text.empty()) << id;
    }
  }
  // German comes from the language folder, English from the base folder.
  cvar::s_language().SetWString(u"de");
  StringsMetaList::Destroy();
  StringsMetaList::GetInstance()->LoadMetaList("mod:Specs/metastrings.xml");
  // The same id must give a different text in each language, which shows that the language folder
  // is really used and not just the base folder twice.
  EXPECT_EQ(BLString(StringsMetaList::GetInstance()->GetString("ID_STATIC_CAMPAIGN").c_str()), "Kampagne");
  cvar::s_language().SetWString(u"en");
  StringsMetaList::Destroy();
  StringsMetaList::GetInstance()->LoadMetaList("mod:Specs/metastrings.xml");
  EXPECT_EQ(BLString(StringsMetaList::GetInstance()->GetString("ID_STATIC_CAMPAIGN").c_str()), "Campaign");
}

TEST_F(DefaultDataTest, PicturesHaveTheirSizes) {
  struct {
    const char* file;
    int width, height;
  } pictures[] = {{"base/Textures/gamma.tga", 256, 1}, {"base/Textures/save_dummy.tga", 64, 48},
                  {"base/Fonts/small.dds", 256, 256}};
  for (const auto& p : pictures) {
    const std::string bytes = ReadFile(DataDir() + p.file);
    VisImage_cl image;
    std::string error;
    // ASSERT stops here on failure, because the sizes of an undecoded image mean nothing. The
    // decoder's reason is printed with the file name.
    ASSERT_TRUE(image.Decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), p.file, error))
        << p.file << ": " << error;
    EXPECT_EQ(image.m_iWidth, p.width) << p.file;
    EXPECT_EQ(image.m_iHeight, p.height) << p.file;
  }
  // The gamma ramp is the identity: pixel i has level i.
  const std::string gamma = ReadFile(DataDir() + "base/Textures/gamma.tga");
  // A TGA header of 18 bytes and 256 pixels of 3 bytes make 786 bytes. The exact size also rules
  // out compression and trailing data, so the offsets below hold.
  ASSERT_EQ(gamma.size(), 18u + 256u * 3u);
  // Looks at the first byte of each pixel: pixel 10 starts at 18 + 30 = 48 and must hold 10.
  for (int i = 0; i < 256; ++i) EXPECT_EQ(static_cast<uint8_t>(gamma[18 + i * 3]), i);
}

TEST_F(DefaultDataTest, FontGlyphTableCoversThePrintableCharacters) {
  // Printable ASCII and Latin-1, in code order, each inside its 256-texel page.
  for (const char* name : {"base/Fonts/small.def", "base/Fonts/default.def"}) {
    const std::string def = ReadFile(DataDir() + name);
    // A glyph is a record of 10 bytes, five 16-bit numbers: the character code at 0, then two
    // corners at 2 and 4 and at 6 and 8.
    ASSERT_EQ(def.size() % 10, 0u) << name;
    // 95 characters from 32 to 126 and 96 from 160 to 255 make 191 records, or 1910 bytes.
    ASSERT_EQ(def.size() / 10, 95u + 96u) << name;
    for (size_t i = 0; i < def.size() / 10; ++i) {
      const auto at = [&](size_t k) {
        // Low byte first: the bytes 44 and 1 give 44 + 256 = 300. The casts to uint8_t are needed
        // because char may be signed, and a byte above 127 would then spoil the result.
        return static_cast<int>(static_cast<uint8_t>(def[i * 10 + k]) | (static_cast<uint8_t>(def[i * 10 + k + 1]) << 8));
      };
      // Record 94 is code 126 and record 95 jumps to 160, leaving out the control codes between
      // the two ranges.
      EXPECT_EQ(at(0), static_cast<int>(i < 95 ? 32 + i : 160 + (i - 95))) << name;
      // A glyph may have equal values here but must have some extent in the other direction, hence
      // LE here and LT on the next line.
      EXPECT_LE(at(2), at(6)) << name;
      EXPECT_LT(at(4), at(8)) << name;
      EXPECT_LT(at(6), 256) << name;
      EXPECT_LT(at(8), 256) << name;
    }
  }
}

TEST_F(DefaultDataTest, MapsLoadIntoTheEngine) {
  // The fixture brings up only the file devices, so this test starts the engine itself and has to
  // shut it down again.
  ASSERT_TRUE(Vision::Init());
  // Makes the map names below relative to data/base.
  VFileSystemManager::Init((DataDir() + "base").c_str());
  for (const char* map : {"Maps/empty.v3d", "Maps/default/default.v3d"}) {
    EXPECT_TRUE(Vision::LoadWorld(map)) << map;
    EXPECT_TRUE(Vision::World.IsLoaded()) << map;
  }
  // The world under every map holds nothing that could lie in a terrain's plane.
  ASSERT_TRUE(Vision::LoadWorld("Maps/empty.v3d"));
  EXPECT_EQ(Vision::World.GetTriangleCount(), 0);
  EXPECT_EQ(Vision::World.GetPrimitiveCount(), 0);
  // Taken down in the reverse order of the start: the world, then the file system, then the
  // engine.
  Vision::UnloadWorld();
  Vision::File.Reset();
  Vision::DeInit();
}

TEST_F(DefaultDataTest, SurfacesAndTheConfigurationAreWellFormed) {
  for (const char* file : {"base:Surfaces/grass.xml", "base:Surfaces/stone.xml", "base:Templates/Surface.xml"}) {
    XmlDocument document;
    ASSERT_TRUE(document.LoadFile(file)) << file;
    // The root is dereferenced next, so a missing one has to end the test and not just be
    // reported.
    XmlElement* root = document.FirstChildElement("surface");
    ASSERT_NE(root, nullptr) << file;
    EXPECT_NE(root->Attribute("version"), nullptr) << file;
    EXPECT_NE(root->FirstChildElement("physics"), nullptr) << file;
  }
  XmlDocument config;
  // The configuration lies beside the base folder and is opened by its full path, while the
  // surfaces above go through the "base:" device.
  ASSERT_TRUE(config.LoadFile((DataDir() + "kv4.cfg").c_str()));
  ASSERT_NE(config.FirstChildElement("config"), nullptr);
}

// A player's first start shows no frame counters; the settings stay, on by default for a
// developer's own configuration.
TEST_F(DefaultDataTest, TheBundledConfigurationTurnsTheFrameCountersOff) {
  XmlDocument config;
  ASSERT_TRUE(config.LoadFile((DataDir() + "kv4.cfg").c_str()));
  XmlElement* root = config.FirstChildElement("config");
  ASSERT_NE(root, nullptr);
  for (ConfigVar* var : {&cvar::p_showfps(), &cvar::p_showtricount()}) {
    EXPECT_NE(var->GetFlags() & CVF_SAVED, 0u) << var->GetName();
    const char16_t* value = nullptr;
    // The loop runs to the end, so if a variable were listed twice the last entry would count.
    for (XmlElement* e = root->FirstChildElement("var"); e != nullptr; e = e->NextSiblingElement("var"))
      if (BLWString(e->Attribute("name")) == BLString(var->GetName()).ToWide()) value = e->Attribute("value");
    ASSERT_NE(value, nullptr) << var->GetName();
    EXPECT_EQ(BLWString(value), BLWString(u"0")) << var->GetName();
  }
  // The configuration was only parsed as a document and not applied, so the variable still holds
  // its default.
  EXPECT_TRUE(cvar::p_showfps().GetBool()) << "the registered default is the developers'";
}

}  // namespace
