/*
 * Builds a whole WAV file in memory, a 44-byte header and then 16-bit samples, and writes it in
 * one go. The format is checked first, so a refused call leaves an existing file untouched.
 * Numbers are stored low byte first by shifting, whatever the machine's own byte order.
 */
#include "platform/audio/wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

#include "platform/core/log.h"

namespace zr {
namespace {

void Put16(std::vector<char>& out, uint32_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>((v >> 8) & 0xff));
}

void Put32(std::vector<char>& out, uint32_t v) {
  Put16(out, v & 0xffff);
  Put16(out, v >> 16);
}

void PutTag(std::vector<char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

bool WriteWav(const std::string& path, const std::vector<float>& samples, int rate, int channels) {
  // Samples must make whole frames, and 36 + the data bytes must fit the 32-bit size field. No
  // samples at all is accepted and gives just a header.
  if (rate <= 0 || channels <= 0 || samples.size() % static_cast<size_t>(channels) != 0 ||
      samples.size() * 2 > 0xffffffffu - 36) {
    Log::Error("wav '", path, "': bad format (", rate, " Hz, ", channels, " channels, ", samples.size(), " samples)");
    return false;
  }
  const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
  const auto blockAlign = static_cast<uint32_t>(channels * 2);
  std::vector<char> bytes;
  bytes.reserve(44 + dataBytes);
  PutTag(bytes, "RIFF");
  // RIFF counts what follows its first 8 bytes: 44 - 8 = 36 of header, plus the data.
  Put32(bytes, 36 + dataBytes);
  PutTag(bytes, "WAVE");
  PutTag(bytes, "fmt ");
  Put32(bytes, 16);
  Put16(bytes, 1);  // PCM
  Put16(bytes, static_cast<uint32_t>(channels));
  Put32(bytes, static_cast<uint32_t>(rate));
  Put32(bytes, static_cast<uint32_t>(rate) * blockAlign);
  Put16(bytes, blockAlign);
  Put16(bytes, 16);
  PutTag(bytes, "data");
  Put32(bytes, dataBytes);
  for (float s : samples) {
    // clamp would let a NaN through, and lround has no defined result for one.
    float c = std::isnan(s) ? 0.0f : std::clamp(s, -1.0f, 1.0f);
    // Scaling by 32767 keeps both signs even: 1 and -1 become 32767 and -32767, and 0.5 becomes
    // 16384.
    auto v = static_cast<int16_t>(std::lround(c * 32767.0f));
    Put16(bytes, static_cast<uint16_t>(v));
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so it must come before the test, which then covers a failed open,
  // write or flush.
  file.close();
  if (!file) {
    Log::Error("wav '", path, "': could not write");
    return false;
  }
  return true;
}

}  // namespace zr
