// The text editor start: the program from VISUAL or EDITOR only when it is a plain name, a
// missing file, and a packed file written back unpacked with the same content.
#include "editor/texteditorstart.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "baselib/filesystem/blfile.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/filesystem/blfsdevice.h"
#include "editor/protoobjeditor.h"
#include "tests/editor/editorfixture.h"

namespace {

// Saves VISUAL and EDITOR before each test and restores them afterwards, so the tests can freely
// overwrite both in the process environment. One test runs pairs of values through
// TextEditorStart::Program. The other sends a packed prototype through
// ProtoObjEditor::OpenInTextEditor and compares the file on disk before and after.
class TextEditorStartTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    if (HasFatalFailure()) return;
    for (const char* name : {"VISUAL", "EDITOR"}) {
      const char* value = std::getenv(name);
      // An unset variable is kept as an empty string, because a std::string can't be built from
      // null; TearDown unsets those names again.
      saved.emplace_back(name, value != nullptr ? value : "");
    }
  }
  void TearDown() override {
    for (const auto& [name, value] : saved) {
      if (value.empty())
        unsetenv(name.c_str());
      else
        setenv(name.c_str(), value.c_str(), 1);
    }
    EditorTest::TearDown();
  }
  std::vector<std::pair<std::string, std::string>> saved;
};

TEST_F(TextEditorStartTest, OnlyAPlainProgramNameIsTaken) {
  // VISUAL is tried before EDITOR, and xdg-open is the fallback when neither passes. A value with
  // arguments is passed over whole, not cut to its first word: "vim -c ..." yields ed, not vim. A
  // slash or a leading dash also disqualifies a value.
  struct Case {
    const char* visual;
    const char* editor;
    const char* program;
  } const cases[] = {
      {"true", "vi", "true"},
      {"", "nano", "nano"},
      {"vim -c ':!rm x'", "ed", "ed"},
      {"/usr/bin/vim", "$(reboot)", "xdg-open"},
      {"", "", "xdg-open"},
      {"-x", "../bin/ed", "xdg-open"},
  };
  for (const Case& c : cases) {
    setenv("VISUAL", c.visual, 1);
    setenv("EDITOR", c.editor, 1);
    EXPECT_STREQ(TextEditorStart::Program().Text(), c.program) << c.visual << " / " << c.editor;
  }
}

TEST_F(TextEditorStartTest, APackedFileIsWrittenBackUnpackedBeforeTheEditorStarts) {
  // The command true exits at once and ignores its arguments, so the test opens no real editor.
  setenv("VISUAL", "true", 1);
  EXPECT_FALSE(ProtoObjEditor::OpenInTextEditor(BLWString(u"mod:Prototypes/none.z4p")));
  BLFileSystem* fs = BLFileSystem::GetInstance();
  const BLWString url(u"mod:Prototypes/packed.z4p");
  std::filesystem::create_directories(ModFile("Prototypes"));
  const std::string text = "<Prototype Name=\"Packed\"/>\n";
  BLFile* out = fs->Open(url, BLFM_WRITE, false, BLFF_PACKED);
  ASSERT_NE(out, nullptr);
  ASSERT_EQ(out->Write(text.data(), int32_t(text.size())), int32_t(text.size()));
  BLFileSystem::Close(out);
  const auto packedSize = std::filesystem::file_size(ModFile("Prototypes/packed.z4p"));
  EXPECT_NE(packedSize, text.size()) << "stored with its header";
  EXPECT_TRUE(ProtoObjEditor::OpenInTextEditor(url));
  // The file now holds exactly the 27 bytes of the text, with no header left.
  EXPECT_EQ(std::filesystem::file_size(ModFile("Prototypes/packed.z4p")), text.size());
  BLFile* in = fs->Open(url, BLFM_READ, true);
  ASSERT_NE(in, nullptr);
  EXPECT_FALSE(in->IsPacked());
  std::string back(text.size(), '\0');
  EXPECT_EQ(in->Read(back.data(), int32_t(back.size())), int32_t(text.size()));
  BLFileSystem::Close(in);
  EXPECT_EQ(back, text);
  // A plain file is left as it is.
  const auto before = std::filesystem::last_write_time(ModFile("Prototypes/packed.z4p"));
  // The second call meets an unpacked file; an unchanged modification time shows that it wasn't
  // rewritten.
  EXPECT_TRUE(ProtoObjEditor::OpenInTextEditor(url));
  EXPECT_EQ(std::filesystem::last_write_time(ModFile("Prototypes/packed.z4p")), before);
}

}  // namespace
