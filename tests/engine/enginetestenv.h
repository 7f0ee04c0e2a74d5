#pragma once
// Shared set-up of the engine tests: the engine on the null backend, files from the fixture
// folder, and every engine message recorded.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/vision.h"
#include "tests/support/files.h"

inline std::string EngineDataDir() { return SourcePath("tests/engine/data"); }

struct EngineMessages {
  std::vector<std::string> errors, warnings, system;
  static int Callback(const char* text, int type, void* user) {
    auto* m = static_cast<EngineMessages*>(user);
    (type == VIS_MSG_ERROR ? m->errors : type == VIS_MSG_WARNING ? m->warnings : m->system).push_back(text);
    return 0;
  }
  bool AnyErrorContains(const std::string& part) const {
    for (const std::string& e : errors)
      if (e.find(part) != std::string::npos) return true;
    return false;
  }
  void Clear() { errors.clear(); warnings.clear(); system.clear(); }
};

// The engine started on the null backend with a 640 x 480 mode, reading the fixture folder.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("KV4_VIDEO", "null", 1);
    Vision::Error.AddCallback(&EngineMessages::Callback, &msgs);
    VFileSystemManager::Init(EngineDataDir().c_str());
    ASSERT_TRUE(Vision::Init());
    ASSERT_STREQ(Vision::GetBackendName(), "null");
    ASSERT_EQ(Vision::Video.Init("test", "test", nullptr), VIS_VIDEO_OK);
    ASSERT_EQ(Vision::Video.SetMode(640, 480, 32, 24, false), VIS_VIDEO_OK);
  }
  void TearDown() override {
    Vision::DeInit();
    Vision::File.Reset();
    Vision::Error.RemoveCallback(&EngineMessages::Callback, &msgs);
  }
  EngineMessages msgs;
};
