/*
 * Holds two pocketsphinx decoders on the same speech model, one for each grammar. Feed gathers
 * live samples into 10 ms frames, cuts them into utterances by loudness and passes each to
 * Recognize, which runs the command decoder and then Judge. Judge reads that decoder's finished
 * utterance, runs the second decoder over the same samples and fills in the lines when both checks
 * pass. Running the lines is a separate step, left to the caller through IssueLines.
 */
#include "Game/voicerecognizer.h"

#include <pocketsphinx.h>

#include <algorithm>
#include <cstring>

#include "Game/voicewords.h"
#include "baselib/commands/commandmanager.h"
#include "baselib/console/console.h"
#include "baselib/filesystem/blfile.h"
#include "baselib/filesystem/blfilesystem.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KV4_VOICE_LSAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(KV4_VOICE_LSAN)
#define KV4_VOICE_LSAN 1
#endif
#ifdef KV4_VOICE_LSAN
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// 16000 / 100 = 160 samples.
constexpr int kVoiceFrameSamples = VoiceRecognizer::kSampleRate / 100;  // the decoder's 10 ms frames
// A frame is loud above a hundredth of the utterance's loudest frame's energy, and above a
// floor that room noise stays under.
constexpr double kVoiceLoudRatio = 0.01;
// Energies are mean squares of the samples, so this floor matches an RMS amplitude of 100.
constexpr double kVoiceLoudFloor = 1.0e4;
// Live input: an utterance starts at a loud frame with this many frames before it and ends
// after this many quiet ones.
constexpr int kVoiceLeadFrames = 20;
// 50 frames of 10 ms are half a second.
constexpr int kVoicePauseFrames = 50;

// The caller owns the decoder returned; null means that the model or the grammar failed. Silence
// removal is off so that the decoder's frame numbers stay in step with the samples, which Judge
// relies on when it marks word frames. The fixed seed makes the dither, and so the result for the
// same samples, repeatable.
ps_decoder_t* MakeVoiceDecoder(const std::string& model, const char* name, const std::string& grammar) {
  const std::string hmm = model + "/en-us";
  const std::string dict = model + "/cmudict-en-us.dict";
  cmd_ln_t* config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", hmm.c_str(), "-dict", dict.c_str(), "-logfn",
                                 "/dev/null", "-remove_silence", "no", "-dither", "yes", "-seed", "1", "-beam", "1e-80", "-pbeam", "1e-80", "-wbeam", "1e-60", nullptr);
  if (config == nullptr) return nullptr;
  ps_decoder_t* decoder = ps_init(config);
  // The decoder holds its own reference to the configuration, so ours is dropped whether or not
  // ps_init succeeded.
  cmd_ln_free_r(config);
  if (decoder == nullptr) return nullptr;
  // The library's grammar parser keeps parts of every parse (its names and rules) for good: not
  // ours to free, so the leak check leaves them out.
#ifdef KV4_VOICE_LSAN
  __lsan_disable();
#endif
  const int parsed = ps_set_jsgf_string(decoder, name, grammar.c_str());
#ifdef KV4_VOICE_LSAN
  __lsan_enable();
#endif
  if (parsed != 0 || ps_set_search(decoder, name) != 0) {
    ps_free(decoder);
    return nullptr;
  }
  return decoder;
}

// An empty file succeeds with an empty text; a short read fails, but the file is closed first
// either way.
bool ReadVoiceText(const char16_t* path, std::string& text) {
  BLFileSystem* fs = BLFileSystem::GetInstance();
  if (fs == nullptr || !fs->Exists(BLWString(path))) return false;
  BLFile* file = fs->Open(BLWString(path), BLFM_READ, true);
  if (file == nullptr) return false;
  const int32_t size = file->GetSize();
  text.assign(size > 0 ? static_cast<size_t>(size) : 0, '\0');
  const int32_t read = size > 0 ? file->Read(text.data(), size) : 0;
  BLFileSystem::Close(file);
  return read == size;
}

}  // namespace

// Defined here so that the header needs no pocketsphinx types. The recogniser's destructor must
// therefore stay in this file, where unique_ptr sees the complete type.
struct VoiceRecognizer::Decoders {
  ps_decoder_t* commands = nullptr;
  ps_decoder_t* other = nullptr;
  ~Decoders() {
    if (commands != nullptr) ps_free(commands);
    if (other != nullptr) ps_free(other);
  }
};

VoiceRecognizer::VoiceRecognizer() = default;
VoiceRecognizer::~VoiceRecognizer() = default;

