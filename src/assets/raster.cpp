/*
 * Does the heavier work behind the painter: polygon distances, hashing and noise, blurring,
 * sharing rows among threads and turning a canvas into an 8-bit image. Hash feeds both Noise,
 * which computes its lattice values on the spot, and TiledFbm, which samples a tile built on first
 * use and then shared read-only. ParallelRows runs the caller's row function on several threads,
 * unless the calling thread has been set to paint alone. ToImage comes last: it leaves
 * premultiplied colour behind and spreads colours into the clear pixels.
 */
#include "assets/raster.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <thread>

namespace zr::raster {

// Keeps the smallest squared distance to an edge and flips the sign for each edge crossed by a ray
// going right from p; an odd number of crossings means inside. In the unit square, (0.5, 0.5)
// crosses just the right edge and gives -0.5. Needs at least one point, as v[0] is read first.
float Polygon(glm::vec2 p, const glm::vec2* v, int n) {
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1.0f;
  for (int i = 0, j = n - 1; i < n; j = i, ++i) {
    const glm::vec2 e = v[j] - v[i];
    const glm::vec2 w = p - v[i];
    // The clamp keeps the nearest point on the edge itself, not on its extension. The small floor
    // avoids 0/0 when two neighbouring points coincide.
    const glm::vec2 b = w - e * Saturate(glm::dot(w, e) / std::max(glm::dot(e, e), 1e-12f));
    d = std::min(d, glm::dot(b, b));
    // One comparison includes equality and the other does not, so a vertex exactly at p's height
    // is not counted for both of its edges.
    const bool c0 = p.y >= v[i].y, c1 = p.y<v[j].y, c2 = e.x * w.y> e.y * w.x;
    if ((c0 && c1 && c2) || (!c0 && !c1 && !c2)) s = -s;
  }
  return s * std::sqrt(d);
}

// Each step can be undone, so different inputs never collide. Zero stays zero.
uint32_t Hash(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352du;
  x ^= x >> 15;
  x *= 0x846ca68bu;
  x ^= x >> 16;
  return x;
}

namespace {

float Lattice(int x, int y, uint32_t seed, int period) {
  // The remainder of a negative number is negative in C++, hence the second step: with a period of
  // 8, x = -1 becomes 7.
  if (period > 0) x = ((x % period) + period) % period;
  return Unit(Hash(seed, static_cast<uint32_t>(x), static_cast<uint32_t>(y)));
}

}  // namespace

float Noise(glm::vec2 p, uint32_t seed, int period) {
  // floor, not a cast, which would round towards zero: -0.3 belongs to cell -1 at 0.7 of its
  // width.
  const glm::vec2 f = glm::floor(p);
  const int x = static_cast<int>(f.x), y = static_cast<int>(f.y);
  glm::vec2 t = p - f;
  // Eases the blend so its slope is zero at cell borders and no creases show there: 0.25 becomes
  // about 0.156.
  t = t * t * (3.0f - 2.0f * t);
  const float a = Lattice(x, y, seed, period), b = Lattice(x + 1, y, seed, period);
  const float c = Lattice(x, y + 1, seed, period), d = Lattice(x + 1, y + 1, seed, period);
  return glm::mix(glm::mix(a, b, t.x), glm::mix(c, d, t.x), t.y);
}

namespace {

constexpr int kTile = 256;          // texels
constexpr float kTileCells = 8.0f;  // noise cells across the tile

// Built once, on first use, under the thread-safe initialisation of a local static, so painting
// threads can share it. The five octaves have 8, 16, 32, 64 and 128 cells; each divides 256, which
// the seamless wrap depends on.
const std::vector<float>& NoiseTile() {
  static const std::vector<float> tile = [] {
    // Octave by octave: a lattice of random values `period` cells across (wrapping, so the tile
    // repeats seamlessly), smoothly interpolated onto the tile's texels.
    std::vector<float> t(static_cast<size_t>(kTile * kTile), 0.0f);
    float amp = 0.5f, norm = 0.0f;
    int period = static_cast<int>(kTileCells);
    std::vector<float> lattice;
    for (int o = 0; o < 5; ++o) {
      lattice.resize(static_cast<size_t>(period * period));
      for (int i = 0; i < period * period; ++i)
        lattice[static_cast<size_t>(i)] = Unit(Hash(1234u + static_cast<uint32_t>(o), static_cast<uint32_t>(i)));
      // Cells per texel: in the first octave 8 / 256, so texel 40 lies at 1.25, a quarter of the
      // way from cell 1 to cell 2.
      const float scale = static_cast<float>(period) / kTile;
      for (int y = 0; y < kTile; ++y) {
        const float fy = static_cast<float>(y) * scale;
        const int y0 = static_cast<int>(fy) % period, y1 = (y0 + 1) % period;
        float ty = fy - std::floor(fy);
        ty = ty * ty * (3.0f - 2.0f * ty);
        for (int x = 0; x < kTile; ++x) {
          const float fx = static_cast<float>(x) * scale;
          const int x0 = static_cast<int>(fx) % period, x1 = (x0 + 1) % period;
          float tx = fx - std::floor(fx);
          tx = tx * tx * (3.0f - 2.0f * tx);
          auto at = [&](int xx, int yy) { return lattice[static_cast<size_t>(yy * period + xx)]; };
          const float v = glm::mix(glm::mix(at(x0, y0), at(x1, y0), tx), glm::mix(at(x0, y1), at(x1, y1), tx), ty);
          t[static_cast<size_t>(y * kTile + x)] += amp * v;
        }
      }
      norm += amp;
      amp *= 0.5f;
      period *= 2;
    }
    // The weights 0.5, 0.25 and so on add up to 0.96875; dividing by that sum brings the result
    // back to the 0..1 range.
    for (float& v : t) v /= norm;
    return t;
  }();
  return tile;
}

}  // namespace

float TiledFbm(glm::vec2 p, uint32_t seed) {
  const std::vector<float>& t = NoiseTile();
  // One unit of p is 32 texels, so 8 units cross the tile. The seed moves the start by separate
  // amounts in x and y.
  p = p * (kTile / kTileCells) + glm::vec2(Unit(Hash(seed)) * kTile, Unit(Hash(seed + 77u)) * kTile);
  const float fx = std::floor(p.x), fy = std::floor(p.y);
  // The mask wraps negative positions too (-1 becomes 255), but works only while kTile is a power
  // of two.
  const int x0 = static_cast<int>(fx) & (kTile - 1), y0 = static_cast<int>(fy) & (kTile - 1);
  const int x1 = (x0 + 1) & (kTile - 1), y1 = (y0 + 1) & (kTile - 1);
  const float tx = p.x - fx, ty = p.y - fy;
  auto at = [&](int x, int y) { return t[static_cast<size_t>(y * kTile + x)]; };
  return glm::mix(glm::mix(at(x0, y0), at(x1, y0), tx), glm::mix(at(x0, y1), at(x1, y1), tx), ty);
}

namespace {

// One box pass over `count` values `stride` apart.
void BoxLine(glm::vec4* line, int count, size_t stride, int radius, bool wrap, std::vector<glm::vec4>& scratch) {
  scratch.resize(static_cast<size_t>(count));
  // The line is overwritten below while its old values are still needed, so they are read from a
  // copy.
  for (int i = 0; i < count; ++i) scratch[static_cast<size_t>(i)] = line[static_cast<size_t>(i) * stride];
  auto at = [&](int i) -> const glm::vec4& {
    if (wrap)
      i = ((i % count) + count) % count;
    else
      i = std::clamp(i, 0, count - 1);
    return scratch[static_cast<size_t>(i)];
  };
  glm::vec4 sum(0.0f);
  for (int i = -radius; i <= radius; ++i) sum += at(i);
  const float inv = 1.0f / static_cast<float>(2 * radius + 1);
  for (int i = 0; i < count; ++i) {
    line[static_cast<size_t>(i) * stride] = sum * inv;
    // Sliding the window by one value makes the cost independent of the radius. With radius 1 and
    // no wrap, 3 0 0 0 starts with the sum 3 + 3 + 0, as the edge value repeats, and becomes 2 1 0
    // 0.
    sum += at(i + radius + 1) - at(i - radius);
  }
}

}  // namespace

// Works on premultiplied values, so clear pixels add no colour of their own. A radius of 0 skips
// that direction, and the vertical one never wraps.
void Canvas::Blur(int radiusX, int radiusY, int passes, bool wrapX) {
  std::vector<glm::vec4> scratch;
  for (int pass = 0; pass < passes; ++pass) {
    if (radiusX > 0)
      for (int y = 0; y < height_; ++y) BoxLine(&At(0, y), width_, 1, radiusX, wrapX, scratch);
    if (radiusY > 0)
      for (int x = 0; x < width_; ++x)
        BoxLine(&At(x, 0), height_, static_cast<size_t>(width_), radiusY, false, scratch);
  }
}

namespace {
// One flag per thread: setting it in a pool's worker leaves other threads alone, and the threads
// ParallelRows starts begin with false.
thread_local bool t_serial = false;
}  // namespace

void PaintOnThisThreadOnly(bool on) { t_serial = on; }

void ParallelRows(int y0, int y1, const std::function<void(int)>& row) {
  if (t_serial) {
    for (int y = y0; y < y1; ++y) row(y);
    return;
  }
  // hardware_concurrency may return 0 when the count is unknown, so at least one thread is
  // assumed.
  const int threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 6u));
  std::atomic<int> next{y0};
  // Each fetch_add claims 8 rows for one thread: rows 0 to 20 go out as 0-7, 8-15 and 16-19.
  // Faster threads take more bands, so rows finish in no fixed order.
  auto work = [&] {
    // Bands of rows, taken in turn.
    for (int y = next.fetch_add(8); y < y1; y = next.fetch_add(8))
      for (int yy = y; yy < std::min(y + 8, y1); ++yy) row(yy);
  };
  std::vector<std::thread> pool;
  for (int t = 1; t < threads; ++t) pool.emplace_back(work);
  // The caller takes bands as well, which is why the pool is one thread short. The joins must come
  // before returning, since the workers use this function's locals by reference.
  work();
  for (std::thread& t : pool) t.join();
}

