/*
 * Gives hand-built WAV and Ogg Vorbis data to the decoders and checks what they accept, how many
 * bytes they return and which console line a refusal leaves. Most data goes through a file in the
 * fixture's folder and the local device, while the damaged Ogg streams are opened from memory.
 * Read answers with the bytes delivered, 0 at the end and -1 for a damaged stream; Reset answers 0
 * when it is back at the start.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "audio/adecoder.h"
#include "audio/adecoderogg.h"
#include "audio/adecoderwav.h"
#include "tests/audio/audiofixture.h"
#include "tests/support/recordingconsole.h"

using namespace audiotest;

namespace {

// Low byte first, the order RIFF uses for its numbers: U32(10) gives the bytes 10, 0, 0, 0.
std::string U32(uint32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[i] = static_cast<char>(v >> (8 * i));
  return s;
}

// A WAV file with its format fields as given.
std::string WavWithFormat(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, const std::string& data) {
  auto u16 = [](uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; };
  // Bytes per frame: 16-bit mono gives 1 * (16 / 8) = 2, and at 22050 Hz a byte rate of 44100.
  // Deriving both keeps the header consistent, so a refusal comes from the field under test.
  const uint16_t align = static_cast<uint16_t>(channels * (bits / 8));
  const std::string fmt = u16(tag) + u16(channels) + U32(rate) + U32(rate * align) + u16(align) + u16(bits);
  const std::string body = "WAVEfmt " + U32(16) + fmt + "data" + U32(static_cast<uint32_t>(data.size())) + data;
  return "RIFF" + U32(static_cast<uint32_t>(body.size())) + body;
}

class DecoderTest : public AudioFilesTest {};

}  // namespace

TEST_F(DecoderTest, WavFilesOpenOrAreRefusedWithTheirLine) {
  // The header takes 44 bytes: 12 for RIFF and WAVE, 24 for the format chunk and 8 for the head of
  // the data chunk.
  const std::string pcm = Wav(Ramp(100)).substr(44);  // 200 bytes of data
  // In "oversized data" the header still claims 200 bytes with only 50 behind it, and the file
  // opens with those 50. "empty data" has a data chunk of length 0 and is refused with the same
  // line as a file without one.
  struct Case {
    const char* what;
    std::string bytes;
    bool opens;
    int dataSize;
    const char* message;
  } cases[] = {
      {"plain", Wav(Ramp(100)), true, 200, ""},
      {"LIST before data", Wav(Ramp(100), 1, kRate, "LIST" + U32(10) + "INFOabcdef"), true, 200, ""},
      {"odd fact chunk", Wav(Ramp(100), 1, kRate, "fact" + U32(4) + "\x64\0\0\0"), true, 200, ""},
      {"35 bytes", Wav(Ramp(100)).substr(0, 35), false, 0, "has invalid header size"},
      {"bad magic", "RIFX" + Wav(Ramp(100)).substr(4), false, 0, "invalid magic"},
      {"oversized data", Wav(Ramp(100)).substr(0, 44 + 50), true, 50, ""},
      {"non-PCM", WavWithFormat(3, 1, kRate, 16, pcm), false, 0, "unsupported format"},
      {"three channels", WavWithFormat(1, 3, kRate, 16, pcm), false, 0, "unsupported format"},
      {"24 bits", WavWithFormat(1, 1, kRate, 24, pcm), false, 0, "unsupported format"},
      {"rate 0", WavWithFormat(1, 1, 0, 16, pcm), false, 0, "unsupported format"},
      {"no data chunk", Wav(Ramp(100)).substr(0, 36) + "junkjunkjunk", false, 0, "couldn't find 'data' chunk"},
      {"empty data", WavWithFormat(1, 1, kRate, 16, ""), false, 0, "couldn't find 'data' chunk"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new console for each row, so that a message from an earlier row cannot satisfy this one.
    RecordingConsole console;
    Put("t.wav", c.bytes);
    ADecoderWAV decoder(false);
    EXPECT_EQ(decoder.Open(Local("t.wav")), c.opens) << console.All();
    if (c.opens) {
      EXPECT_EQ(decoder.GetTotalSize(), c.dataSize);
      EXPECT_EQ(decoder.GetChannels(), 1);
      EXPECT_EQ(decoder.GetBits(), 16);
      std::vector<uint8_t> out(1000);
      // Reads stop at the end of the data, whatever follows it in the file.
      EXPECT_EQ(decoder.Read(1000, out.data()), c.dataSize);
      EXPECT_EQ(decoder.Read(10, out.data()), 0);
      EXPECT_EQ(decoder.Reset(), 0);
      // The ramp's frame 1 has the value 20, stored low byte first in bytes 2 and 3. Finding it
      // there shows that Reset went back to the start of the sound and not to the start of the
      // file.
      EXPECT_EQ(decoder.Read(4, out.data()), 4);
      EXPECT_EQ(out[2], 20);  // the ramp's second frame
    } else {
      EXPECT_TRUE(console.Mentions(c.message)) << console.All();
      // After a refusal the decoder answers as one with nothing open, with -1 for both size and
      // Reset.
      EXPECT_EQ(decoder.GetTotalSize(), -1);
      EXPECT_EQ(decoder.Reset(), -1);
    }
  }
}

TEST_F(DecoderTest, TrailingChunksAreNoSound) {
  Put("t.wav", Wav(Ramp(10)) + "LIST" + U32(4) + "abcd");
  ADecoderWAV decoder(false);
  ASSERT_TRUE(decoder.Open(Local("t.wav")));
  std::vector<uint8_t> out(100);
  // Ten frames of two bytes make 20, although the file goes on for another 12 bytes of LIST chunk.
  EXPECT_EQ(decoder.Read(100, out.data()), 20);
}

TEST_F(DecoderTest, TheExtensionChoosesTheDecoder) {
  RecordingConsole console;
  // None of these files is written, so the choice rests on the extension alone, and "MUSIC.OGG"
  // shows that its case does not matter. The caller owns the decoder it gets; an unknown extension
  // gives null and a console line.
  std::unique_ptr<ADecoder> wav(ADecoder::CreateFromURL(u"base:a/b.wav", false));
  std::unique_ptr<ADecoder> ogg(ADecoder::CreateFromURL(u"base:a/MUSIC.OGG", false));
  std::unique_ptr<ADecoder> mp3(ADecoder::CreateFromURL(u"base:a/b.mp3", false));
  EXPECT_NE(dynamic_cast<ADecoderWAV*>(wav.get()), nullptr);
  EXPECT_NE(dynamic_cast<ADecoderOGG*>(ogg.get()), nullptr);
  EXPECT_EQ(mp3, nullptr);
  EXPECT_TRUE(console.Printed("?ADecoder::CreateFromURL(): not suitable decoder found for extension '.mp3'"))
      << console.All();
  // Every Ogg file is precached and streams only.
  EXPECT_TRUE(ogg->IsPrecached());
  EXPECT_EQ(ogg->GetTotalSize(), 0);
}

TEST_F(DecoderTest, OggDecodesSeeksAndEndsWithZero) {
  const std::vector<int16_t> pcm = Sine(kRate, 440.0, 0.5, 2);
  Put("m.ogg", Ogg(pcm, 2));
  ADecoderOGG decoder(false);
  ASSERT_TRUE(decoder.Open(Local("m.ogg")));
  EXPECT_EQ(decoder.GetChannels(), 2);
  EXPECT_EQ(decoder.GetRate(), kRate);
  EXPECT_EQ(decoder.GetBits(), 16);
  EXPECT_NEAR(decoder.GetLength(), 1.0, 0.01);

  // One second of 16-bit stereo is 22050 * 4 = 88200 bytes. The extra 4096 let the read ask for
  // more than there is.
  std::vector<uint8_t> all(kRate * 4 + 4096);
  const int got = decoder.Read(static_cast<int>(all.size()), all.data());
  EXPECT_EQ(got, kRate * 4);  // past the end: what there was
  EXPECT_EQ(decoder.Read(100, all.data()), 0);
  double position = 0.0;
  ASSERT_TRUE(decoder.GetPosition(position));
  EXPECT_NEAR(position, 1.0, 0.01);

  EXPECT_EQ(decoder.Reset(), 0);
  ASSERT_TRUE(decoder.GetPosition(position));
  EXPECT_NEAR(position, 0.0, 1e-9);
  EXPECT_TRUE(decoder.Seek(0.5));
  ASSERT_TRUE(decoder.GetPosition(position));
  EXPECT_NEAR(position, 0.5, 0.001);
  // From the middle of the second only 44100 bytes are left, half of what is asked for.
  EXPECT_EQ(decoder.Read(kRate * 4, all.data()), kRate * 2);
  EXPECT_FALSE(decoder.Seek(5.0));
}

TEST_F(DecoderTest, DamagedOggIsRefusedOrEndsWithItsLine) {
  std::string bytes = Ogg(Sine(kRate * 10, 440.0, 0.5, 1), 1);
  {
    RecordingConsole console;
    ADecoderOGG decoder(false);
    // Begins with the mark of an Ogg page but has no valid page behind it, so the failure comes
    // from setting up the stream.
    EXPECT_FALSE(decoder.OpenMemory(reinterpret_cast<const uint8_t*>("OggSjunk"), 8, u"junk.ogg"));
    EXPECT_TRUE(console.Mentions("failed to initialize ogg stream of 'junk.ogg'")) << console.All();
  }
  // A page in the middle is damaged: the decoder reports the hole and answers -1.
  const size_t middle = bytes.find("OggS", bytes.size() / 2);
  ASSERT_NE(middle, std::string::npos);
  std::string damaged = bytes;
  damaged[middle + 100] = static_cast<char>(damaged[middle + 100] ^ 0x55);
  RecordingConsole console;
  ADecoderOGG decoder(false);
  ASSERT_TRUE(decoder.OpenMemory(reinterpret_cast<const uint8_t*>(damaged.data()), damaged.size(), u"d.ogg"));
  std::vector<uint8_t> out(4096);
  int result = 0, total = 0;
  while ((result = decoder.Read(4096, out.data())) > 0) total += result;
  EXPECT_EQ(result, -1);
  // Ten seconds of 16-bit mono are 22050 * 20 = 441000 bytes, so the error has to come before all
  // of the sound was read.
  EXPECT_LT(total, kRate * 20);
  EXPECT_TRUE(console.Printed("!ADecoderOGG:Read(): error reading corrupt bitstream")) << console.All();
}

TEST_F(DecoderTest, OggFilesOver64MiBAreRefusedBeforeTheyAreRead) {
  Put("big.ogg", "OggS");
  // Growing the file gives it a size one byte over the limit without building that much data in
  // memory.
  std::filesystem::resize_file(dir.File("base/big.ogg"), ADecoderOGG::kMaxFileSize + 1);
  RecordingConsole console;
  ADecoderOGG decoder(false);
  EXPECT_FALSE(decoder.Open(Local("big.ogg")));
  EXPECT_TRUE(console.Mentions("is larger than 64 MiB")) << console.All();
}
