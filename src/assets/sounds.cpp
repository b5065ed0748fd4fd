#include "assets/sounds.h"

#include <cmath>
#include <functional>
#include <vector>

#include "platform/audio/synth.h"

namespace zr::sounds {
namespace {

constexpr int kRate = AudioClip::kDefaultRate;

// Builds a clip once from a per-sample function of time.
AudioClipPtr Make(const char* name, double seconds, const std::function<float(double)>& sample) {
  size_t n = static_cast<size_t>(seconds * kRate);
  std::vector<float> data(n);
  for (size_t i = 0; i < n; ++i) data[i] = sample(static_cast<double>(i) / kRate);
  return AudioClip::FromSamples(name, kRate, 1, std::move(data));
}

double Saw(double phase) { return 2.0 * (phase - std::floor(phase + 0.5)); }

}  // namespace

// One second of a four-cylinder growl at pitch 1; the engine's pitch follows the rev meter, so the
// growl climbs through each gear and falls at the shift. Its fundamental sits above the music's bass.
AudioClipPtr EngineLoop() {
  static AudioClipPtr clip = Make("engine_loop", 1.0, [](double t) {
    double f = 110.0;  // whole cycles in one second, so the loop is seamless
    double v = 0.5 * Saw(f * t) + 0.3 * std::sin(2 * M_PI * 2 * f * t) + 0.12 * Saw(3 * f * t + 0.3);
    double firing = 0.75 + 0.25 * std::sin(2 * M_PI * f * 0.5 * t);
    return static_cast<float>(0.55 * v * firing);
  });
  return clip;
}

AudioClipPtr Shift() {
  static AudioClipPtr clip = Make("shift", 0.25, [](double t) {
    double env = std::exp(-t * 22.0);
    double clunk = std::sin(2 * M_PI * (180.0 - 300.0 * t) * t);
    double hiss = std::sin(t * 91733.0) * std::sin(t * 52711.0);
    return static_cast<float>(env * (0.6 * clunk + 0.25 * hiss));
  });
  return clip;
}

AudioClipPtr TireSqueal() {
  static AudioClipPtr clip = Make("tire_squeal", 1.2, [](double t) {
    double env = std::min(1.0, t * 20.0) * std::exp(-t * 1.6);
    double wobble = 1.0 + 0.03 * std::sin(2 * M_PI * 7.0 * t);
    return static_cast<float>(0.35 * env * std::sin(2 * M_PI * 1150.0 * wobble * t) *
                              (0.7 + 0.3 * std::sin(t * 23071.0)));
  });
  return clip;
}

AudioClipPtr Nitrous() {
  static AudioClipPtr clip = Make("nitrous", 1.6, [](double t) {
    double env = std::min(1.0, t * 8.0) * std::exp(-t * 1.2);
    double noise = std::sin(t * 123457.0) * std::sin(t * 71993.0 + 1.3);
    return static_cast<float>(0.55 * env * (noise + 0.3 * std::sin(2 * M_PI * (90 + 60 * t) * t)));
  });
  return clip;
}

AudioClipPtr Click() {
  static AudioClipPtr clip = synth::Tone("click", synth::Wave::Square, 1800.0f, 0.04, {0.001, 0.03, 0.0f, 0.0}, 0.35f);
  return clip;
}

AudioClipPtr Coins() {
  static AudioClipPtr clip = Make("coins", 0.5, [](double t) {
    double a = std::sin(2 * M_PI * 1568.0 * t) * std::exp(-t * 9.0);
    double b = t > 0.08 ? std::sin(2 * M_PI * 2093.0 * (t - 0.08)) * std::exp(-(t - 0.08) * 9.0) : 0.0;
    return static_cast<float>(0.35 * (a + b));
  });
  return clip;
}

// A rising major arpeggio.
AudioClipPtr Win() {
  static AudioClipPtr clip = Make("win", 1.4, [](double t) {
    const double notes[] = {523.25, 659.25, 783.99, 1046.5};
    int i = std::min(3, static_cast<int>(t / 0.18));
    double local = t - i * 0.18;
    double env = std::exp(-local * (i == 3 ? 2.5 : 7.0));
    return static_cast<float>(0.4 * env * (Saw(notes[i] * t) * 0.5 + std::sin(2 * M_PI * notes[i] * t) * 0.5));
  });
  return clip;
}

// A falling minor line.
AudioClipPtr Lose() {
  static AudioClipPtr clip = Make("lose", 1.2, [](double t) {
    const double notes[] = {392.0, 349.23, 311.13};
    int i = std::min(2, static_cast<int>(t / 0.25));
    double local = t - i * 0.25;
    double env = std::exp(-local * (i == 2 ? 2.0 : 5.0));
    return static_cast<float>(0.4 * env * std::sin(2 * M_PI * notes[i] * t));
  });
  return clip;
}

AudioClipPtr Beep() {
  static AudioClipPtr clip = synth::Tone("beep", synth::Wave::Sine, 880.0f, 0.18, {0.003, 0.05, 0.6f, 0.08}, 0.45f);
  return clip;
}

AudioClipPtr GoBeep() {
  static AudioClipPtr clip = synth::Tone("go_beep", synth::Wave::Sine, 1760.0f, 0.45, {0.003, 0.1, 0.7f, 0.2}, 0.5f);
  return clip;
}

AudioClipPtr Swish() {
  static AudioClipPtr clip = Make("swish", 0.5, [](double t) {
    double env = std::sin(M_PI * std::min(1.0, t / 0.5));
    double noise = std::sin(t * 98765.0) * std::sin(t * (30000.0 + 40000.0 * t));
    return static_cast<float>(0.4 * env * env * noise);
  });
  return clip;
}

// Eight bars of a synth-wave pulse: bass, arpeggio and a kick, looped under the menus and races.
// The bass is a round tone low under the engine rather than a buzzing saw in its band.
AudioClipPtr Music() {
  static AudioClipPtr clip = Make("music", 8.0, [](double t) {
    const double bass[] = {55.0, 55.0, 43.65, 49.0};
    int bar = static_cast<int>(t / 2.0) % 4;
    double beat = std::fmod(t, 0.5);
    double kick = std::sin(2 * M_PI * (50.0 + 120.0 * std::exp(-beat * 30.0)) * beat) * std::exp(-beat * 9.0);
    double pluck = 0.6 + 0.4 * std::exp(-std::fmod(t, 0.25) * 8.0);
    double b = (std::sin(2 * M_PI * bass[bar] * t) + 0.2 * std::sin(4 * M_PI * bass[bar] * t)) * 0.6 * pluck;
    const double arp[] = {8.0, 10.0, 12.0, 16.0};
    int step = static_cast<int>(t / 0.125) % 4;
    double a = std::sin(2 * M_PI * bass[bar] * arp[step] * t) * std::exp(-std::fmod(t, 0.125) * 18.0);
    return static_cast<float>(0.22 * b + 0.16 * a + 0.35 * kick);
  });
  return clip;
}

// The crowd along the strip before the start: a murmur that swells and settles, seamless over its
// four seconds.
AudioClipPtr Crowd() {
  static AudioClipPtr clip = Make("crowd", 4.0, [](double t) {
    double murmur = 0.0;
    // Voices as a few detuned, slowly wandering formants.
    const double formants[] = {310.0, 470.0, 640.0, 880.0, 1150.0};
    for (int i = 0; i < 5; ++i) {
      double wander = std::sin(2 * M_PI * (0.5 + 0.25 * i) * t + i);
      murmur += std::sin(2 * M_PI * formants[i] * t + 3.0 * wander) * (0.5 + 0.5 * std::sin(2 * M_PI * (1.25 + 0.5 * i) * t));
    }
    double hiss = std::sin(t * 91733.0) * std::sin(t * 52711.0 + 0.7);
    double swell = 0.7 + 0.3 * std::sin(2 * M_PI * 0.25 * t);
    return static_cast<float>(swell * (0.07 * murmur + 0.12 * hiss));
  });
  return clip;
}

AudioClipPtr ZoneTone() {
  static AudioClipPtr clip =
      synth::Tone("zone_tone", synth::Wave::Sine, 1318.5f, 0.11, {0.002, 0.03, 0.55f, 0.05}, 0.45f);
  return clip;
}

}  // namespace zr::sounds
