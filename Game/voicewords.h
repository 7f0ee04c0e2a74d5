#pragma once
// The spoken command sentences of the recogniser's grammar ("mod:Specs/voicecommands.gram") and
// the voice token console lines each one issues. Only the 25 token commands come out, with
// arguments made here from the words (numbers, grid letters, department words).
#include <string>
#include <string_view>
#include <vector>

namespace VoiceWords {

// The token lines of a sentence of lower-case words separated by spaces ("send to one" gives
// "sendtotoken" and "loctoken 1"); none for words that form no command sentence.
std::vector<std::string> ToLines(std::string_view sentence);

// True for a line of one of the 25 token commands with a plain argument (letters and digits).
bool IsTokenLine(std::string_view line);

}  // namespace VoiceWords
