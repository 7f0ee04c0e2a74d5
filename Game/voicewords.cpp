/*
 * Translates a recognised sentence into the console lines that feed the voice token queue. The
 * sentence is split into words, compared with a table of fixed sentences and then with the
 * patterns that carry a number or a grid square. A pattern must use up all the words, otherwise
 * the result is empty. IsTokenLine checks from the other side that a line holds a known token
 * command with a short plain argument. Nothing is kept between calls; the tables are constant.
 */
#include "Game/voicewords.h"

#include <cstring>

namespace {

// In this table and the next the position is the digit, so the order must not change. The table
// sizes are passed by hand to FindVoiceWord.
const char* const kVoiceUnitWords[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
const char* const kVoiceTeenWords[] = {"ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                                       "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
// Starts at twenty, so position 2, "forty", is worth 20 + 2 * 10 = 40.
const char* const kVoiceTensWords[] = {"twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};
// The position is the grid column, 0 for "alpha". "x-ray" stays one word because sentences are
// split only at spaces.
const char* const kVoiceLetterWords[26] = {"alpha",  "bravo",   "charlie", "delta",  "echo",    "foxtrot", "golf",
                                           "hotel",  "india",   "juliet",  "kilo",   "lima",    "mike",    "november",
                                           "oscar",  "papa",    "quebec",  "romeo",  "sierra",  "tango",   "uniform",
                                           "victor", "whiskey", "x-ray",   "yankee", "zulu"};

// These names must match the handlers set in VoiceTokenQueue::InstallCommands; a command missing
// here is refused by IsTokenLine.
const char* const kVoiceTokenCommands[25] = {
    "selecttoken",  "gohometoken",     "emptycartoken",   "switchtoken",        "quittoken",
    "vehicletoken", "sendtoken",       "sendtotoken",     "postoken",           "crewtoken",
    "addcrewtoken", "removecrewtoken", "addvehicletoken", "removevehicletoken", "loctoken",
    "briefingtoken", "objectivestoken", "maptoken",       "tipstoken",          "questtoken",
    "mainmenutoken", "cameratoken",    "campostoken",     "settoken",           "deletetoken"};

std::vector<std::string> SplitVoiceWords(std::string_view sentence) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < sentence.size()) {
    while (i < sentence.size() && sentence[i] == ' ') ++i;
    size_t end = i;
    while (end < sentence.size() && sentence[end] != ' ') ++end;
    // Repeated spaces add no empty words; after trailing spaces end equals i and nothing is
    // stored.
    if (end > i) {
      std::string word(sentence.substr(i, end - i));
      // A dictionary's second pronunciation is written "word(2)".
      const size_t paren = word.find('(');
      // "one(2)" becomes "one". A bracket in first place is left alone, so a word never shrinks to
      // nothing.
      if (paren != std::string::npos && paren > 0) word.resize(paren);
      words.push_back(word);
    }
    i = end;
  }
  return words;
}

int FindVoiceWord(const char* const* table, int count, const std::string& word) {
  for (int i = 0; i < count; ++i)
    if (word == table[i]) return i;
  return -1;
}

// A spoken number 0 to 99 at words[at]; its value and the words it took, or -1.
int ParseVoiceNumber(const std::vector<std::string>& words, size_t at, size_t& used) {
  used = 0;
  // Callers may pass a position behind the last word, as for a bare "vehicle"; that counts as no
  // number.
  if (at >= words.size()) return -1;
  int value = FindVoiceWord(kVoiceUnitWords, 10, words[at]);
  if (value >= 0) {
    used = 1;
    return value;
  }
  value = FindVoiceWord(kVoiceTeenWords, 10, words[at]);
  if (value >= 0) {
    used = 1;
    return 10 + value;
  }
  value = FindVoiceWord(kVoiceTensWords, 8, words[at]);
  if (value < 0) return -1;
  used = 1;
  int result = 20 + value * 10;
  if (at + 1 < words.size()) {
    const int unit = FindVoiceWord(kVoiceUnitWords, 10, words[at + 1]);
    // Only one to nine may follow a tens word: "twenty one" gives 21 from two words. In "twenty
    // zero" the value stays 20 with one word used, and the left-over word then makes
    // VoiceNumberToEnd refuse the sentence.
    if (unit > 0) {
      result += unit;
      used = 2;
    }
  }
  return result;
}

// The number that ends the sentence at words[at], or -1.
int VoiceNumberToEnd(const std::vector<std::string>& words, size_t at) {
  size_t used = 0;
  const int value = ParseVoiceNumber(words, at, used);
  // "one two" reads as 1 with a word left over, so it is no number here.
  return value >= 0 && at + used == words.size() ? value : -1;
}

// "grid <letter> <number>" ending the sentence at words[at]: the postoken argument, or empty.
std::string VoiceGridArgument(const std::vector<std::string>& words, size_t at) {
  // Only the letter word has to exist at this point; a missing row word makes VoiceNumberToEnd
  // answer -1.
  if (at + 2 > words.size() || words[at] != "grid") return {};
  const int column = FindVoiceWord(kVoiceLetterWords, 26, words[at + 1]);
  const int row = VoiceNumberToEnd(words, at + 2);
  if (column < 0 || row < 0) return {};
  // "grid charlie twelve" gives "c12", the form that PosToken takes apart again.
  return std::string(1, static_cast<char>('a' + column)) + std::to_string(row);
}

// The words equal the expected ones (up to three, the rest null).
bool VoiceIs(const std::vector<std::string>& words, const char* const expected[3]) {
  size_t count = 0;
  while (count < 3 && expected[count] != nullptr) ++count;
  // The equal length keeps "send" from matching "send to", so the order of the fixed sentences
  // does not matter.
  if (words.size() != count) return false;
  for (size_t i = 0; i < count; ++i)
    if (words[i] != expected[i]) return false;
  return true;
}

}  // namespace

namespace VoiceWords {

std::vector<std::string> ToLines(std::string_view sentence) {
  const std::vector<std::string> w = SplitVoiceWords(sentence);
  if (w.empty()) return {};
  // Sentences of fewer than three words leave the remaining pointers null, and VoiceIs counts the
  // words up to the first null.
  struct Fixed {
    const char* words[3];
    const char* line;
  };
  static const Fixed kFixed[] = {
      {{"go", "home"}, "gohometoken"},          {{"empty", "car"}, "emptycartoken"},
      {{"release"}, "quittoken"},               {{"switch", "to", "fire"}, "switchtoken fire"},
      {{"switch", "to", "police"}, "switchtoken pol"}, {{"switch", "to", "ambulance"}, "switchtoken amb"},
      {{"switch", "to", "technical"}, "switchtoken tec"}, {{"close", "lists"}, "switchtoken close"},
      {{"send"}, "sendtoken"},                  {{"send", "to"}, "sendtotoken"},
      {{"add", "person"}, "addcrewtoken"},      {{"remove", "person"}, "removecrewtoken"},
      {{"add", "vehicle"}, "addvehicletoken"},  {{"remove", "vehicle"}, "removevehicletoken"},
      {{"briefing"}, "briefingtoken"},          {{"objectives"}, "objectivestoken"},
      {{"map"}, "maptoken"},                    {{"tips"}, "tipstoken"},
      {{"quest"}, "questtoken"},                {{"main", "menu"}, "mainmenutoken"},
      {{"camera"}, "cameratoken"},
  };
  for (const Fixed& f : kFixed)
    if (VoiceIs(w, f.words)) return {f.line};

  int number = -1;
  // "<number> select" and "select <number>".
  if (w.back() == "select") {
    // The number must fill everything before the last word: "twenty one select" uses two of three
    // words and gives "selecttoken 21".
    size_t used = 0;
    number = ParseVoiceNumber(w, 0, used);
    if (number >= 0 && used + 1 == w.size()) return {"selecttoken " + std::to_string(number)};
    return {};
  }
  if (w[0] == "select") {
    number = VoiceNumberToEnd(w, 1);
    return number >= 0 ? std::vector<std::string>{"selecttoken " + std::to_string(number)} : std::vector<std::string>{};
  }
  struct Numbered {
    const char* word;
    const char* line;
  };
  static const Numbered kNumbered[] = {
      {"vehicle", "vehicletoken "}, {"location", "loctoken "}, {"person", "crewtoken "}};
  for (const Numbered& entry : kNumbered) {
    // Once the first word fits, a bad number ends the search with no lines; no later pattern is
    // tried.
    if (w[0] != entry.word) continue;
    number = VoiceNumberToEnd(w, 1);
    if (number < 0) return {};
    return {entry.line + std::to_string(number)};
  }
  if (w[0] == "grid") {
    const std::string grid = VoiceGridArgument(w, 0);
    if (grid.empty()) return {};
    return {"postoken " + grid};
  }
  // A bare "send to" was already answered by the fixed table, so here a target must follow. The
  // verb line comes first because the queue reads its sentence from the head.
  if (w.size() > 2 && w[0] == "send" && w[1] == "to") {
    number = VoiceNumberToEnd(w, 2);
    if (number >= 0) return {"sendtotoken", "loctoken " + std::to_string(number)};
    const std::string grid = VoiceGridArgument(w, 2);
    if (!grid.empty()) return {"sendtotoken", "postoken " + grid};
    return {};
  }
  // "camera two" gives "cameratoken" and "campostoken 2"; "camera store two" puts "settoken"
  // between them. The slot is not limited here: "camera nine" passes 9 on, which CamPosToken turns
  // into 0.
  if (w[0] == "camera") {
    number = VoiceNumberToEnd(w, 1);
    if (number >= 0) return {"cameratoken", "campostoken " + std::to_string(number)};
    if (w.size() > 2 && (w[1] == "store" || w[1] == "delete")) {
      number = VoiceNumberToEnd(w, 2);
      if (number >= 0)
        return {"cameratoken", w[1] == "store" ? "settoken" : "deletetoken", "campostoken " + std::to_string(number)};
    }
  }
  return {};
}

bool IsTokenLine(std::string_view line) {
  const size_t space = line.find(' ');
  const std::string command(line.substr(0, space));
  if (FindVoiceWord(kVoiceTokenCommands, 25, command) < 0) return false;
  // A command without a space needs no argument. This test must come before the substr below,
  // which relies on a real position.
  if (space == std::string_view::npos) return true;
  const std::string_view argument = line.substr(space + 1);
  // A space after the command promises an argument, so "maptoken " is refused. A second space
  // fails too, since the loop below accepts only lower-case letters and digits.
  if (argument.empty() || argument.size() > 8) return false;
  for (char c : argument)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

}  // namespace VoiceWords
