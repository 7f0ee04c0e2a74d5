// Any script text through the tokenizer and the bracket check: no crash, no
// read past the text; the tokens hold no more than the text, their lines in order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Scripting/scriptbrackets.h"
#include "Scripting/scripttoken.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const char* zero = static_cast<const char*>(std::memchr(text.data(), 0, text.size()));
  const size_t length = zero ? static_cast<size_t>(zero - text.data()) : text.size();
  size_t covered = 0;
  int lines = 1;
  for (const ScriptToken& t : TokenizeScript(text.c_str())) {
    covered += t.leading.size() + t.text.size();
    if (t.line < lines) std::abort();  // lines only grow
    lines = t.line;
  }
  if (covered > length) std::abort();
  ScriptBracketFault fault;
  CheckScriptBrackets(text.c_str(), 1, &fault);
  return 0;
}
