// The particle effect file, field by field: the writer's elements in their order with their
// attributes, the reader's rules (absent elements and attributes, colours in 8 bits, integers
// from float texts, partial curves, names without regard to case), round trips, missing and
// wrong files, and the sub-effect check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "baselib/xml/xmldeclaration.h"
#include "baselib/xml/xmldocument.h"
#include "baselib/xml/xmlelement.h"
#include "gfx/emitterlayerdesc.h"
#include "gfx/particleeffecttemplate.h"
#include "gfx/particlemanager.h"
#include "gfx/stateblob.h"
#include "tests/gfx/gfxfixture.h"

namespace {

// Saves effect templates as XML, loads them back and judges the result by element names, by the
// file's text and by the bytes of a layer's state. Snippets are wrapped in a one-layer effect,
// written under save/ and loaded into a template the fixture keeps, so a returned layer lives as
// long as that template. Turning a description into its state bytes compares two of them at once,
// curve values past the count included. The fixture points the particle manager at "save:" and
// sets its directory back before the base teardown.
std::vector<uint8_t> FormatBytes(const EmitterLayerDesc& d) {
  std::vector<uint8_t> buffer(1 << 16);
  StateBlobWriter out(buffer.data(), static_cast<int>(buffer.size()));
  EXPECT_TRUE(d.WriteState(out));
  buffer.resize(static_cast<size_t>(out.GetSize()));
  return buffer;
}

class ParticleFormatTest : public GfxFixture {
 protected:
  void SetUp() override {
    GfxFixture::SetUp();
    // An ASSERT that fails in the base SetUp leaves only that function; without this check the
    // engine start and the manager call would still run on a half-built fixture.
    if (HasFatalFailure()) return;
    StartGfx();
    ParticleManager::GetInstance()->SetBaseDirectory("save:");
  }
  void TearDown() override {
    ParticleManager::GetInstance()->Clear();
    ParticleManager::GetInstance()->SetBaseDirectory("mod:Emitters/");
    GfxFixture::TearDown();
  }
  // A template of one file holding the layers.
  const EmitterLayerDesc& Read(const std::string& layer) {
    Put("save/read.xml", "<?xml version=\"1.0\" ?>\n<effect version=\"7\">" + layer + "</effect>\n");
    // Replacing the template frees the one of the previous call, so a reference returned by an
    // earlier Read is dead after the next. The callers keep each reference in a block of its own.
    loaded = std::make_unique<ParticleEffectTemplate>(BLString("read"));
    EXPECT_TRUE(loaded->Load(BLString("save:read.xml")));
    EXPECT_EQ(loaded->GetLayerCount(), 1);
    return *loaded->GetLayer(0);
  }
  // The names of the children of the file's first layer, in order.
  static std::vector<std::string> Elements(const char* file, int layer = 0) {
    XmlDocument document(file);
    EXPECT_TRUE(document.LoadFile());
    std::vector<std::string> names;
    const XmlElement* effect = document.FirstChildElement("effect");
    if (effect == nullptr) return names;
    const XmlElement* l = effect->FirstChildElement("layer");
    for (int i = 0; i < layer && l != nullptr; ++i) l = l->NextSiblingElement("layer");
    for (const XmlElement* e = l != nullptr ? l->FirstChildElement() : nullptr; e != nullptr; e = e->NextSiblingElement())
      names.push_back(BLString(e->Value()).Text());
    return names;
  }
  std::unique_ptr<ParticleEffectTemplate> loaded;
};

TEST_F(ParticleFormatTest, TheWriterWritesEveryElementInItsOrder) {
  ParticleEffectTemplate t(BLString("order"));
  t.AddLayer();
  t.AddLayer();
  t.AddLayer();
  // The third layer has the switches of the optional elements on and the first keeps its defaults,
  // so one file shows both forms: 37 elements against 32, the difference being rotation, shader,
  // restart, fullinit and emitter.
  EmitterLayerDesc& d = *t.GetLayer(2);
  d.rotationEnabled = d.shaderEnabled = d.restartEnabled = d.fullInit = d.subEffectEnabled = true;
  d.computeAlways = false;
  d.stayAlive = 1.5f;
  d.shader = "Glow";
  d.subEffect = "spark";
  ASSERT_TRUE(t.Save(BLString("save:order.xml")));
  EXPECT_EQ(Elements("save:order.xml", 2),
            (std::vector<std::string>{"birthrate", "priority", "radius", "speed", "direction", "gravity", "rotation",
                                      "distort", "distortion", "size", "lifetime", "startcolor", "endcolor",
                                      "maxparticles", "blending", "Shape", "Collision", "TexName", "Type", "Enabled",
                                      "shader", "restart", "delay", "invisible", "fullinit", "center", "emitter",
                                      "colorRed", "colorGreen", "colorBlue", "colorAlpha", "alignment", "newsize",
                                      "newspeed", "flipTex", "detail", "haze"}));
  // The optional elements only when they are on.
  EXPECT_EQ(Elements("save:order.xml", 0),
            (std::vector<std::string>{"birthrate", "priority", "radius", "speed", "direction", "gravity", "distort",
                                      "distortion", "size", "lifetime", "startcolor", "endcolor", "maxparticles",
                                      "blending", "Shape", "Collision", "TexName", "Type", "Enabled", "delay",
                                      "invisible", "center", "colorRed", "colorGreen", "colorBlue", "colorAlpha",
                                      "alignment", "newsize", "newspeed", "flipTex", "detail", "haze"}));
  // The document model writes UTF-16 with its byte-order mark; the text here is ASCII.
  const std::string bytes = ReadFile(dir.File("save/order.xml"));
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes.substr(0, 2), "\xff\xfe");
  std::string text;
  // The mark ff fe stands for little-endian units, so the low byte comes first. Starting after it
  // and taking every second byte gives back the ASCII text; the bound i + 1 drops a lone last
  // byte.
  for (size_t i = 2; i + 1 < bytes.size(); i += 2) text += bytes[i];
  EXPECT_EQ(text.find("<?xml version=\"1.0\" ?>"), 0u) << text.substr(0, 60);
  EXPECT_NE(text.find("<effect version=\"0.1\">"), std::string::npos);
  // Whole numbers are written as floats with six decimals too: the third layer's priority of -2
  // becomes -2.000000, so the reader has to take integers from float text.
  EXPECT_NE(text.find("<priority value=\"-2.000000\""), std::string::npos);
  EXPECT_NE(text.find("<birthrate value=\"100.000000\""), std::string::npos);
  EXPECT_NE(text.find("<invisible computealways=\"0\" stayalive=\"1.500000\""), std::string::npos);
  EXPECT_NE(text.find("<invisible computealways=\"1\" />"), std::string::npos) << "no stay alive while computed";
  EXPECT_NE(text.find("<colorAlpha numValues=\"3\" scale=\"255.000000\" v0=\"0.100000\" v1=\"0.960000\" "
                      "v2=\"0.300000\""),
            std::string::npos);
  EXPECT_NE(text.find("<rotation startspeed=\"0.000000\" startvar=\"0.000000\" endspeed=\"0.000000\" "
                      "endvar=\"0.000000\" randomStart=\"1\""),
            std::string::npos);
}

