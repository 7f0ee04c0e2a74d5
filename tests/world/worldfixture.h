#pragma once
// Test fixtures of the world model: the application's folder and devices
// with a scene (gScene) that a test may create, a link table that fakes the
// game's mode, the editor and the event queue, and helpers for raw map
// blocks and the bundled data.
#include <memory>
#include <string>
#include <vector>

#include "baselib/filesystem/blfile.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/streams/archive.h"
#include "baselib/strings/blwstring.h"
#include "net/mpevent.h"
#include "app/registrations/worldregistrations.h"
#include "tests/app/appfixture.h"
#include "tests/support/files.h"
#include "world/escene.h"
#include "world/eprototypemanager.h"
#include "world/scenelink.h"
#include "world/terrainmanager.h"

// The fake game of the link table: a mode (-1 none), an editor switch and the
// events queued for the clients.
struct FakeGame {
  static int& Mode() {
    static int mode = -1;
    return mode;
  }
  static bool& Editor() {
    static bool editor = false;
    return editor;
  }
  static std::vector<std::unique_ptr<MPEvent>>& Queued() {
    static std::vector<std::unique_ptr<MPEvent>> queued;
    return queued;
  }
  // Forgets the queued physics events (28 to 35), which an object's set-up sends as well.
  static void DropPhysicsEvents() {
    auto& queued = Queued();
    for (size_t i = queued.size(); i-- > 0;)
      if (queued[i]->GetType() >= 28 && queued[i]->GetType() <= 35) queued.erase(queued.begin() + long(i));
  }
  static bool Multiplayer(int mode) { return mode >= 1 && mode <= 12; }
  static bool Server(int mode) { return mode == 1 || mode == 2 || mode == 3 || mode == 7 || mode == 9 || mode == 12; }
  static bool ServerSession(int mode) { return mode == 3 || mode == 7 || mode == 9 || mode == 12; }
  static bool Client(int mode) { return mode == 4 || mode == 5 || mode == 6 || mode == 8 || mode == 10 || mode == 11; }
  static bool ClientMatch(int mode) { return mode == 6 || mode == 10 || mode == 11; }

  static void Install() {
    Mode() = -1;
    Editor() = false;
    Queued().clear();
    SceneLink& link = GetSceneLink();
    link = SceneLink();
    link.gameMode = [] { return Mode(); };
    link.isMultiplayerMode = Multiplayer;
    link.isServerMode = Server;
    link.isServerSessionMode = ServerSession;
    link.isClientMode = Client;
    link.isClientMatchMode = ClientMatch;
    link.editorExists = [] { return Editor(); };
    link.queueEventForClients = [](MPEvent* event) { Queued().emplace_back(event); };
  }
  static void Uninstall() {
    GetSceneLink() = SceneLink();
    Queued().clear();
  }
};

// Raw bytes into a file of the test's folder (the working folder), then
// opened for reading.
inline BLFile* OpenBytes(const std::string& name, const std::string& bytes) {
  WriteFile(name, bytes);
  return BLFileSystem::GetInstance()->Open(BLWString(name.c_str()), BLFM_READ);
}

// An archive file of the test's folder written by write, with a type tag
// before every value when tagged (the archive itself writes untagged files
// only).
template <class Write>
void WriteArchive(const std::string& name, bool tagged, int version, Write write) {
  struct Tagging : Archive {
    void Tag() { mTagged = true; }
  };
  {
    Tagging out;
    ASSERT_TRUE(out.OpenWrite(BLWString(name.c_str()).c_str(), nullptr, 0, BLFM_WRITE));
    out.SetVersion(version);
    if (tagged) out.Tag();
    write(static_cast<Archive&>(out));
  }
  if (!tagged) return;
  const std::string bytes = ReadFile(name);
  const uint32_t headerTag = 14;
  WriteFile(name, std::string(1, '\1') + std::string(reinterpret_cast<const char*>(&headerTag), 4) + bytes.substr(1));
}

inline bool OpenArchive(Archive& in, const std::string& name, int version) {
  if (!in.OpenRead(BLWString(name.c_str()).c_str(), nullptr, nullptr, BLFM_READ, false)) return false;
  in.SetVersion(version);
  return true;
}

class WorldFixture : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    if (HasFatalFailure()) return;
    FakeGame::Install();
    cvar::z4_loadbinary().SetInt(2);
  }

  void TearDown() override {
    DeleteScene();
    EPrototypeManager::Destroy();
    TerrainManager::Destroy();
    FakeGame::Uninstall();
    cvar::z4_loadbinary().SetInt(2);
    AppFixture::TearDown();
  }

  void MakeScene() {
    DeleteScene();
    gScene = new EScene();
  }
  void DeleteScene() {
    EScene* scene = gScene;
    gScene = nullptr;
    delete scene;
  }

  // Copies a file of the bundled data (data/base/...) into base/.
  void PutBundled(const std::string& relative) {
    Put("base/" + relative, ReadFile(SourcePath("data/base/" + relative)));
  }

  // A file of the test folder as text: the zero bytes of UTF-16 text dropped.
  std::string Text(const std::string& name) {
    std::string text;
    for (char c : Get(name))
      if (c != 0) text += c;
    return text;
  }

  BLFile* OpenBytes(const std::string& name, const std::string& bytes) { return ::OpenBytes(name, bytes); }
};

// Little-endian pieces of raw map blocks.
inline std::string U32(uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); }
inline std::string I32(int32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); }
inline std::string F32(float v) { return std::string(reinterpret_cast<const char*>(&v), 4); }
// A narrow string: length, the characters and the terminator.
inline std::string Narrow8(const std::string& s) { return I32(int32_t(s.size())) + s + std::string(1, '\0'); }
// A wide string: count, the UTF-16 units and the terminator.
inline std::string Wide16(const std::string& s) {
  std::string out = I32(int32_t(s.size()));
  for (char c : s) out += std::string{c, '\0'};
  return out + std::string(2, '\0');
}
