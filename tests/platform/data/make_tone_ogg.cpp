// Writes tone.ogg, the Ogg Vorbis test sound: 0.5 s of a 440 Hz sine at
// half amplitude, mono, 22050 Hz. Run once by hand:
//   g++ make_tone_ogg.cpp $(pkg-config --cflags --libs vorbisenc vorbis ogg) -o /tmp/mktone && /tmp/mktone > tone.ogg
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

// Synthesises 11025 samples, encodes them with libvorbis and writes the Ogg pages to standard
// output. The encoder is set up first, the three header packets go out next, and then the whole
// sound is submitted at once and drained: block to packet, packet to page, page to stdout. Exit
// code 1 means that the encoder refused the settings; nothing has been written by then.
int main() {
  const int rate = 22050, frames = rate / 2;
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, 1, rate, 0.1f) != 0) return 1;
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 1);
  ogg_packet h1, h2, h3;
  vorbis_analysis_headerout(&vd, &vc, &h1, &h2, &h3);
  ogg_stream_packetin(&os, &h1);
  ogg_stream_packetin(&os, &h2);
  ogg_stream_packetin(&os, &h3);
  ogg_page og;
  // A flush forces the headers out even though they do not fill a page, so that audio starts on a
  // fresh page, as Ogg Vorbis requires.
  while (ogg_stream_flush(&os, &og)) {
    fwrite(og.header, 1, size_t(og.header_len), stdout);
    fwrite(og.body, 1, size_t(og.body_len), stdout);
  }
  float** buf = vorbis_analysis_buffer(&vd, frames);
  for (int i = 0; i < frames; ++i) buf[0][i] = 0.5f * std::sin(2.0 * M_PI * 440.0 * i / rate);
  vorbis_analysis_wrote(&vd, frames);
  // A count of zero marks the end of the input; it makes the encoder release its last blocks and
  // flag the final packet, which ends the loops below.
  vorbis_analysis_wrote(&vd, 0);
  ogg_packet op;
  bool eos = false;
  while (!eos && vorbis_analysis_blockout(&vd, &vb) == 1) {
    vorbis_analysis(&vb, nullptr);
    vorbis_bitrate_addblock(&vb);
    while (vorbis_bitrate_flushpacket(&vd, &op)) {
      ogg_stream_packetin(&os, &op);
      while (!eos && ogg_stream_pageout(&os, &og)) {
        fwrite(og.header, 1, size_t(og.header_len), stdout);
        fwrite(og.body, 1, size_t(og.body_len), stdout);
        if (ogg_page_eos(&og)) eos = true;
      }
    }
  }
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return 0;
}
