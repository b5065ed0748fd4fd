#include "assets/raster.h"

namespace zr::raster {

float Polygon(glm::vec2 p, const glm::vec2* v, int n) {
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1.0f;
  for (int i = 0, j = n - 1; i < n; j = i, ++i) {
    const glm::vec2 e = v[j] - v[i];
    const glm::vec2 w = p - v[i];
    const glm::vec2 b = w - e * Saturate(glm::dot(w, e) / std::max(glm::dot(e, e), 1e-12f));
    d = std::min(d, glm::dot(b, b));
    const bool c0 = p.y >= v[i].y, c1 = p.y < v[j].y, c2 = e.x * w.y > e.y * w.x;
    if ((c0 && c1 && c2) || (!c0 && !c1 && !c2)) s = -s;
  }
  return s * std::sqrt(d);
}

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
  if (period > 0) x = ((x % period) + period) % period;
  return Unit(Hash(seed, static_cast<uint32_t>(x), static_cast<uint32_t>(y)));
}

}  // namespace

float Noise(glm::vec2 p, uint32_t seed, int period) {
  const glm::vec2 f = glm::floor(p);
  const int x = static_cast<int>(f.x), y = static_cast<int>(f.y);
  glm::vec2 t = p - f;
  t = t * t * (3.0f - 2.0f * t);
  const float a = Lattice(x, y, seed, period), b = Lattice(x + 1, y, seed, period);
  const float c = Lattice(x, y + 1, seed, period), d = Lattice(x + 1, y + 1, seed, period);
  return glm::mix(glm::mix(a, b, t.x), glm::mix(c, d, t.x), t.y);
}

float Fbm(glm::vec2 p, uint32_t seed, int octaves, int period) {
  float sum = 0.0f, amp = 0.5f, norm = 0.0f;
  for (int i = 0; i < octaves; ++i) {
    sum += amp * Noise(p, seed + static_cast<uint32_t>(i) * 101u, period);
    norm += amp;
    p *= 2.0f;
    period *= 2;
    amp *= 0.5f;
  }
  return sum / norm;
}

namespace {

constexpr int kTile = 256;       // texels
constexpr float kTileCells = 8.0f;  // noise cells across the tile

const std::vector<float>& NoiseTile() {
  static const std::vector<float> tile = [] {
    std::vector<float> t(static_cast<size_t>(kTile * kTile));
    for (int y = 0; y < kTile; ++y)
      for (int x = 0; x < kTile; ++x) {
        const glm::vec2 p(static_cast<float>(x) / kTile * kTileCells, static_cast<float>(y) / kTile * kTileCells);
        // Tiles in both directions: x by the noise's period, y by a shifted copy of it.
        float sum = 0.0f, amp = 0.5f, norm = 0.0f;
        int period = static_cast<int>(kTileCells);
        glm::vec2 q = p;
        for (int o = 0; o < 5; ++o) {
          const float a = Noise(q, 1234u + static_cast<uint32_t>(o), period);
          const float b = Noise(q - glm::vec2(0.0f, static_cast<float>(period)), 1234u + static_cast<uint32_t>(o), period);
          const float wy = q.y / static_cast<float>(period);
          // Blend the row with the one a period above so the top edge meets the bottom.
          sum += amp * glm::mix(a, b, wy * wy * (3.0f - 2.0f * wy));
          norm += amp;
          q *= 2.0f;
          period *= 2;
          amp *= 0.5f;
        }
        t[static_cast<size_t>(y * kTile + x)] = sum / norm;
      }
    return t;
  }();
  return tile;
}

}  // namespace

float TiledFbm(glm::vec2 p, uint32_t seed) {
  const std::vector<float>& t = NoiseTile();
  p = p * (kTile / kTileCells) + glm::vec2(Unit(Hash(seed)) * kTile, Unit(Hash(seed + 77u)) * kTile);
  const float fx = std::floor(p.x), fy = std::floor(p.y);
  const int x0 = static_cast<int>(fx) & (kTile - 1), y0 = static_cast<int>(fy) & (kTile - 1);
  const int x1 = (x0 + 1) & (kTile - 1), y1 = (y0 + 1) & (kTile - 1);
  const float tx = p.x - fx, ty = p.y - fy;
  auto at = [&](int x, int y) { return t[static_cast<size_t>(y * kTile + x)]; };
  return glm::mix(glm::mix(at(x0, y0), at(x1, y0), tx), glm::mix(at(x0, y1), at(x1, y1), tx), ty);
}

