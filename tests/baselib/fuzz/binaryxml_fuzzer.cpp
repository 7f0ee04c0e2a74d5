// Feeds arbitrary bytes to the parameter document reader, then writes and
// converts whatever it made.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "baselib/xml/binaryxmldocument.h"
#include "baselib/xml/xmldocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  BinaryXMLDocument doc;
  const bool whole = doc.ReadBytes(data, static_cast<int64_t>(size));

  // Whatever was read writes back in exactly the size it reports.
  const int64_t bytes = doc.GetSize();
  std::vector<uint8_t> out(static_cast<size_t>(bytes));
  if (doc.Write(out.data(), bytes) != bytes) std::abort();

  BinaryXMLDocument again;
  if (!again.ReadBytes(out.data(), bytes)) std::abort();
  if (whole && again.GetSize() != bytes) std::abort();

  XmlDocument xml;
  doc.ToXml(xml);
  return 0;
}
