#include "assets/sounds.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/audio/clip_cache.h"
#include "platform/audio/synth.h"

namespace zr::sounds {
namespace {

constexpr int kRate = AudioClip::kDefaultRate;

// One sample a step of 1 / kRate seconds from a function of time.
template <class F> std::vector<float> Sampled(int frames, F sample) {
  std::vector<float> data(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) data[static_cast<size_t>(i)] = sample(static_cast<double>(i) / kRate);
  return data;
}

int SampledFrames(double seconds) { return static_cast<int>(seconds * kRate); }
int ToneFrames(double seconds) { return static_cast<int>(std::llround(seconds * kRate)); }

double Saw(double phase) { return 2.0 * (phase - std::floor(phase + 0.5)); }

// sin(phase + k * step) for k = 0, 1, ... by rotating a unit vector: a few multiplies a sample
// instead of a sin call. In doubles it stays within about 1e-11 of the direct sine over a clip.
class Sine {
 public:
  Sine() = default;
  Sine(double step, double phase) { Reset(step, phase); }
  void Reset(double step, double phase) {
    s_ = std::sin(phase);
    c_ = std::cos(phase);
    ds_ = std::sin(step);
    dc_ = std::cos(step);
  }
  // The current value; then one step on.
  double Next() {
    const double v = s_;
    const double s = s_ * dc_ + c_ * ds_;
    c_ = c_ * dc_ - s_ * ds_;
    s_ = s;
    return v;
  }

 private:
  double s_ = 0.0, c_ = 1.0, ds_ = 0.0, dc_ = 1.0;
};

// exp(-rate * (t mod period)) over successive samples: one multiply a sample, exact at each
// period's start.
class Decay {
 public:
  Decay(double rate, double period) : rate_(rate), period_(period), factor_(std::exp(-rate / kRate)) {}
  double Next(double t) {
    const auto cycle = static_cast<int64_t>(t / period_);
    if (cycle != cycle_) {
      cycle_ = cycle;
      value_ = std::exp(-std::fmod(t, period_) * rate_);
    }
    const double v = value_;
    value_ *= factor_;
    return v;
  }

