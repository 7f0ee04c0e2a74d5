#pragma once
// Speech recognition of the voice commands: 16 kHz mono samples decoded against the command
// grammar, checked against a loop of everyday words and against speech left unexplained, and
// turned into voice token lines (VoiceWords). Other languages use the English model.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class VoiceRecognizer {
 public:
  static constexpr int kSampleRate = 16000;
  static constexpr const char* kModelFolder = "/usr/share/pocketsphinx/model/en-us";
  static constexpr const char16_t* kCommandGrammarFile = u"mod:Specs/voicecommands.gram";
  static constexpr const char16_t* kOtherGrammarFile = u"mod:Specs/voiceother.gram";
  // A sentence is refused when more of its loud frames than this share lie outside its words.
  static constexpr double kUnexplainedShare = 0.4;
  // ... or when the everyday words explain it better by more than this per loud frame.
  static constexpr double kOtherWordsMargin = 13.5;
  // A live utterance is cut after this many samples (10 s).
  static constexpr size_t kMaxUtterance = 10 * kSampleRate;

  struct Result {
    std::string words;               // the command grammar's best sentence
    std::vector<std::string> lines;  // its token lines; empty when refused
    double unexplainedShare = 0.0;
    double otherWordsLead = 0.0;     // the everyday words' lead per frame
  };

  VoiceRecognizer();
  ~VoiceRecognizer();
  VoiceRecognizer(const VoiceRecognizer&) = delete;
  VoiceRecognizer& operator=(const VoiceRecognizer&) = delete;

  // Sets both decoders up from the grammar texts; false (logged) when the model or a grammar
  // cannot be loaded. A language other than English logs that the English model is used.
  bool Open(const std::string& language, const std::string& commandGrammar, const std::string& otherGrammar,
            const std::string& modelFolder = kModelFolder);
  // Open with the grammars of the modification's files.
  bool OpenFiles(const std::string& language);
  void Close();
  bool IsOpen() const;

  // One whole utterance.
  Result Recognize(const int16_t* samples, size_t count);
  // Live input: the results of the utterances that ended within these samples. An utterance
  // runs from its first loud frame to half a second of quiet.
  std::vector<Result> Feed(const int16_t* samples, size_t count);

  // Executes the token lines on the console; any other line is refused with a log line. The
  // number executed.
  static int IssueLines(const std::vector<std::string>& lines);

 private:
  struct Decoders;
  Result Judge(const int16_t* samples, size_t count);
  std::unique_ptr<Decoders> mDecoders;
  std::vector<int16_t> mUtterance;  // live input: the utterance so far, or the lead-in before it
  std::vector<int16_t> mPending;    // live input: samples short of a whole frame
  bool mInSpeech = false;
  int mQuietFrames = 0;
};
