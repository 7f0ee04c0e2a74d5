// Voice recognition: the spoken sentences and their token lines, the recogniser on the spoken
// fixtures of tests/Game/data/voice (whole and live), sentences of other words, the language
// fallback, damaged grammars, and the console lines it may issue.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Game/game.h"
#include "Game/voiceinput.h"
#include "Game/voicerecognizer.h"
#include "Game/voicetokenqueue.h"
#include "Game/voicewords.h"
#include "app/registrations/appregistrations.h"
#include "audio/microphonedevices.h"
#include "tests/Game/gamefixture.h"
#include "tests/support/files.h"
#include "tests/support/recordingconsole.h"
#include "tests/Game/voicefixtures.h"

namespace {

using Lines = std::vector<std::string>;

// The sentences of the spoken fixtures and the lines each gives.
const struct {
  // One table serves both the word test and the recogniser test, so a new row also needs its
  // recording: "grid delta four" is looked up as grid_delta_four.wav, and the recogniser test
  // stops when that gives no samples.
  const char* sentence;
  // Compared as a whole vector, so the order counts: "send to one" must give "sendtotoken" before
  // "loctoken 1".
  Lines lines;
} kVoiceSentences[] = {
    {"two select", {"selecttoken 2"}},
    {"select three", {"selecttoken 3"}},
    {"twelve select", {"selecttoken 12"}},
    {"send to one", {"sendtotoken", "loctoken 1"}},
    {"send to grid charlie seven", {"sendtotoken", "postoken c7"}},
    {"grid delta four", {"postoken d4"}},
    {"go home", {"gohometoken"}},
    {"empty car", {"emptycartoken"}},
    {"release", {"quittoken"}},
    {"switch to police", {"switchtoken pol"}},
    {"switch to fire", {"switchtoken fire"}},
    {"close lists", {"switchtoken close"}},
    {"vehicle five", {"vehicletoken 5"}},
    {"vehicle twenty seven", {"vehicletoken 27"}},
    {"send", {"sendtoken"}},
    {"location twelve", {"loctoken 12"}},
    {"location three", {"loctoken 3"}},
    {"person three", {"crewtoken 3"}},
    {"add person", {"addcrewtoken"}},
    {"remove vehicle", {"removevehicletoken"}},
    {"briefing", {"briefingtoken"}},
    {"objectives", {"objectivestoken"}},
    {"main menu", {"mainmenutoken"}},
    {"camera two", {"cameratoken", "campostoken 2"}},
    {"camera store two", {"cameratoken", "settoken", "campostoken 2"}},
};

// These need recordings too, but must end without a line.
const char* const kOtherSentences[] = {"the weather is really nice today", "my brother plays the guitar on sunday",
                                       "could you bring me a cup of coffee please", "hello there"};

TEST(VoiceWordsTest, EverySentenceGivesItsTokenLines) {
  for (const auto& c : kVoiceSentences) EXPECT_EQ(VoiceWords::ToLines(c.sentence), c.lines) << c.sentence;
  // Further sentences that go through the word mapping alone; the recogniser tests do not play
  // them.
  const struct {
    const char* sentence;
    Lines lines;
  } more[] = {
      {"switch to ambulance", {"switchtoken amb"}},
      {"switch to technical", {"switchtoken tec"}},
      {"send to", {"sendtotoken"}},
      {"remove person", {"removecrewtoken"}},
      {"add vehicle", {"addvehicletoken"}},
      {"map", {"maptoken"}},
      {"tips", {"tipstoken"}},
      {"quest", {"questtoken"}},
      {"camera", {"cameratoken"}},
      {"camera delete three", {"cameratoken", "deletetoken", "campostoken 3"}},
      {"grid zulu ninety nine", {"postoken z99"}},
      {"grid x-ray zero", {"postoken x0"}},
      {"vehicle(2) twenty", {"vehicletoken 20"}},
      {"  select   zero ", {"selecttoken 0"}},
  };
  // Among them are the forms a decoder may hand over: "vehicle(2)" carries the mark of an
  // alternative pronunciation, which must be dropped before the word is matched, and surplus
  // blanks must not matter.
  for (const auto& c : more) EXPECT_EQ(VoiceWords::ToLines(c.sentence), c.lines) << c.sentence;
}

TEST(VoiceWordsTest, WordsOfNoSentenceGiveNoLines) {
  // Near misses as well as foreign words: a number on both sides of the verb, a grid letter
  // without its number or the number without its letter, two numbers that do not combine. "switch
  // to pol" and "selecttoken 2" show that the console's spelling is not accepted as speech.
  const char* const none[] = {"",
                              "select",
                              "two three select",
                              "vehicle",
                              "vehicle twenty zero",
                              "grid alpha",
                              "grid seven",
                              "send to grid",
                              "camera store",
                              "switch to pol",
                              "police",
                              "hello there",
                              "location one two",
                              "selecttoken 2"};
  for (const char* sentence : none) EXPECT_TRUE(VoiceWords::ToLines(sentence).empty()) << sentence;
}

// The whole line has to fit, not just its first word: "selecttoken 2" passes, yet the same text
// followed by "; quit" or "$quit" does not. A trailing blank without an argument, a nine-digit
// argument and a capital letter are refused too.
TEST(VoiceWordsTest, OnlyTheTokenCommandsPass) {
  const struct {
    const char* line;
    bool token;
  } cases[] = {
      {"selecttoken 2", true},      {"postoken c7", true},        {"cameratoken", true},
      {"switchtoken close", true},  {"deletetoken", true},        {"quit", false},
      {"selecttoken 2; quit", false}, {"selecttoken 2$quit", false}, {"loctoken ../x", false},
      {"set cheat_mastermode 1", false}, {"selecttoken ", false},   {"selecttoken 123456789", false},
      {"Selecttoken 2", false},     {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(VoiceWords::IsTokenLine(c.line), c.token) << c.line;
}

// Shares one opened recogniser among the tests of the suite, so the models are loaded once.
// Whatever state a test leaves in it is what the next test starts from.
class VoiceRecognizerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    recognizer = new VoiceRecognizer();
    // Assertions here would not stop the tests, so the outcome is kept and checked in SetUp for
    // every test.
    opened = recognizer->Open("en", ReadVoiceFixtureText("data/base/Specs/voicecommands.gram"),
                              ReadVoiceFixtureText("data/base/Specs/voiceother.gram"));
  }
  static void TearDownTestSuite() {
    delete recognizer;
    recognizer = nullptr;
  }
  // A fatal failure in SetUp keeps the test body from running; without a speech model the tests
  // fail instead of being passed over.
  void SetUp() override { ASSERT_TRUE(opened) << "the speech model of pocketsphinx-en-us is needed"; }

  static VoiceRecognizer* recognizer;
  static bool opened;
};
VoiceRecognizer* VoiceRecognizerTest::recognizer = nullptr;
bool VoiceRecognizerTest::opened = false;

TEST_F(VoiceRecognizerTest, EachSpokenSentenceYieldsExactlyItsLines) {
  for (const auto& c : kVoiceSentences) {
    const std::vector<int16_t> samples = SpokenFixture(c.sentence);
    // Tells an unreadable recording apart from a sentence that was not recognised.
    ASSERT_FALSE(samples.empty()) << c.sentence;
    const VoiceRecognizer::Result result = recognizer->Recognize(samples.data(), samples.size());
    EXPECT_EQ(result.lines, c.lines) << c.sentence << ": heard '" << result.words << "', unexplained "
                                     << result.unexplainedShare << ", other words ahead by " << result.otherWordsLead;
  }
}

TEST_F(VoiceRecognizerTest, SentencesOfOtherWordsYieldNone) {
  for (const char* sentence : kOtherSentences) {
    const std::vector<int16_t> samples = SpokenFixture(sentence);
    // Without this check an unreadable recording would pass, since empty input also yields no
    // lines.
    ASSERT_FALSE(samples.empty()) << sentence;
    const VoiceRecognizer::Result result = recognizer->Recognize(samples.data(), samples.size());
    EXPECT_TRUE(result.lines.empty()) << sentence << ": heard '" << result.words << "'";
  }
  // One second of digital silence, then no input at all: neither may produce a command.
  const std::vector<int16_t> silence(VoiceRecognizer::kSampleRate, 0);
  EXPECT_TRUE(recognizer->Recognize(silence.data(), silence.size()).lines.empty());
  EXPECT_TRUE(recognizer->Recognize(nullptr, 0).lines.empty());
}

TEST_F(VoiceRecognizerTest, LiveInputCutsUtterancesAtTheirPauses) {
  // Two sentences and a sentence of other words, each followed by a second of quiet, fed in
  // pieces of 50 ms as the capture delivers them.
  std::vector<int16_t> stream(VoiceRecognizer::kSampleRate / 2, 0);
  // The sentence of other words stands in the middle, so the test also shows that a rejected
  // utterance does not disturb the one after it.
  for (const char* sentence : {"two select", "hello there", "send to one"}) {
    const std::vector<int16_t> samples = SpokenFixture(sentence);
    stream.insert(stream.end(), samples.begin(), samples.end());
    stream.insert(stream.end(), VoiceRecognizer::kSampleRate, 0);
  }
  Lines heard;
  const size_t piece = VoiceRecognizer::kSampleRate / 20;
  // At 16 kHz a piece is 800 samples. The last one may be shorter, hence the minimum, which keeps
  // the read inside the stream. One call can return several results or none, so the lines are
  // gathered over all calls.
  for (size_t at = 0; at < stream.size(); at += piece)
    for (const VoiceRecognizer::Result& r : recognizer->Feed(stream.data() + at, std::min(piece, stream.size() - at)))
      heard.insert(heard.end(), r.lines.begin(), r.lines.end());
  // "hello there" leaves no trace between the two commands, and the order is that of speaking.
  EXPECT_EQ(heard, (Lines{"selecttoken 2", "sendtotoken", "loctoken 1"}));
  // A whole utterance after live input starts afresh.
  const std::vector<int16_t> samples = SpokenFixture("go home");
  EXPECT_EQ(recognizer->Recognize(samples.data(), samples.size()).lines, Lines{"gohometoken"});
}

TEST(VoiceRecognizerSetupTest, OtherLanguagesUseTheEnglishModel) {
  // Created before Open so that it catches the message about the fallback.
  RecordingConsole console;
  VoiceRecognizer recognizer;
  EXPECT_TRUE(recognizer.Open("de", ReadVoiceFixtureText("data/base/Specs/voicecommands.gram"),
                              ReadVoiceFixtureText("data/base/Specs/voiceother.gram")));
  EXPECT_TRUE(console.Mentions("no speech model for the language 'de', the English one is used")) << console.All();
  // A successful Open alone does not show that the fallback model works, so a sentence is decoded
  // with it.
  const std::vector<int16_t> samples = SpokenFixture("two select");
  EXPECT_EQ(recognizer.Recognize(samples.data(), samples.size()).lines, Lines{"selecttoken 2"});
}

TEST(VoiceRecognizerSetupTest, DamagedGrammarsAndMissingModelsAreRefused) {
  const std::string good = ReadVoiceFixtureText("data/base/Specs/voicecommands.gram");
  const std::string other = ReadVoiceFixtureText("data/base/Specs/voiceother.gram");
  // Each row spoils one input and leaves the others good: a group that is never closed, an empty
  // grammar of other words, a made-up word, and a model folder that does not exist.
  const struct {
    std::string commands, other, model;
  } cases[] = {
      {"#JSGF V1.0;\ngrammar broken;\npublic <a> = (one | ;\n", other, VoiceRecognizer::kModelFolder},
      {good, "", VoiceRecognizer::kModelFolder},
      {"#JSGF V1.0;\ngrammar unknown;\npublic <a> = qqqzzyx;\n", other, VoiceRecognizer::kModelFolder},
      {good, other, "/nonexistent/model"},
  };
  for (const auto& c : cases) {
    // A new console for each row, so a message from an earlier row cannot satisfy the check.
    RecordingConsole console;
    VoiceRecognizer recognizer;
    EXPECT_FALSE(recognizer.Open("en", c.commands, c.other, c.model));
    EXPECT_FALSE(recognizer.IsOpen());
    EXPECT_TRUE(console.Mentions("?Voice control:")) << console.All();
    // Ten milliseconds of silence. After a refused Open both ways of decoding must still be
    // callable and return nothing.
    const int16_t samples[160] = {};
    EXPECT_TRUE(recognizer.Recognize(samples, 160).lines.empty());
    EXPECT_TRUE(recognizer.Feed(samples, 160).empty());
  }
}

// Adds the token queue and its console commands to the game fixture, so that issued lines really
// run.
class VoiceIssueTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // An ASSERT leaves only the function it stands in. Without this check the set-up would go on
    // after the base fixture had failed.
    if (HasFatalFailure()) return;
    VoiceTokenQueue::Create();
    VoiceTokenQueue::InstallCommands();
  }
  void TearDown() override {
    // Waiting tokens are dropped while the game still exists, and do not reach the next test.
    VoiceTokenQueue::GetInstance()->Clear();
    GameFixture::TearDown();
  }
};

