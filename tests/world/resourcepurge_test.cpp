// The engine textures the scene keeps across frames (the floor tiles, the
// day-light gradient and the highlight texture) stay through a purge of the
// texture manager, as a map load in a game runs it, and go cleanly with the
// scene afterwards.
#include <gtest/gtest.h>

#include "engine/core/vision.h"
#include "engine/core/vresourcemanager.h"
#include "engine/render/vistexturemanager.h"
#include "engine/render/vistextureobject.h"
#include "tests/world/enginefixture.h"
#include "world/floortextureset.h"
#include "world/namedtexture.h"

namespace {

class ResourcePurgeTest : public WorldEngineFixture {
 protected:
  void SetUp() override {
    WorldEngineFixture::SetUp();
    if (HasFatalFailure()) return;
    textures = Vision::ResourceSystem.GetResourceManagerByName("Textures");
    ASSERT_NE(textures, nullptr);
  }
  // Every unreferenced texture freed, as the map load's purge does after its timeout.
  void Purge() {
    textures->UnloadUnusedResources(0.0f, true);
    textures->PurgeUnusedResources();
  }
  VResourceManager* textures = nullptr;
};

TEST_F(ResourcePurgeTest, FloorTilesStayThroughAPurgeAndGoWithTheScene) {
  MakeScene();
  ASSERT_NE(gFloorTextures, nullptr);
  // A few sectors drawn: their tiles (grey without a file) are uploaded.
  VTextureObject* drawn = gFloorTextures->GetBaseTexture(18);
  ASSERT_NE(drawn, nullptr);
  gFloorTextures->Drain();
  ASSERT_NE(gFloorTextures->GetBaseTexture(40), nullptr);
  gFloorTextures->Update();
  VTextureObject* idle = static_cast<VTextureObject*>(textures->FindResource("terr200"));
  ASSERT_NE(idle, nullptr);

  Purge();
  EXPECT_EQ(textures->FindResource("terr17"), drawn);
  EXPECT_EQ(textures->FindResource("terr200"), idle);
  EXPECT_EQ(drawn->GetTextureWidth(), FloorTextureSet::kTileSize);
  for (NamedTexture* named : {gScene->mTimeGradient, gScene->mHighlightTexture}) {
    ASSERT_NE(named->GetTexture(), nullptr) << named->GetPath().Text();
    EXPECT_EQ(textures->FindResource(named->GetPath().Text()), named->GetTexture()) << named->GetPath().Text();
  }

  // A new map's floor texture unloads every tile; drawing loads them again.
  EXPECT_FALSE(gFloorTextures->Open(BLWString(u"base:Maps/none.zft")));
  EXPECT_EQ(gFloorTextures->GetBaseTexture(18), drawn);
  gFloorTextures->Drain();
  EXPECT_TRUE(gFloorTextures->IsUploaded(17));
  gFloorTextures->Update();
  delete gScene;
  gScene = nullptr;
  // The scene gave its tiles up: the next purge frees them.
  Purge();
  EXPECT_EQ(textures->FindResource("terr17"), nullptr);
}

}  // namespace
