// Writes PCM as a 16-bit WAV file, for recordings of what a headless run played.
#pragma once
#include <string>
#include <vector>

namespace zr {

// `samples` interleaved, clamped to [-1, 1]. False (and an error logged) when it cannot write.
bool WriteWav(const std::string& path, const std::vector<float>& samples, int rate, int channels);

}  // namespace zr