TEST_F(VoiceIssueTest, OnlyTokenLinesReachTheConsole) {
  // Three lines go in and one is issued: "cameratoken" passes and then waits in the queue for its
  // slot, which is the count of 1 below. The other two are held back, so "echo spoken" prints
  // nothing.
  EXPECT_EQ(VoiceRecognizer::IssueLines({"cameratoken", "set cheat_mastermode 1", "echo spoken"}), 1);
  EXPECT_EQ(VoiceTokenQueue::GetInstance()->GetCount(), 1);
  EXPECT_FALSE(console.Printed("spoken"));
  EXPECT_TRUE(console.Mentions("?Voice control: 'set cheat_mastermode 1' is no voice token command")) << console.All();
}

TEST_F(VoiceIssueTest, TheGrammarFilesOpenThroughTheFileSystem) {
  // Copies the grammars into the fixture's own directory, where OpenFiles finds them and where one
  // can be deleted without touching the source tree.
  for (const char* name : {"voicecommands.gram", "voiceother.gram"})
    ASSERT_TRUE(WriteFile(dir.File("base/Specs/") + name, ReadVoiceFixtureText(std::string("data/base/Specs/") + name)));
  VoiceRecognizer recognizer;
  EXPECT_TRUE(recognizer.OpenFiles("en")) << console.All();
  // One absent grammar is enough to refuse, even for a recogniser that was open before.
  std::filesystem::remove(dir.File("base/Specs/voiceother.gram"));
  EXPECT_FALSE(recognizer.OpenFiles("en"));
  EXPECT_TRUE(console.Mentions("?Voice control: the grammar files could not be read"));
}

}  // namespace