TEST_F(ParticleFormatTest, TheReaderFollowsItsRulesFieldByField) {
  {
    // Components are cut to 8 bits, not limited to 255: 300 - 256 = 44. The other three have no
    // attribute and become 0, where leaving out the whole element would have kept the defaults.
    const EmitterLayerDesc& d = Read("<layer><priority value=\"-3.000000\"/><startcolor r=\"300\"/></layer>");
    EXPECT_EQ(d.priority, -3);
    EXPECT_EQ(d.startColor[0], 44);
    EXPECT_EQ(d.startColor[1], 0) << "an absent component reads as 0";
    EXPECT_EQ(d.startColor[3], 0);
    EXPECT_FLOAT_EQ(d.red.keys[0], 44.0f / 255.0f) << "the curve from the colour read";
  }
  {
    // A partial curve keeps the record's earlier values.
    const EmitterLayerDesc& d = Read("<layer><colorAlpha numValues=\"4\" v0=\"0.5\" v2=\"0.7\"/></layer>");
    EXPECT_EQ(d.alpha.count, 4);
    EXPECT_FLOAT_EQ(d.alpha.keys[0], 0.5f);
    EXPECT_FLOAT_EQ(d.alpha.keys[1], 0.96f);
    EXPECT_FLOAT_EQ(d.alpha.keys[2], 0.7f);
    EXPECT_FLOAT_EQ(d.alpha.scale, 255.0f) << "scale when present";
  }
  {
    // An element present without its attribute does not act alike for every field: Enabled turns
    // false and maxparticles 0, while computeAlways keeps its true and the z of direction stays 1.
    // The rotation element switches rotation on by its presence alone.
    const EmitterLayerDesc& d =
        Read("<layer><direction x=\"0.5\"/><distort/><invisible/><Enabled/><maxparticles/><TexName/>"
             "<rotation startspeed=\"2\"/><BIRTHRATE VALUE=\"7\"/></layer>");
    EXPECT_FALSE(d.directionWorld);
    EXPECT_FLOAT_EQ(d.direction[0], 0.5f);
    EXPECT_FLOAT_EQ(d.direction[2], 1.0f);
    EXPECT_FALSE(d.distortEnabled);
    EXPECT_TRUE(d.computeAlways) << "kept without its attribute";
    EXPECT_FLOAT_EQ(d.stayAlive, 0.0f);
    EXPECT_FALSE(d.enabled);
    EXPECT_EQ(d.maxParticles, 0);
    EXPECT_STREQ(d.texture.Text(), "") << "an element without its attribute";
    EXPECT_TRUE(d.rotationEnabled);
    EXPECT_FLOAT_EQ(d.rotStartSpeed, 2.0f);
    EXPECT_TRUE(d.randomStartAngle);
    EXPECT_FLOAT_EQ(d.birthRate, 7.0f) << "names without regard to case";
    EXPECT_FALSE(d.restartEnabled);
    EXPECT_FALSE(d.fullInit);
  }
  {
    // A layer without children: the defaults, with the curves built from them.
    const EmitterLayerDesc& d = Read("<layer/>");
    EmitterLayerDesc expected;
    expected.SetDefaults(0);
    // Without curve elements each colour curve gets two keys, the start and the end component over
    // 255, as 44 gave 44/255 above; here they are 1 and 0. Size and speed become flat at 1 with a
    // scale of 100.
    for (ParticleCurve* c : {&expected.red, &expected.green, &expected.blue, &expected.alpha}) {
      c->count = 2;
      c->scale = 255.0f;
      c->keys[0] = 1.0f;
      c->keys[1] = 0.0f;
    }
    for (ParticleCurve* c : {&expected.size, &expected.speed}) {
      c->scale = 100.0f;
      c->keys[0] = c->keys[1] = 1.0f;
    }
    // The alpha curve has two values now; the default's third stays in the record beyond them.
    EXPECT_FLOAT_EQ(d.alpha.keys[2], 0.3f);
    EXPECT_EQ(FormatBytes(d), FormatBytes(expected));
  }
}