bool VoiceRecognizer::Open(const std::string& language, const std::string& commandGrammar,
                           const std::string& otherGrammar, const std::string& modelFolder) {
  // Closing first means that a failed Open leaves the recogniser closed, not on its former
  // grammars.
  Close();
  if (!language.empty() && language.compare(0, 2, "en") != 0)
    LogPrintf("Voice control: no speech model for the language '%s', the English one is used", language.c_str());
  auto decoders = std::make_unique<Decoders>();
  decoders->commands = MakeVoiceDecoder(modelFolder, "commands", commandGrammar);
  decoders->other = decoders->commands != nullptr ? MakeVoiceDecoder(modelFolder, "other", otherGrammar) : nullptr;
  if (decoders->commands == nullptr || decoders->other == nullptr) {
    LogPrintf("?Voice control: the speech model in '%s' or a grammar could not be loaded", modelFolder.c_str());
    return false;
  }
  // The member is set once both decoders exist; on the failure path above, the local object frees
  // whichever one was made.
  mDecoders = std::move(decoders);
  return true;
}

bool VoiceRecognizer::OpenFiles(const std::string& language) {
  std::string commands, other;
  if (!ReadVoiceText(kCommandGrammarFile, commands) || !ReadVoiceText(kOtherGrammarFile, other)) {
    LogPrintf("?Voice control: the grammar files could not be read");
    return false;
  }
  return Open(language, commands, other);
}

// Drops half-heard audio as well, so a later Open does not join old samples to new ones.
void VoiceRecognizer::Close() {
  mDecoders.reset();
  mUtterance.clear();
  mPending.clear();
  mInSpeech = false;
  mQuietFrames = 0;
}

bool VoiceRecognizer::IsOpen() const { return mDecoders != nullptr; }

// Call it only after the command decoder has ended an utterance over these very samples: the
// hypothesis and the word segments are read from that decoder's state.
VoiceRecognizer::Result VoiceRecognizer::Judge(const int16_t* samples, size_t count) {
  Result result;
  ps_decoder_t* commands = mDecoders->commands;
  int32 score = 0;
  const char* hypothesis = ps_get_hyp(commands, &score);
  if (hypothesis == nullptr || hypothesis[0] == 0) return result;
  result.words = hypothesis;

  // Loud frames that the sentence leaves to silence or noise.
  const size_t frames = count / kVoiceFrameSamples;
  std::vector<double> energy(frames, 0.0);
  double loudest = 0.0;
  for (size_t f = 0; f < frames; ++f) {
    double sum = 0.0;
    for (int i = 0; i < kVoiceFrameSamples; ++i) {
      const double s = samples[f * kVoiceFrameSamples + static_cast<size_t>(i)];
      sum += s * s;
    }
    energy[f] = sum / kVoiceFrameSamples;
    loudest = std::max(loudest, energy[f]);
  }
  // With a loudest frame of 4.0e8 the threshold is 4.0e6; with 5.0e5 the ratio gives 5.0e3, so the
  // floor of 1.0e4 holds.
  const double threshold = std::max(kVoiceLoudFloor, loudest * kVoiceLoudRatio);
  std::vector<bool> inWord(frames, false);
  for (ps_seg_t* seg = ps_seg_iter(commands); seg != nullptr; seg = ps_seg_next(seg)) {
    const char* word = ps_seg_word(seg);
    // Segments with these first characters are the decoder's silence and noise markers, not spoken
    // words.
    if (word == nullptr || word[0] == '<' || word[0] == '+' || word[0] == '[') continue;
    int start = 0, end = 0;
    ps_seg_frames(seg, &start, &end);
    // The end frame is inclusive, and a decoder frame beyond the whole frames counted here is
    // dropped.
    for (int f = std::max(start, 0); f <= end && static_cast<size_t>(f) < frames; ++f) inWord[static_cast<size_t>(f)] = true;
  }
  size_t loud = 0, unexplained = 0;
  for (size_t f = 0; f < frames; ++f) {
    if (energy[f] <= threshold) continue;
    ++loud;
    if (!inWord[f]) ++unexplained;
  }
  // 15 unexplained of 50 loud frames give 0.3 and pass, 25 give 0.5 and are refused. Without a
  // loud frame the share is 1.0, which refuses the sentence too.
  result.unexplainedShare = loud > 0 ? static_cast<double>(unexplained) / static_cast<double>(loud) : 1.0;

  // The everyday words over the same samples.
  ps_decoder_t* other = mDecoders->other;
  int32 otherScore = 0;
  ps_start_utt(other);
  ps_process_raw(other, samples, count, FALSE, TRUE);
  ps_end_utt(other);
  // Scores are logarithmic and higher is better. Over 100 loud frames a lead of 1300 gives 13.0
  // and passes, while 1400 gives 14.0 and is refused. When the second decoder hears nothing, the
  // huge negative lead lets the sentence pass this check.
  const char* otherWords = ps_get_hyp(other, &otherScore);
  // Per loud frame: quiet around the words, which both explain alike, does not dilute it.
  result.otherWordsLead = otherWords != nullptr && otherWords[0] != 0
                              ? static_cast<double>(otherScore - score) / static_cast<double>(std::max<size_t>(loud, 1))
                              : -1.0e9;

  // A refused result still carries its words and both measures; just the lines stay empty.
  if (result.unexplainedShare > kUnexplainedShare || result.otherWordsLead > kOtherWordsMargin) return result;
  result.lines = VoiceWords::ToLines(result.words);
  return result;
}