Image Canvas::ToImage(int bleed) const {
  const int w = width_, h = height_;
  Image out(w, h, glm::u8vec4(255, 255, 255, 0));
  // Flips the rows: the canvas has row 0 at the bottom, the image at the top, so with h = 4 canvas
  // row 0 lands in image row 3.
  auto outAt = [&](int x, int y) {
    return &out.pixels[(static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
  };
  // 0 is clear, 1 has a colour, 2 is queued. Whole bytes let threads mark different rows without
  // touching shared memory, which the packed bits of vector<bool> would not.
  std::vector<uint8_t> known(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  auto convert = [&](int y) {
    const glm::vec4* row = &px_[static_cast<size_t>(y) * static_cast<size_t>(w)];
    uint8_t* o = outAt(0, y);
    uint8_t* k = &known[static_cast<size_t>(y) * static_cast<size_t>(w)];
    for (int x = 0; x < w; ++x, o += 4) {
      const glm::vec4 c = row[x];
      o[3] = static_cast<uint8_t>(Saturate(c.a) * 255.0f + 0.5f);
      // Below half an 8-bit step alpha rounds to 0, and dividing by it would only magnify noise;
      // such pixels stay white until the bleed reaches them. Otherwise red 0.25 at alpha 0.5
      // becomes a straight 0.5, stored as 128.
      if (c.a > 0.5f / 255.0f) {
        const glm::vec3 s = glm::clamp(glm::vec3(c) / c.a, 0.0f, 1.0f) * 255.0f + 0.5f;
        o[0] = static_cast<uint8_t>(s.r);
        o[1] = static_cast<uint8_t>(s.g);
        o[2] = static_cast<uint8_t>(s.b);
        k[x] = 1;
      }
    }
  };
  if (static_cast<long>(w) * h >= 256 * 1024) {
    ParallelRows(0, h, convert);
  } else {
    for (int y = 0; y < h; ++y) convert(y);
  }
  if (std::find(known.begin(), known.end(), uint8_t{0}) == known.end()) return out;
  // Grow the colours a few rings into the clear border, so filtering never pulls in a fringe.
  auto isKnown = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < w && y < h && known[static_cast<size_t>(y * w + x)] == 1;
  };
  std::vector<int> frontier, next;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (!known[static_cast<size_t>(y * w + x)] &&
          (isKnown(x - 1, y) || isKnown(x + 1, y) || isKnown(x, y - 1) || isKnown(x, y + 1)))
        frontier.push_back(y * w + x);
  std::vector<std::array<uint8_t, 3>> colours;
  for (int ring = 0; ring < bleed && !frontier.empty(); ++ring) {
    // A ring's colours are all worked out before any is written. Otherwise pixels done earlier
    // would feed their neighbours in the same ring, and the result would depend on the scan order.
    colours.assign(frontier.size(), {255, 255, 255});
    for (size_t k = 0; k < frontier.size(); ++k) {
      const int x = frontier[k] % w, y = frontier[k] / w;
      int sum[3] = {0, 0, 0}, count = 0;
      for (const glm::ivec2 d : {glm::ivec2(-1, 0), glm::ivec2(1, 0), glm::ivec2(0, -1), glm::ivec2(0, 1)}) {
        if (!isKnown(x + d.x, y + d.y)) continue;
        const uint8_t* o = outAt(x + d.x, y + d.y);
        for (int ch = 0; ch < 3; ++ch) sum[ch] += o[ch];
        ++count;
      }
      if (count > 0)
        for (int ch = 0; ch < 3; ++ch) colours[k][static_cast<size_t>(ch)] = static_cast<uint8_t>(sum[ch] / count);
    }
    next.clear();
    for (size_t k = 0; k < frontier.size(); ++k) {
      const int x = frontier[k] % w, y = frontier[k] / w;
      uint8_t* o = outAt(x, y);
      // Only colour is written; alpha keeps its value, so the bleed does not make the art larger.
      for (int ch = 0; ch < 3; ++ch) o[ch] = colours[k][static_cast<size_t>(ch)];
      known[static_cast<size_t>(frontier[k])] = 1;
    }
    // Runs after the whole ring is marked 1, so its own pixels are not queued again. The mark 2
    // keeps a pixel with two neighbours in this ring from being queued twice, while isKnown still
    // ignores it as a colour source.
    for (int f : frontier) {
      const int x = f % w, y = f / w;
      for (const glm::ivec2 d : {glm::ivec2(-1, 0), glm::ivec2(1, 0), glm::ivec2(0, -1), glm::ivec2(0, 1)}) {
        const int nx = x + d.x, ny = y + d.y;
        if (nx < 0 || ny < 0 || nx >= w || ny >= h || known[static_cast<size_t>(ny * w + nx)]) continue;
        known[static_cast<size_t>(ny * w + nx)] = 2;  // queued for the next ring
        next.push_back(ny * w + nx);
      }
    }
    frontier.swap(next);
  }
  return out;
}

}  // namespace zr::raster
