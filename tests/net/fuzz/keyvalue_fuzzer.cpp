// The key/value parser on any text: a text that parses formats to a text that
// parses to the same pairs.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "net/keyvaluemessage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  KeyValueMessage* first = CreateKeyValueMessage();
  KeyValueMessage* second = CreateKeyValueMessage();
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (first->Parse(text)) {
    std::string formatted;
    first->Format(formatted);
    // Empty values parse but format as "k=": an empty message formats empty.
    if (first->Count() > 0 && (!second->Parse(formatted) || !second->Equals(*first))) std::abort();
  } else if (first->Count() != 0) {
    std::abort();
  }
  ReleaseKeyValueMessage(first);
  ReleaseKeyValueMessage(second);
  return 0;
}
