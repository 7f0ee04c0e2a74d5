// Cost of reading and writing a 1 MB XML file in memory.
#include <benchmark/benchmark.h>

#include <string>

#include "baselib/xml/xmldocument.h"
#include "baselib/xml/xmlfiletext.h"

namespace {

// About 1 MB of prototype-like XML as 8-bit text.
std::string MakeFile() {
  std::string text = "<?xml version=\"1.0\"?>\n<prototypes version=\"3\">\n";
  int i = 0;
  // The size is tested before each object, so the text ends a little above 1 MB; the rates below
  // use the real size.
  while (text.size() < 1024 * 1024) {
    text += "    <object name=\"object" + std::to_string(i) + "\" model=\"mod:Models/Objects/thing" +
            std::to_string(i % 37) + ".v3o\" flags=\"" + std::to_string(i * 7) + "\">\n";
    text += "        <!-- placed by the editor -->\n";
    text += "        <child name=\"light\" x=\"1.25\" y=\"-3.5\" z=\"0.75\" />\n";
    text += "        <description>A plain &amp; simple description of thing number " + std::to_string(i) +
            "</description>\n";
    text += "    </object>\n";
    ++i;
  }
  text += "</prototypes>\n";
  return text;
}

const std::string& File() {
  // Built at the first call and then kept. The benchmarks call File outside their timed loops, so
  // building it is not measured.
  static const std::string file = MakeFile();
  return file;
}

void BM_XmlParse1MB(benchmark::State& state) {
  const std::string& file = File();
  // Decoding, parsing and the destruction of text and tree at the end of a pass are all timed.
  for (auto _ : state) {
    XmlString text;
    XmlDecodeFileText(file.data(), file.size(), &text);
    XmlDocument doc;
    doc.Parse(text.c_str());
    benchmark::DoNotOptimize(doc.FirstChild());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(file.size()));
}
BENCHMARK(BM_XmlParse1MB)->Unit(benchmark::kMillisecond);

void BM_XmlParse1MBUtf16(benchmark::State& state) {
  XmlString text;
  XmlDecodeFileText(File().data(), File().size(), &text);
  XmlDocument source;
  source.Parse(text.c_str());
  std::string bytes;
  // The UTF-16 input is made once before the loop, by parsing the 8-bit file and encoding its
  // tree.
  XmlEncodeFileText(source, &bytes);
  for (auto _ : state) {
    XmlString decoded;
    XmlDecodeFileText(bytes.data(), bytes.size(), &decoded);
    XmlDocument doc;
    doc.Parse(decoded.c_str());
    benchmark::DoNotOptimize(doc.FirstChild());
  }
  // Counts the encoded bytes, which take two per character here, so compare the times and not the
  // rates with the 8-bit benchmark.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_XmlParse1MBUtf16)->Unit(benchmark::kMillisecond);

void BM_XmlSave1MB(benchmark::State& state) {
  XmlString text;
  XmlDecodeFileText(File().data(), File().size(), &text);
  XmlDocument doc;
  doc.Parse(text.c_str());
  for (auto _ : state) {
    // A new string in each pass, so the growth of its buffer is part of the cost. Parsing stays
    // outside the loop.
    std::string bytes;
    XmlEncodeFileText(doc, &bytes);
    benchmark::DoNotOptimize(bytes.data());
  }
}
BENCHMARK(BM_XmlSave1MB)->Unit(benchmark::kMillisecond);

}  // namespace
