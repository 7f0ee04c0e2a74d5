#include "baselib/console/terminalconsole.h"

#include <cerrno>
#include <cstring>

#include <poll.h>
#include <unistd.h>

#include "baselib/commands/commandmanager.h"

namespace {

// Lines waiting beyond this are not read until some have been executed.
constexpr size_t kMaxWaitingLines = 1024;
constexpr int kReadSize = 4096;
// Reads per Poll, so that a flood of input cannot hold up the caller.
constexpr int kMaxReadsPerPoll = 16;

// --- Terminal access. These few calls belong to the platform layer once it
// offers terminal input; they are kept here, and only here, until then.
bool IsTerminal(std::FILE* file) { return file != nullptr && isatty(fileno(file)) == 1; }

// Reads what is waiting on fd without blocking: the number of bytes read, 0
// when nothing is waiting, -1 at the end of the input.
int ReadWaiting(int fd, char* buffer, int size) {
  pollfd p{fd, POLLIN, 0};
  int ready;
  do ready = poll(&p, 1, 0);
  while (ready < 0 && errno == EINTR);
  if (ready < 0 || (p.revents & POLLNVAL)) return -1;
  if (ready == 0 || (p.revents & (POLLIN | POLLHUP | POLLERR)) == 0) return 0;
  ssize_t n;
  do n = read(fd, buffer, static_cast<size_t>(size));
  while (n < 0 && errno == EINTR);
  if (n < 0) return (errno == EAGAIN || errno == EWOULDBLOCK) ? 0 : -1;
  return n == 0 ? -1 : static_cast<int>(n);
}
// --- End of terminal access.

// The length of the UTF-8 sequence that starts at text[i] (1 to 4), or 0
// when the bytes there are no whole sequence.
size_t SequenceLength(const char* text, size_t i, size_t length) {
  const unsigned char lead = static_cast<unsigned char>(text[i]);
  size_t n = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                                                            : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
  if (n == 0 || i + n > length) return 0;
  for (size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
  return n;
}

// The text as the terminal may see it: control characters other than tab and
// line feed become "?" (C0, DEL and C1, whether C1 comes as a character,
// U+0080 to U+009F, or as a stray byte 0x80 to 0x9F), so that a printed text
// cannot steer the terminal. Other bytes stay as they are.
std::string Shown(const char* text, size_t length) {
  std::string shown;
  shown.reserve(length);
  for (size_t i = 0; i < length;) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const size_t n = SequenceLength(text, i, length);
    if (n == 1) {
      shown += (c < 0x20 && c != '\t' && c != '\n') || c == 0x7F ? '?' : static_cast<char>(c);
    } else if (n == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
      shown += '?';
    } else if (n > 1) {
      shown.append(text + i, n);
    } else {
      shown += c >= 0x80 && c <= 0x9F ? '?' : static_cast<char>(c);
    }
    i += n > 0 ? n : 1;
  }
  return shown;
}

// Cuts a UTF-8 text to at most max bytes without splitting a character.
void CutUtf8(std::string& text, size_t max) {
  if (text.size() <= max) return;
  size_t end = max;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
}

}  // namespace

TerminalConsole::TerminalConsole() : TerminalConsole(0, stdout, IsTerminal(stdout)) {}

TerminalConsole::TerminalConsole(int inputFd, std::FILE* output, bool colours)
    : mInputFd(inputFd), mOutput(output), mColours(colours) {
  mScrollPos = kLineCount - GetVisibleLineCount();
}

TerminalConsole::~TerminalConsole() {
  if (mOutput != nullptr) std::fflush(mOutput);
}

const char* TerminalConsole::ColourOf(char marker) {
  switch (marker) {
    case '?': return "\x1b[31m";        // dark red
    case '!': return "\x1b[33m";        // olive
    case '&': return "\x1b[32m";        // green
    case '>': return "\x1b[38;5;29m";   // dark green-blue
    case '|': return "\x1b[36m";        // teal
    default: return nullptr;
  }
}

void TerminalConsole::AddLine(const BLString& line) {
  Console::AddLine(line);
  WriteLine(line.Text());
}

void TerminalConsole::WriteLine(const char* text) {
  if (mOutput == nullptr) return;
  const char* colour = ColourOf(text[0]);
  if (colour != nullptr) ++text;  // the marker is not shown
  size_t length = std::strlen(text);
  while (length > 0 && (text[length - 1] == '\n' || text[length - 1] == '\r')) --length;
  const std::string shown = Shown(text, length);
  if (mColours && colour != nullptr) std::fputs(colour, mOutput);
  std::fwrite(shown.data(), 1, shown.size(), mOutput);
  if (mColours && colour != nullptr) std::fputs("\x1b[0m", mOutput);
  std::fputc('\n', mOutput);
}

void TerminalConsole::Refresh() {
  if (mOutput != nullptr) std::fflush(mOutput);
}

void TerminalConsole::SetInputText(const BLString& text) {
  std::string cut = text.Text();
  CutUtf8(cut, kMaxInputLength);
  mInputText = cut.c_str();
}

void TerminalConsole::ScrollUp(int lines) {
  mScrollPos = mScrollPos - lines > 0 ? mScrollPos - lines : 0;
  Refresh();
}

void TerminalConsole::ScrollDown(int lines) {
  const int last = kLineCount - GetVisibleLineCount();
  mScrollPos = mScrollPos + lines < last ? mScrollPos + lines : last;
  Refresh();
}

void TerminalConsole::EndLine() {
  if (!mPartial.empty() && mPartial.back() == '\r') mPartial.pop_back();
  mWaiting.push_back(InputLine{std::move(mPartial), mPartialCut});
  mPartial.clear();
  mPartialCut = false;
}

void TerminalConsole::Feed(const char* data, int size) {
  for (int i = 0; i < size; ++i) {
    const char c = data[i];
    if (c == '\n')
      EndLine();
    else if (mPartial.size() < static_cast<size_t>(kMaxInputLength) + 1)  // room for a trailing CR
      mPartial += c;
    else
      mPartialCut = true;
  }
}

void TerminalConsole::Poll() {
  char buffer[kReadSize];
  for (int reads = 0; mInputOpen && reads < kMaxReadsPerPoll && mWaiting.size() < kMaxWaitingLines; ++reads) {
    const int n = ReadWaiting(mInputFd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      // The end of the input: a last line without a line feed still counts.
      mInputOpen = false;
      if (!mPartial.empty() || mPartialCut) EndLine();
      break;
    }
    Feed(buffer, n);
  }
  while (IsInputEnabled() && !mWaiting.empty()) {
    InputLine line = std::move(mWaiting.front());
    mWaiting.pop_front();
    if (line.text.size() > static_cast<size_t>(kMaxInputLength)) line.cut = true;
    CutUtf8(line.text, kMaxInputLength);
    if (line.cut) Print("!Input line cut to %i characters", kMaxInputLength);
    Submit(BLString(line.text.c_str()));
  }
}

void TerminalConsole::Submit(const BLString& line) {
  if (line.IsEmpty()) return;
  AddHistory(line);
  mScrollPos = kLineCount - GetVisibleLineCount();
  // The echo goes to the program's console, which passes it on here when it is another one.
  Console::GetCurrent()->Print(">%s", line.c_str());
  mInputText = "";
  mHistoryCursor = -1;
  ++mSubmitted;
  CommandManager::GetInstance()->Execute(line);
}
