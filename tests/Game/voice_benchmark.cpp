// The recogniser on the spoken command fixtures, one sentence after another as the game hears
// them (Recognize: both decoders and the checks). The counter "audio_per_second" is the seconds
// of speech decoded per second of one core (the goal: at least 4, that is at most a quarter of
// real time). Beside it the bare decode of the same sentences by the command grammar alone, the
// path without the checks against other words.
#include <benchmark/benchmark.h>

#include <vector>

#include "Game/voicerecognizer.h"
#include "tests/Game/voicefixtures.h"

namespace {

const char* const kBenchmarkSentences[] = {"two select", "send to grid charlie seven", "vehicle twenty seven",
                                           "camera store two", "go home", "location twelve"};

struct SpokenSet {
  SpokenSet() {
    for (const char* sentence : kBenchmarkSentences) {
      clips.push_back(SpokenFixture(sentence));
      samples += clips.back().size();
    }
  }
  std::vector<std::vector<int16_t>> clips;
  size_t samples = 0;
};

void RunVoiceBenchmark(benchmark::State& state, const std::string& otherGrammar) {
  static SpokenSet set;
  VoiceRecognizer recognizer;
  if (set.samples == 0 || !recognizer.Open("en", ReadVoiceFixtureText("data/base/Specs/voicecommands.gram"), otherGrammar)) {
    state.SkipWithError("no spoken fixtures or no speech model");
    return;
  }
  for (auto _ : state)
    for (const std::vector<int16_t>& clip : set.clips) benchmark::DoNotOptimize(recognizer.Recognize(clip.data(), clip.size()));
  state.counters["audio_per_second"] = benchmark::Counter(
      static_cast<double>(set.samples) / VoiceRecognizer::kSampleRate, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_VoiceRecognize(benchmark::State& state) {
  RunVoiceBenchmark(state, ReadVoiceFixtureText("data/base/Specs/voiceother.gram"));
}
// The loop of other words shrunk to one word: its decode costs next to nothing.
void BM_VoiceCommandGrammarOnly(benchmark::State& state) {
  RunVoiceBenchmark(state, "#JSGF V1.0;\ngrammar one;\npublic <a> = the;\n");
}
BENCHMARK(BM_VoiceRecognize)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_VoiceCommandGrammarOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