glm::vec4 Canvas::Sample(glm::vec2 p) const {
  p -= glm::vec2(0.5f);
  const float fx = std::floor(p.x), fy = std::floor(p.y);
  const int x0 = std::clamp(static_cast<int>(fx), 0, width_ - 1), x1 = std::clamp(static_cast<int>(fx) + 1, 0, width_ - 1);
  const int y0 = std::clamp(static_cast<int>(fy), 0, height_ - 1), y1 = std::clamp(static_cast<int>(fy) + 1, 0, height_ - 1);
  const float tx = p.x - fx, ty = p.y - fy;
  return glm::mix(glm::mix(At(x0, y0), At(x1, y0), tx), glm::mix(At(x0, y1), At(x1, y1), tx), ty);
}

namespace {

// One box pass over `count` values `stride` apart.
void BoxLine(glm::vec4* line, int count, size_t stride, int radius, bool wrap, std::vector<glm::vec4>& scratch) {
  scratch.resize(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) scratch[static_cast<size_t>(i)] = line[static_cast<size_t>(i) * stride];
  auto at = [&](int i) -> const glm::vec4& {
    if (wrap) i = ((i % count) + count) % count;
    else i = std::clamp(i, 0, count - 1);
    return scratch[static_cast<size_t>(i)];
  };
  glm::vec4 sum(0.0f);
  for (int i = -radius; i <= radius; ++i) sum += at(i);
  const float inv = 1.0f / static_cast<float>(2 * radius + 1);
  for (int i = 0; i < count; ++i) {
    line[static_cast<size_t>(i) * stride] = sum * inv;
    sum += at(i + radius + 1) - at(i - radius);
  }
}

}  // namespace

void Canvas::Blur(int radiusX, int radiusY, int passes, bool wrapX) {
  std::vector<glm::vec4> scratch;
  for (int pass = 0; pass < passes; ++pass) {
    if (radiusX > 0)
      for (int y = 0; y < height_; ++y) BoxLine(&At(0, y), width_, 1, radiusX, wrapX, scratch);
    if (radiusY > 0)
      for (int x = 0; x < width_; ++x) BoxLine(&At(x, 0), height_, static_cast<size_t>(width_), radiusY, false, scratch);
  }
}

Image Canvas::ToImage() const {
  Image out(width_, height_, glm::u8vec4(0));
  const size_t n = px_.size();
  std::vector<glm::vec3> rgb(n, glm::vec3(1.0f));
  std::vector<uint8_t> known(n, 0);
  for (size_t i = 0; i < n; ++i) {
    const glm::vec4 c = px_[i];
    if (c.a > 0.5f / 255.0f) {
      rgb[i] = glm::clamp(glm::vec3(c) / c.a, 0.0f, 1.0f);
      known[i] = 1;
    }
  }
  // Grow the known colours a few rings into the transparent border, from a frontier.
  const int w = width_, h = height_;
  auto index = [w](int x, int y) { return static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x); };
  std::vector<int> frontier, next;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (known[index(x, y)]) continue;
      bool edge = false;
      for (int dy = -1; dy <= 1 && !edge; ++dy)
        for (int dx = -1; dx <= 1 && !edge; ++dx) {
          const int nx = x + dx, ny = y + dy;
          edge = nx >= 0 && ny >= 0 && nx < w && ny < h && known[index(nx, ny)] == 1;
        }
      if (edge) frontier.push_back(y * w + x);
    }
  for (int ring = 0; ring < 6 && !frontier.empty(); ++ring) {
    next.clear();
    // Average known neighbours for the whole ring first, then mark it known.
    std::vector<glm::vec3> colours(frontier.size());
    for (size_t k = 0; k < frontier.size(); ++k) {
      const int x = frontier[k] % w, y = frontier[k] / w;
      glm::vec3 sum(0.0f);
      int count = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= w || ny >= h || !known[index(nx, ny)]) continue;
          sum += rgb[index(nx, ny)];
          ++count;
        }
      colours[k] = count > 0 ? sum / static_cast<float>(count) : glm::vec3(1.0f);
    }
    for (size_t k = 0; k < frontier.size(); ++k) {
      rgb[static_cast<size_t>(frontier[k])] = colours[k];
      known[static_cast<size_t>(frontier[k])] = 2;
    }
    for (int f : frontier) {
      const int x = f % w, y = f / w;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= w || ny >= h || known[index(nx, ny)]) continue;
          known[index(nx, ny)] = 3;  // queued
          next.push_back(ny * w + nx);
        }
    }
    for (int f : next) known[static_cast<size_t>(f)] = 0;
    frontier.swap(next);
  }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const size_t i = index(x, y);
      const glm::vec3 c = rgb[i];
      const float a = Saturate(px_[i].a);
      out.Set(x, h - 1 - y,
              glm::u8vec4(static_cast<uint8_t>(c.r * 255.0f + 0.5f), static_cast<uint8_t>(c.g * 255.0f + 0.5f),
                          static_cast<uint8_t>(c.b * 255.0f + 0.5f), static_cast<uint8_t>(a * 255.0f + 0.5f)));
    }
  return out;
}

}  // namespace zr::raster