 private:
  double rate_, period_, factor_;
  int64_t cycle_ = -1;
  double value_ = 1.0;
};

constexpr double kStep = 1.0 / kRate;

// One second of a four-cylinder growl at pitch 1; the engine's pitch follows the rev meter, so the
// growl climbs through each gear and falls at the shift. Its fundamental sits above the music's bass.
std::vector<float> EngineSamples(int frames) {
  return Sampled(frames, [](double t) {
    double f = 110.0;  // whole cycles in one second, so the loop is seamless
    double v = 0.5 * Saw(f * t) + 0.3 * std::sin(2 * M_PI * 2 * f * t) + 0.12 * Saw(3 * f * t + 0.3);
    double firing = 0.75 + 0.25 * std::sin(2 * M_PI * f * 0.5 * t);
    return static_cast<float>(0.55 * v * firing);
  });
}

std::vector<float> ShiftSamples(int frames) {
  return Sampled(frames, [](double t) {
    double env = std::exp(-t * 22.0);
    double clunk = std::sin(2 * M_PI * (180.0 - 300.0 * t) * t);
    double hiss = std::sin(t * 91733.0) * std::sin(t * 52711.0);
    return static_cast<float>(env * (0.6 * clunk + 0.25 * hiss));
  });
}

std::vector<float> TireSquealSamples(int frames) {
  return Sampled(frames, [](double t) {
    double env = std::min(1.0, t * 20.0) * std::exp(-t * 1.6);
    double wobble = 1.0 + 0.03 * std::sin(2 * M_PI * 7.0 * t);
    return static_cast<float>(0.35 * env * std::sin(2 * M_PI * 1150.0 * wobble * t) *
                              (0.7 + 0.3 * std::sin(t * 23071.0)));
  });
}

std::vector<float> NitrousSamples(int frames) {
  return Sampled(frames, [](double t) {
    double env = std::min(1.0, t * 8.0) * std::exp(-t * 1.2);
    double noise = std::sin(t * 123457.0) * std::sin(t * 71993.0 + 1.3);
    return static_cast<float>(0.55 * env * (noise + 0.3 * std::sin(2 * M_PI * (90 + 60 * t) * t)));
  });
}

std::vector<float> ClickSamples(int) {
  return synth::ToneSamples(synth::Wave::Square, 1800.0f, 0.04, {0.001, 0.03, 0.0f, 0.0}, 0.35f);
}

std::vector<float> CoinsSamples(int frames) {
  return Sampled(frames, [](double t) {
    double a = std::sin(2 * M_PI * 1568.0 * t) * std::exp(-t * 9.0);
    double b = t > 0.08 ? std::sin(2 * M_PI * 2093.0 * (t - 0.08)) * std::exp(-(t - 0.08) * 9.0) : 0.0;
    return static_cast<float>(0.35 * (a + b));
  });
}

// A rising major arpeggio.
std::vector<float> WinSamples(int frames) {
  return Sampled(frames, [](double t) {
    const double notes[] = {523.25, 659.25, 783.99, 1046.5};
    int i = std::min(3, static_cast<int>(t / 0.18));
    double local = t - i * 0.18;
    double env = std::exp(-local * (i == 3 ? 2.5 : 7.0));
    return static_cast<float>(0.4 * env * (Saw(notes[i] * t) * 0.5 + std::sin(2 * M_PI * notes[i] * t) * 0.5));
  });
}

// A falling minor line.
std::vector<float> LoseSamples(int frames) {
  return Sampled(frames, [](double t) {
    const double notes[] = {392.0, 349.23, 311.13};
    int i = std::min(2, static_cast<int>(t / 0.25));
    double local = t - i * 0.25;
    double env = std::exp(-local * (i == 2 ? 2.0 : 5.0));
    return static_cast<float>(0.4 * env * std::sin(2 * M_PI * notes[i] * t));
  });
}

std::vector<float> BeepSamples(int) {
  return synth::ToneSamples(synth::Wave::Sine, 880.0f, 0.18, {0.003, 0.05, 0.6f, 0.08}, 0.45f);
}

// Rings as the needle enters the perfect zone: higher than the countdown's beep, short enough not
// to mask the shift.
std::vector<float> ZoneToneSamples(int) {
  return synth::ToneSamples(synth::Wave::Sine, 1318.5f, 0.11, {0.002, 0.03, 0.55f, 0.05}, 0.45f);
}

std::vector<float> GoBeepSamples(int) {
  return synth::ToneSamples(synth::Wave::Sine, 1760.0f, 0.45, {0.003, 0.1, 0.7f, 0.2}, 0.5f);
}

std::vector<float> SwishSamples(int frames) {
  return Sampled(frames, [](double t) {
    double env = std::sin(M_PI * std::min(1.0, t / 0.5));
    double noise = std::sin(t * 98765.0) * std::sin(t * (30000.0 + 40000.0 * t));
    return static_cast<float>(0.4 * env * env * noise);
  });
}

// Eight bars of a synth-wave pulse: bass, arpeggio and a kick, looped under the menus and races.
// The bass is a round tone low under the engine rather than a buzzing saw in its band.
std::vector<float> MusicSamples(int frames) {
  const double bass[] = {55.0, 55.0, 43.65, 49.0};
  const double arp[] = {8.0, 10.0, 12.0, 16.0};
  Sine root, octave, lead;
  Decay kickPitch(30.0, 0.5), kickLevel(9.0, 0.5), pluck(8.0, 0.25), leadLevel(18.0, 0.125);
  int64_t leadCycle = -1;
  std::vector<float> data(static_cast<size_t>(frames));
  for (int k = 0; k < frames; ++k) {
    const double t = static_cast<double>(k) / kRate;
    const int bar = static_cast<int>(t / 2.0) % 4;
    // Bars and arpeggio steps both change on a step's start: the tones restart there in phase.
    if (const auto cycle = static_cast<int64_t>(t / 0.125); cycle != leadCycle) {
      leadCycle = cycle;
      const double f = bass[bar];
      root.Reset(2 * M_PI * f * kStep, 2 * M_PI * f * t);
      octave.Reset(4 * M_PI * f * kStep, 4 * M_PI * f * t);
      const double g = f * arp[cycle % 4];
      lead.Reset(2 * M_PI * g * kStep, 2 * M_PI * g * t);
    }
    const double beat = std::fmod(t, 0.5);
    const double kick = std::sin(2 * M_PI * (50.0 + 120.0 * kickPitch.Next(t)) * beat) * kickLevel.Next(t);
    const double b = (root.Next() + 0.2 * octave.Next()) * 0.6 * (0.6 + 0.4 * pluck.Next(t));
    const double a = lead.Next() * leadLevel.Next(t);
    data[static_cast<size_t>(k)] = static_cast<float>(0.22 * b + 0.16 * a + 0.35 * kick);
  }
  return data;
}

// The crowd along the strip before the start: a murmur that swells and settles, seamless over its
// four seconds.
std::vector<float> CrowdSamples(int frames) {
  // Voices as a few detuned, slowly wandering formants.
  const double formants[] = {310.0, 470.0, 640.0, 880.0, 1150.0};
  Sine wander[5], level[5];
  for (int i = 0; i < 5; ++i) {
    wander[i].Reset(2 * M_PI * (0.5 + 0.25 * i) * kStep, i);
    level[i].Reset(2 * M_PI * (1.25 + 0.5 * i) * kStep, 0.0);
  }
  Sine hissA(91733.0 * kStep, 0.0), hissB(52711.0 * kStep, 0.7), swell(2 * M_PI * 0.25 * kStep, 0.0);
  std::vector<float> data(static_cast<size_t>(frames));
  for (int k = 0; k < frames; ++k) {
    const double t = static_cast<double>(k) / kRate;
    double murmur = 0.0;
    for (int i = 0; i < 5; ++i)
      murmur += std::sin(2 * M_PI * formants[i] * t + 3.0 * wander[i].Next()) * (0.5 + 0.5 * level[i].Next());
    const double hiss = hissA.Next() * hissB.Next();
    data[static_cast<size_t>(k)] = static_cast<float>((0.7 + 0.3 * swell.Next()) * (0.07 * murmur + 0.12 * hiss));
  }
  return data;
}

// A sound's recipe: its name and length, and a version that goes up whenever its code changes, so
// a cache made before the change is not read.
struct Voice {
  const char* name;
  int frames;
  int version;
  std::vector<float> (*make)(int frames);
};

enum Id { kEngine, kShift, kTire, kNitrous, kClick, kCoins, kWin, kLose, kBeep, kGoBeep, kSwish, kMusic, kCrowd, kZoneTone, kCount };

const std::array<Voice, kCount>& Voices() {
  static const std::array<Voice, kCount> voices = {{
      {"engine_loop", SampledFrames(1.0), 1, EngineSamples},
      {"shift", SampledFrames(0.25), 1, ShiftSamples},
      {"tire_squeal", SampledFrames(1.2), 1, TireSquealSamples},
      {"nitrous", SampledFrames(1.6), 1, NitrousSamples},
      {"click", ToneFrames(0.04), 1, ClickSamples},
      {"coins", SampledFrames(0.5), 1, CoinsSamples},
      {"win", SampledFrames(1.4), 1, WinSamples},
      {"lose", SampledFrames(1.2), 1, LoseSamples},
      {"beep", ToneFrames(0.18), 1, BeepSamples},
      {"go_beep", ToneFrames(0.45), 1, GoBeepSamples},
      {"swish", SampledFrames(0.5), 1, SwishSamples},
      {"music", SampledFrames(8.0), 2, MusicSamples},
      {"crowd", SampledFrames(4.0), 2, CrowdSamples},
      {"zone_tone", ToneFrames(0.11), 1, ZoneToneSamples},
  }};
  return voices;
}

std::atomic<int> gSynthesised{0};
std::mutex gCacheMutex;
std::shared_ptr<const ClipCache> gCache = std::make_shared<ClipCache>("");

std::shared_ptr<const ClipCache> SharedCache() {
  std::lock_guard lock(gCacheMutex);
  return gCache;
}

void SetCacheDirectory(std::string directory) {
  auto cache = std::make_shared<ClipCache>(std::move(directory));
  std::lock_guard lock(gCacheMutex);
  gCache = std::move(cache);
}

uint64_t Key(const Voice& v) {
  char recipe[128];
  std::snprintf(recipe, sizeof recipe, "zarvek sound %u|%s|%d Hz|%d frames|v%d", ClipCache::kFormatVersion, v.name,
                kRate, v.frames, v.version);
  return ClipCache::Hash(recipe);
}

std::vector<float> Synthesise(const Voice& v, const ClipCache& cache) {
  const uint64_t key = Key(v);
  if (auto stored = cache.Load(key, static_cast<size_t>(v.frames))) return std::move(*stored);
  gSynthesised.fetch_add(1, std::memory_order_relaxed);
  std::vector<float> samples = v.make(v.frames);
  cache.Store(key, samples);
  return samples;
}

// `cache` null: the shared setting at the time the samples are made.
AudioClipPtr Build(const Voice& v, std::shared_ptr<const ClipCache> cache) {
  return AudioClip::Deferred(v.name, kRate, 1, v.frames, [&v, cache = std::move(cache)] {
    return Synthesise(v, cache ? *cache : *SharedCache());
  });
}

const std::array<AudioClipPtr, kCount>& Shared() {
  static const std::array<AudioClipPtr, kCount> clips = [] {
    std::array<AudioClipPtr, kCount> made;
    for (int i = 0; i < kCount; ++i) made[i] = Build(Voices()[i], nullptr);
    return made;
  }();
  return clips;
}

// Made after the clips they prepare, so gone (joined) before them at exit.
struct Workers {
  std::vector<std::thread> threads;
  std::atomic<int> next{0};
  ~Workers() { Join(); }
  void Join() {
    for (std::thread& t : threads)
      if (t.joinable()) t.join();
  }
};

Workers& TheWorkers() {
  static Workers workers;
  return workers;
}

}  // namespace

AudioClipPtr EngineLoop() { return Shared()[kEngine]; }
AudioClipPtr Shift() { return Shared()[kShift]; }
AudioClipPtr TireSqueal() { return Shared()[kTire]; }
AudioClipPtr Nitrous() { return Shared()[kNitrous]; }
AudioClipPtr Click() { return Shared()[kClick]; }
AudioClipPtr Coins() { return Shared()[kCoins]; }
AudioClipPtr Win() { return Shared()[kWin]; }
AudioClipPtr Lose() { return Shared()[kLose]; }
AudioClipPtr Beep() { return Shared()[kBeep]; }
AudioClipPtr GoBeep() { return Shared()[kGoBeep]; }
AudioClipPtr Swish() { return Shared()[kSwish]; }
AudioClipPtr Music() { return Shared()[kMusic]; }
AudioClipPtr Crowd() { return Shared()[kCrowd]; }
AudioClipPtr ZoneTone() { return Shared()[kZoneTone]; }

void PrepareInBackground(std::string cacheDirectory) {
  const auto& clips = Shared();
  Workers& w = TheWorkers();
  if (!w.threads.empty()) return;
  SetCacheDirectory(std::move(cacheDirectory));
  // Longest first: the music is heard on the first frame, the crowd when a race is built.
  static constexpr Id kOrder[] = {kMusic, kCrowd, kEngine, kNitrous, kTire, kWin, kLose,
                                  kCoins, kSwish, kGoBeep, kShift, kBeep, kZoneTone, kClick};
  static_assert(std::size(kOrder) == kCount);
  const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
  const unsigned count = std::min(3u, cores - 1);
  for (unsigned i = 0; i < count; ++i) {
    w.threads.emplace_back([&clips, &w] {
      for (int k; (k = w.next.fetch_add(1)) < kCount;) clips[kOrder[k]]->Prepare();
    });
  }
}

void WaitPrepared() { TheWorkers().Join(); }

std::vector<AudioClipPtr> MakeAll(const std::string& cacheDirectory) {
  auto cache = std::make_shared<const ClipCache>(cacheDirectory);
  std::vector<AudioClipPtr> clips;
  for (const Voice& v : Voices()) clips.push_back(Build(v, cache));
  return clips;
}

int SynthesisCount() { return gSynthesised.load(); }

}  // namespace zr::sounds