VoiceRecognizer::Result VoiceRecognizer::Recognize(const int16_t* samples, size_t count) {
  if (!IsOpen() || samples == nullptr || count == 0) return {};
  ps_decoder_t* commands = mDecoders->commands;
  ps_start_utt(commands);
  // The last argument says that this is the whole utterance, so the decoder can normalise over all
  // of it.
  ps_process_raw(commands, samples, count, FALSE, TRUE);
  ps_end_utt(commands);
  return Judge(samples, count);
}

std::vector<VoiceRecognizer::Result> VoiceRecognizer::Feed(const int16_t* samples, size_t count) {
  std::vector<Result> results;
  if (!IsOpen() || samples == nullptr) return results;
  // Callers may pass blocks of any size: with 400 samples pending, two frames (320) are consumed
  // and 80 wait for the next call.
  mPending.insert(mPending.end(), samples, samples + count);
  size_t at = 0;
  for (; at + kVoiceFrameSamples <= mPending.size(); at += kVoiceFrameSamples) {
    const int16_t* frame = mPending.data() + at;
    double sum = 0.0;
    for (int i = 0; i < kVoiceFrameSamples; ++i) sum += double(frame[i]) * double(frame[i]);
    // The utterance's loudest frame is not known yet, so the floor alone decides here.
    const bool loud = sum / kVoiceFrameSamples > kVoiceLoudFloor;
    if (!mInSpeech) {
      // Quiet frames before speech: only the last few are kept as its lead-in.
      mUtterance.insert(mUtterance.end(), frame, frame + kVoiceFrameSamples);
      // 20 * 160 = 3200 samples, the newest frame included.
      const size_t lead = static_cast<size_t>(kVoiceLeadFrames) * kVoiceFrameSamples;
      if (mUtterance.size() > lead) mUtterance.erase(mUtterance.begin(), mUtterance.end() - static_cast<std::ptrdiff_t>(lead));
      if (loud) {
        mInSpeech = true;
        mQuietFrames = 0;
      }
      continue;
    }
    mUtterance.insert(mUtterance.end(), frame, frame + kVoiceFrameSamples);
    mQuietFrames = loud ? 0 : mQuietFrames + 1;
    // Speech cut by the length limit goes on as a new utterance from the next loud frame.
    if (mQuietFrames >= kVoicePauseFrames || mUtterance.size() >= kMaxUtterance) {
      const std::vector<int16_t> utterance = std::move(mUtterance);
      // A moved-from vector has no promised content, so it is emptied before reuse.
      mUtterance.clear();
      mInSpeech = false;
      mQuietFrames = 0;
      results.push_back(Recognize(utterance.data(), utterance.size()));
    }
  }
  mPending.erase(mPending.begin(), mPending.begin() + static_cast<std::ptrdiff_t>(at));
  return results;
}

int VoiceRecognizer::IssueLines(const std::vector<std::string>& lines) {
  int issued = 0;
  CommandManager* commands = CommandManager::GetInstance();
  for (const std::string& line : lines) {
    // Checked before the manager is, so a refused line is logged even when nothing can be
    // executed.
    if (!VoiceWords::IsTokenLine(line)) {
      LogPrintf("?Voice control: '%s' is no voice token command", line.c_str());
      continue;
    }
    if (commands == nullptr) break;
    commands->Execute(line.c_str());
    ++issued;
  }
  return issued;
}
