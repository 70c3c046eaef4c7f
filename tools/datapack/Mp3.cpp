/*
 * Encodes mono samples with a single LAME encode call and a flush, and returns the bytes of both
 * joined; a LAME failure closes the encoder, if there is one, and throws std::runtime_error.
 */
#include "Mp3.h"

#include <lame/lame.h>

#include <stdexcept>

std::vector<uint8_t> EncodeMp3(const std::vector<int16_t>& samples, int rate) {
  lame_global_flags* lame = lame_init();
  if (!lame) throw std::runtime_error("lame_init failed");
  lame_set_num_channels(lame, 1);
  lame_set_in_samplerate(lame, rate);
  lame_set_out_samplerate(lame, rate);
  lame_set_mode(lame, MONO);
  lame_set_brate(lame, 48);
  lame_set_quality(lame, 5);
  lame_set_bWriteVbrTag(lame, 0);
  if (lame_init_params(lame) < 0) {
    lame_close(lame);
    throw std::runtime_error("lame_init_params failed");
  }
  // LAME's worst case for an encode call is 1.25 bytes a sample plus 7200, and the second 7200 is
  // room for the flush: 1000 samples get 1250 + 14400 = 15650 bytes.
  std::vector<uint8_t> out(samples.size() * 5 / 4 + 7200 * 2);
  std::vector<int16_t> pcm = samples;
  int n = lame_encode_buffer(lame, pcm.data(), pcm.data(), static_cast<int>(pcm.size()), out.data(),
                             static_cast<int>(out.size()));
  if (n < 0) {
    lame_close(lame);
    throw std::runtime_error("lame_encode_buffer failed");
  }
  int m = lame_encode_flush(lame, out.data() + n, static_cast<int>(out.size()) - n);
  lame_close(lame);
  if (m < 0) throw std::runtime_error("lame_encode_flush failed");
  out.resize(static_cast<size_t>(n + m));
  return out;
}