namespace {

// Global because the reply player below captures nothing; VoiceInputTest::SetUp empties it before
// each test.
std::vector<std::string> gVoiceInputReplies;

// A recording device that delivers a spoken sentence in pieces of 50 ms, then quiet.
class SpokenCapture : public MicrophoneCapture {
 public:
  explicit SpokenCapture(const std::vector<int16_t>& samples, bool opens = true) : mOpens(opens) {
    // From signed 16-bit to unsigned 8-bit with the middle at 128: -32768 becomes 0, 0 becomes 128
    // and 32767 becomes 255.
    for (int16_t s : samples) mBytes.push_back(static_cast<uint8_t>((s >> 8) + 128));
    // A second of quiet at the end, the pause that lets the recogniser close the utterance.
    mBytes.insert(mBytes.end(), VoiceRecognizer::kSampleRate, 128);
  }
  // Keeps the requested rate for the test to check; with opens set to false it plays a microphone
  // that refuses.
  bool Open(int rate, int) override {
    rate_ = rate;
    return mOpens;
  }
  bool Start() override {
    ++starts;
    return true;
  }
  int Read(uint8_t* out, int max) override {
    // The smallest of the caller's room, 50 ms and what is left. Once all bytes are delivered this
    // is 0, and further reads return nothing.
    const int count = std::min<int>({max, VoiceRecognizer::kSampleRate / 20, static_cast<int>(mBytes.size() - mAt)});
    std::memcpy(out, mBytes.data() + mAt, static_cast<size_t>(count));
    mAt += static_cast<size_t>(count);
    return count;
  }
  void Stop() override { ++stops; }
  bool Close() override { return true; }

