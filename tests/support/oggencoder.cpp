/*
 * Encodes PCM in memory by passing it through libvorbis in chunks and collecting the finished Ogg
 * pages in a string. Samples become blocks, blocks become packets and packets become pages, and
 * each stage is drained before more samples go in. The three header packets come first, and a
 * write of zero samples ends the stream.
 */
#include "tests/support/oggencoder.h"

#include <vorbis/vorbisenc.h>

namespace {

// Copies at once, because the page only points into the stream's buffers, which later calls on the
// stream reuse.
void AppendPage(const ogg_page& page, std::string& out) {
  out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
  out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
}

}  // namespace

std::string EncodeOggVorbis(const int16_t* pcm, size_t frames, int channels, int rate, float quality) {
  std::string out;
  if (channels < 1 || channels > 2 || rate <= 0) return out;
  vorbis_info info;
  vorbis_info_init(&info);
  // Also fails for a rate and quality that the encoder has no mode for; only info needs clearing
  // by then.
  if (vorbis_encode_init_vbr(&info, channels, rate, quality) != 0) {
    vorbis_info_clear(&info);
    return out;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 1);

  ogg_packet header, commentHeader, codeHeader;
  vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &commentHeader);
  ogg_stream_packetin(&stream, &codeHeader);
  // Flushing forces the headers out even on part-filled pages, so that audio begins on a fresh
  // page, as Vorbis in Ogg requires.
  ogg_page page;
  while (ogg_stream_flush(&stream, &page) != 0) AppendPage(page, out);

  constexpr size_t kChunk = 1024;
  size_t done = 0;
  bool ended = false;
  while (!ended) {
    // 2500 frames go in as 1024, 1024 and 452; the next count is 0, which marks the end.
    const size_t count = frames - done < kChunk ? frames - done : kChunk;
    if (count == 0) {
      vorbis_analysis_wrote(&dsp, 0);
    } else {
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
      // Splits the interleaved samples into one array per channel, scaled so that -32768 becomes
      // -1.0.
      for (size_t i = 0; i < count; ++i)
        for (int c = 0; c < channels; ++c)
          buffer[c][i] = static_cast<float>(pcm[(done + i) * static_cast<size_t>(channels) + c]) / 32768.0f;
      vorbis_analysis_wrote(&dsp, static_cast<int>(count));
      done += count;
    }
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) {
          AppendPage(page, out);
          if (ogg_page_eos(&page) != 0) ended = true;
        }
      }
    }
    // Once the end is marked no more samples follow, so the loop must stop here even if no page
    // carried the end flag.
    if (count == 0 && !ended) {
      while (ogg_stream_flush(&stream, &page) != 0) AppendPage(page, out);
      ended = true;
    }
  }
  // Torn down in reverse order of setup, since the block refers to dsp and dsp to info.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}