// To match byte for byte, each float must survive six decimals: 0.4 is written as 0.400000 and
// reads as the same float, while 1/3 would come back as 0.333333 and differ. Numbers added here
// need the same care.
TEST_F(ParticleFormatTest, ARoundTripKeepsEveryField) {
  ParticleEffectTemplate t(BLString("full"));
  t.AddLayer();
  EmitterLayerDesc& d = *t.GetLayer(0);
  d.birthRate = 12.5f;
  d.radius[1] = 3.0f;
  d.enabled = false;
  d.startSpeed = 7.0f;
  d.endSpeed = 9.0f;
  d.speedVariation = 1.5f;
  d.directionWorld = true;
  d.directionVariation[0] = 0.4f;
  d.gravity[2] = -9.5f;
  d.rotationEnabled = true;
  d.rotEndVariation = 0.25f;
  d.randomStartAngle = false;
  d.distortEnabled = true;
  d.distortEnd[1] = 2.0f;
  d.startSize = 40.0f;
  d.endSize = 80.0f;
  d.lifetime = 3.0f;
  d.startDelay = 0.5f;
  // The colours change but the blue and alpha curves do not. The file holds both, so the match
  // below shows that curves written out win over those the reader would build from the colours.
  d.startColor[2] = 17;
  d.endColor[3] = 200;
  d.type = 0;
  d.blending = 1;
  d.texture = "mod:fire.dds";
  d.maxParticles = 123;
  d.shape = 2;
  d.collision = 3;
  d.shaderEnabled = true;
  d.shader = "Glow";
  d.restartEnabled = true;
  d.restartDelay = 1.25f;
  d.fullInit = true;
  d.computeAlways = false;
  d.stayAlive = 2.5f;
  d.center[0] = -4.0f;
  d.subEffectEnabled = true;
  d.subEffect = "spark";
  d.green.count = 5;
  d.green.keys[4] = 0.75f;
  d.alignment = 2;
  d.size.scale = 50.0f;
  d.flipU = true;
  d.detail = 4;
  d.haze = true;
  ASSERT_TRUE(t.Save(BLString("save:full.xml")));
  ParticleEffectTemplate a(BLString("full"));
  ASSERT_TRUE(a.Load(BLString("save:full.xml")));
  ASSERT_EQ(a.GetLayerCount(), 1);
  EXPECT_EQ(FormatBytes(*a.GetLayer(0)), FormatBytes(d));
  EXPECT_FLOAT_EQ(a.GetLayer(0)->stayAlive, 2.5f);
  // While it is computed always, stay alive is not written and reads back as 0.
  d.computeAlways = true;
  ASSERT_TRUE(t.Save(BLString("save:full.xml")));
  ASSERT_TRUE(a.Load(BLString("save:full.xml")));
  EXPECT_FLOAT_EQ(a.GetLayer(0)->stayAlive, 0.0f);
}