  // Open to the tests, which count how often recording was started and stopped.
  int rate_ = 0, starts = 0, stops = 0;

 private:
  std::vector<uint8_t> mBytes;
  size_t mAt = 0;
  bool mOpens;
};

class VoiceInputTest : public VoiceIssueTest {
 protected:
  void SetUp() override {
    VoiceIssueTest::SetUp();
    if (HasFatalFailure()) return;
    gVoiceInputReplies.clear();
    // Voice input gets its grammars from files, so they must be in place before a test switches it
    // on.
    for (const char* name : {"voicecommands.gram", "voiceother.gram"})
      ASSERT_TRUE(WriteFile(dir.File("base/Specs/") + name, ReadVoiceFixtureText(std::string("data/base/Specs/") + name)));
  }
  void TearDown() override {
    // Voice control goes off and the input object is destroyed before the base clears the queue
    // and takes the game down. The setting would otherwise stay on for the next test.
    cvar::z4_voiceactive().SetBool(false);
    VoiceInput::Destroy();
    VoiceIssueTest::TearDown();
  }
};

TEST_F(VoiceInputTest, TheMicrophoneSentenceRunsItsTokensWhileVoiceControlIsOn) {
  auto owned = std::make_unique<SpokenCapture>(SpokenFixture("camera two"));
  // The input takes ownership of the capture; this pointer only watches it and is valid as long as
  // the input keeps it.
  SpokenCapture* capture = owned.get();
  VoiceInput::GetInstance()->SetCapture(std::move(owned));
  // Off: nothing is recorded.
  VoiceInput::Pump();
  EXPECT_EQ(capture->starts, 0);
  cvar::z4_voiceactive().SetBool(true);
  // "cameratoken" waits for its slot; "campostoken 2" then recalls an empty slot and fails, which
  // empties the queue: the sentence went through the queue whole.
  VoiceTokenQueue::SetReplyPlayer([](const std::vector<BLWString>& samples) {
    for (const BLWString& s : samples) gVoiceInputReplies.push_back(s.ToNarrow().Text());
  });
  int issued = 0;
  // Runs until the sentence has been issued. The limit of 200 rounds makes an unrecognised
  // sentence fail the test instead of hanging it.
  for (int frames = 0; frames < 200 && issued == 0; ++frames) issued = VoiceInput::GetInstance()->Update();
  VoiceTokenQueue::SetReplyPlayer(nullptr);
  // Both lines of "camera two" count as issued, "cameratoken" and "campostoken 2", although the
  // second one fails in the queue. The single reply is the camera word's answer.
  EXPECT_EQ(issued, 2) << console.All();
  EXPECT_EQ(gVoiceInputReplies, std::vector<std::string>{"mod:Audio/FX/voices/Speech/speech118.wav"});
  EXPECT_EQ(capture->rate_, VoiceRecognizer::kSampleRate);
  EXPECT_EQ(capture->starts, 1);
  EXPECT_EQ(VoiceTokenQueue::GetInstance()->GetCount(), 0);
  cvar::z4_voiceactive().SetBool(false);
  // Switching the setting off does nothing by itself; the next Pump sees it and stops the
  // recording.
  VoiceInput::Pump();
  EXPECT_EQ(capture->stops, 1);
  EXPECT_FALSE(VoiceInput::GetInstance()->IsRunning());
}

TEST_F(VoiceInputTest, AMicrophoneThatCannotOpenIsReportedOnce) {
  // The samples are empty because Open refuses before anything could be read.
  VoiceInput::GetInstance()->SetCapture(std::make_unique<SpokenCapture>(std::vector<int16_t>{}, false));
  cvar::z4_voiceactive().SetBool(true);
  // Several rounds with the setting still on: the failure must be remembered, or each round would
  // print the message again.
  for (int i = 0; i < 3; ++i) VoiceInput::Pump();
  int reports = 0;
  // Adds 1 for each line that matches exactly, so a repeated message would show as 2 or 3.
  for (const std::string& line : console.printed) reports += line == "?Voice control: the microphone could not be opened";
  EXPECT_EQ(reports, 1);
  EXPECT_FALSE(VoiceInput::GetInstance()->IsRunning());
}

}  // namespace