TEST_F(ParticleFormatTest, MissingAndWrongFiles) {
  ParticleEffectTemplate t(BLString("none"));
  // A file that is not there is no failure: Load returns true with no layers, and WasFileRead
  // tells this apart from an effect file that is merely empty.
  EXPECT_TRUE(t.Load(BLString("save:none.xml")));
  EXPECT_EQ(t.GetLayerCount(), 0);
  EXPECT_FALSE(t.WasFileRead());
  int warnings = 0;
  // With position 0, rfind is a prefix test: a line counts only if it begins with ! and also names
  // the file, and there must be exactly one.
  for (const std::string& line : console.printed)
    warnings += line.rfind("!", 0) == 0 && line.find("save:none.xml") != std::string::npos ? 1 : 0;
  EXPECT_EQ(warnings, 1) << console.All();
  Put("save/other.xml", "<?xml version=\"1.0\" ?>\n<emitters><layer/></emitters>\n");
  EXPECT_FALSE(t.Load(BLString("save:other.xml")));
  EXPECT_TRUE(console.Mentions("ParticleEffectTemplate::Load(\"save:other.xml\"): invalid emitter file"));
  // A curve holds at most ten values: 12 is cut to 10 with a warning and the load still succeeds.
  // The file also has no XML declaration, which the reader accepts.
  Put("save/many.xml", "<effect><layer><newsize numValues=\"12\" v11=\"0.5\"/></layer></effect>");
  EXPECT_TRUE(t.Load(BLString("save:many.xml")));
  EXPECT_TRUE(t.WasFileRead());
  EXPECT_EQ(t.GetLayer(0)->size.count, 10);
  EXPECT_TRUE(console.Mentions("numValues 12 is not 1 to 10"));
}

TEST_F(ParticleFormatTest, SubEffectsMayNotHaveSubEffectsAgain) {
  Put("save/plain.xml", "<effect><layer/></effect>");
  Put("save/withsub.xml", "<effect><layer><emitter name=\"plain\"/></layer></effect>");
  Put("save/nesting.xml", "<effect><layer><emitter name=\"withsub\"/></layer></effect>");
  struct Case {
    const char* name;
    bool nests;
  };
  // plain has no sub-effect, withsub has one level and nesting has two. PreloadSubEffects returns
  // true when a sub-effect names one of its own, so only the last case does.
  const Case cases[] = {{"plain", false}, {"withsub", false}, {"nesting", true}};
  for (const Case& c : cases) {
    ParticleEffectTemplate t{BLString(c.name)};
    ASSERT_TRUE(t.Load(BLString::Printf("save:%s.xml", c.name)));
    EXPECT_EQ(t.PreloadSubEffects(), c.nests) << c.name;
  }
  EXPECT_TRUE(ParticleManager::GetInstance()->IsParticleEffectLoaded("plain")) << "sub-effects are cached";
}

}  // namespace
