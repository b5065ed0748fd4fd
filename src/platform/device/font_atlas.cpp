/*
 * Turns font files into one texture of glyph distance fields and lays text out as quads that point
 * into it. Load reads the faces, then either restores a saved atlas whose fingerprint matches them
 * or renders the common characters on several threads; other characters are rendered and placed
 * when text first needs them. Measuring and layout work in pixels of the bake size and scale to
 * the asked size at the end. They share scratch buffers and may add glyphs, so calls on one atlas
 * must not overlap. Save and Restore must agree on every field and its order.
 */
#include "platform/device/font_atlas.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <thread>

#include <unistd.h>

#include "platform/core/install_dir.h"
#include "platform/core/log.h"

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wcast-qual"
#endif
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace zr {

// The stb font info keeps a pointer into data, so the file bytes must stay in place for as long as
// the face is used.
struct FontAtlas::Face {
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  float scale = 1.0f;  // font units to baked pixels
  float ascent = 0.0f;
  float descent = 0.0f;
  float lineGap = 0.0f;
};

namespace {

constexpr uint32_t kReplacement = '?';
constexpr int kMaxAtlasHeight = 4096;

// The face sits in the upper 32 bits and the code point in the lower: face value 1 with code point
// 65 gives 0x100000041. Restore takes the face back out with a shift.
uint64_t Key(FontFace face, uint32_t codepoint) { return (static_cast<uint64_t>(face) << 32) | codepoint; }

bool ReadFile(const std::string& path, std::vector<unsigned char>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !out.empty();
}

// Decodes UTF-8; a malformed byte reads as one replacement character.
void Decode(std::string_view s, std::vector<uint32_t>& out) {
  out.clear();
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    int extra = 0;
    uint32_t cp = b;
    // The lead byte gives the number of continuation bytes and the top bits of the code point. E2
    // 82 AC starts as 2 with two to come, becomes 0x82 and ends as 0x20AC.
    if (b >= 0xF0 && b < 0xF8) {
      extra = 3;
      cp = b & 0x07u;
    } else if (b >= 0xE0) {
      extra = 2;
      cp = b & 0x0Fu;
    } else if (b >= 0xC0) {
      extra = 1;
      cp = b & 0x1Fu;
    } else if (b >= 0x80) {
      extra = -1;
    }
    // Catches a stray continuation byte (extra is -1) and a sequence cut off by the end of the
    // text.
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((c & 0xC0u) != 0x80u) ok = false;
      cp = (cp << 6) | (c & 0x3Fu);
    }
    if (!ok) {
      out.push_back(kReplacement);
      // Only the lead byte is skipped, so the byte that broke the sequence is read again: C3 41
      // gives '?' and then 'A'.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
}

bool IsSpace(uint32_t cp) { return cp == ' ' || cp == '\t'; }

// A 64-bit FNV-1a over whole words: quick enough to run over the font files at every start.
class Fingerprint {
 public:
  void Add(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
      uint64_t w = 0;
      // Copied rather than cast because the data may not be aligned for 64-bit reads. The word
      // takes the machine's byte order, and so does the result.
      std::memcpy(&w, p + i, 8);
      Mix(w);
    }
    // Starting from the size makes the length count: three zero bytes and four zero bytes mix in
    // different words. The tail is mixed even when no bytes are left over.
    uint64_t tail = size;
    for (; i < size; ++i) tail = (tail << 8) | p[i];
    Mix(tail);
  }
  template <class T>
  void AddValue(const T& v) {
    Add(&v, sizeof v);
  }
  uint64_t value() const { return h_; }

 private:
  void Mix(uint64_t w) { h_ = (h_ ^ w) * 0x100000001b3ull; }
  uint64_t h_ = 0xcbf29ce484222325ull;
};

// The saved atlas: a header, the glyph records, the used rows of pixels, a checksum of it all.
constexpr char kMagic[4] = {'Z', 'R', 'F', 'A'};
// Stored in the header and mixed into the font fingerprint, so a new value makes Restore turn down
// atlases saved under another one.
constexpr uint32_t kFormat = 1;
// Sizes of the fields as Save writes them one after another, without padding: 44 bytes for the
// header and 49 for a glyph. Restore checks the total length with them, so a field added to either
// must be added here too.
constexpr size_t kHeaderBytes = 4 + 4 + 8 + 6 * 4 + 4;
constexpr size_t kGlyphBytes = 8 + 4 + 4 + 8 * 4 + 1;
// Bounds the count read from a saved atlas before memory is reserved for it.
constexpr uint32_t kMaxSavedGlyphs = 1u << 20;

class Writer {
 public:
  explicit Writer(std::vector<uint8_t>& out) : out_(out) {}
  template <class T>
  void Put(const T& v) {
    const auto* p = reinterpret_cast<const uint8_t*>(&v);
    out_.insert(out_.end(), p, p + sizeof v);
  }
  void Bytes(const void* data, size_t n) {
    const auto* p = static_cast<const uint8_t*>(data);
    out_.insert(out_.end(), p, p + n);
  }

 private:
  std::vector<uint8_t>& out_;
};

// A read past the end returns zero or null, leaves the position alone and clears ok for good. The
// caller can therefore read a run of fields and test ok once, before using them.
class Reader {
 public:
  explicit Reader(std::span<const uint8_t> in) : in_(in) {}
  template <class T>
  T Get() {
    T v{};
    if (at_ + sizeof v > in_.size()) {
      ok_ = false;
      return v;
    }
    std::memcpy(&v, in_.data() + at_, sizeof v);
    at_ += sizeof v;
    return v;
  }
  const uint8_t* Bytes(size_t n) {
    if (at_ + n > in_.size()) {
      ok_ = false;
      return nullptr;
    }
    const uint8_t* p = in_.data() + at_;
    at_ += n;
    return p;
  }
  bool ok() const { return ok_; }
  size_t at() const { return at_; }

 private:
  std::span<const uint8_t> in_;
  size_t at_ = 0;
  bool ok_ = true;
};

}  // namespace

FontFace FaceFor(bool bold, bool italic) {
  if (bold) return italic ? FontFace::BoldItalic : FontFace::Bold;
  return italic ? FontFace::Italic : FontFace::Regular;
}

FontPaths FontPaths::Default() {
  // An installed copy carries its own faces; the build tree uses the system's.
  const std::string& installed = InstalledShareDir();
  const std::string dir = !installed.empty() && ::access((installed + "/fonts/DejaVuSans.ttf").c_str(), R_OK) == 0
                              ? installed + "/fonts/"
                              : "/usr/share/fonts/truetype/dejavu/";
  // The order matters: Load treats indices 2 and 3 as the italic faces and finds the upright one
  // of the same weight two places earlier.
  return {{dir + "DejaVuSans.ttf", dir + "DejaVuSans-Bold.ttf", dir + "DejaVuSans-Oblique.ttf",
           dir + "DejaVuSans-BoldOblique.ttf"}};
}

FontAtlas::FontAtlas() = default;
FontAtlas::~FontAtlas() = default;

// Needs a face stored by Load; before that the pointer is empty. Callers that may run earlier test
// loaded_ first.
FontAtlas::Face& FontAtlas::FaceOf(FontFace face) const { return *faces_[static_cast<size_t>(face)]; }

// On failure loaded_ stays false, which makes measuring return 0 and layout give no glyphs.
bool FontAtlas::Load(const FontPaths& paths, std::string* error, std::span<const uint8_t> baked) {
  loaded_ = false;
  loadedBaked_ = false;
  glyphs_.clear();
  for (size_t i = 0; i < faces_.size(); ++i) {
    auto face = std::make_unique<Face>();
    std::string path = paths.files[i];
    bool ok = ReadFile(path, face->data) && stbtt_InitFont(&face->info, face->data.data(), 0);
    // Italic faces are optional: the upright face of the same weight stands in.
    if (!ok && (i == 2 || i == 3)) {
      Log::Warn("font: cannot read ", path, "; using the upright face for italics");
      path = paths.files[i - 2];
      ok = ReadFile(path, face->data) && stbtt_InitFont(&face->info, face->data.data(), 0);
    }
    if (!ok) {
      if (error) *error = "cannot read font " + path;
      return false;
    }
    face->scale = stbtt_ScaleForMappingEmToPixels(&face->info, kBakeSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&face->info, &ascent, &descent, &gap);
    face->ascent = static_cast<float>(ascent) * face->scale;
    face->descent = static_cast<float>(descent) * face->scale;
    face->lineGap = static_cast<float>(gap) * face->scale;
    // Moving the pointer leaves the Face itself where it is, so its font info stays valid.
    faces_[i] = std::move(face);
  }
  Fingerprint print;
  print.AddValue(kFormat);
  print.AddValue(kBakeSize);
  print.AddValue(kSpread);
  for (const auto& face : faces_) {
    print.AddValue(face->data.size());
    print.Add(face->data.data(), face->data.size());
  }
  fingerprint_ = print.value();

  // The width is fixed from here on and only the height grows. It has to be set before Restore,
  // which compares the saved width with it.
  width_ = 1024;
  height_ = 256;
  pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);
  shelfX_ = shelfY_ = shelfHeight_ = 0;
  loaded_ = true;
  if (!baked.empty()) {
    // A failed Restore changes nothing, so the baking below still starts from the blank atlas set
    // up above.
    if (Restore(baked)) {
      loadedBaked_ = true;
      ++revision_;
      return true;
    }
    Log::Info("font: the baked atlas is not from these font files; baking them");
  }

  // The distance fields take the time and need nothing of each other; they are placed in the
  // atlas in one fixed order afterwards, so the atlas is the same however the threads ran.
  constexpr uint32_t kFirst = 32, kEnd = 127;
  const size_t perFace = kEnd - kFirst;
  // One slot for each face and character, face by face. With 95 characters to a face, slot 100 is
  // face 1 and code point 32 + 5 = 37.
  std::vector<Rendered> rendered(faces_.size() * perFace);
  std::atomic<size_t> next{0};
  auto work = [&] {
    // The counter hands each slot to one thread, and Render only reads the face, so no lock is
    // needed.
    for (size_t i = next++; i < rendered.size(); i = next++)
      rendered[i] = Render(*faces_[i / perFace], kFirst + static_cast<uint32_t>(i % perFace));
  };
  // The reported core count may be 0, hence the lower bound. This thread does its share too, so
  // the pool gets one fewer.
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();
  for (size_t i = 0; i < rendered.size(); ++i) {
    const auto face = static_cast<FontFace>(i / perFace);
    const uint32_t cp = kFirst + static_cast<uint32_t>(i % perFace);
    glyphs_.emplace(Key(face, cp), Place(rendered[i], cp));
  }
  ++revision_;
  return true;
}

std::vector<uint8_t> FontAtlas::Save() const {
  std::vector<uint8_t> out;
  if (!loaded_) return out;
  // Rows below the current shelf are blank and not saved; Restore fills them with zeros. A shelf
  // at 300 that is 40 high saves 340 rows, even in an atlas 512 high.
  const int rows = std::min(height_, shelfY_ + shelfHeight_);
  out.reserve(kHeaderBytes + glyphs_.size() * kGlyphBytes + static_cast<size_t>(rows) * static_cast<size_t>(width_) + 8);
  Writer w(out);
  w.Bytes(kMagic, sizeof kMagic);
  w.Put(kFormat);
  w.Put(fingerprint_);
  for (int v : {width_, height_, shelfX_, shelfY_, shelfHeight_, rows}) w.Put(static_cast<int32_t>(v));
  w.Put(static_cast<uint32_t>(glyphs_.size()));
  // Sorted, so the same load saves the same bytes.
  std::vector<uint64_t> keys;
  keys.reserve(glyphs_.size());
  for (const auto& [key, g] : glyphs_) keys.push_back(key);
  std::sort(keys.begin(), keys.end());
  for (uint64_t key : keys) {
    const Glyph& g = glyphs_.at(key);
    // Written field by field, since a whole struct could carry padding bytes that differ between
    // runs.
    w.Put(key);
    w.Put(static_cast<int32_t>(g.index));
    w.Put(g.advance);
    for (float f : {g.min.x, g.min.y, g.max.x, g.max.y, g.uvMin.x, g.uvMin.y, g.uvMax.x, g.uvMax.y}) w.Put(f);
    w.Put(static_cast<uint8_t>(g.visible ? 1 : 0));
  }
  w.Bytes(pixels_.data(), static_cast<size_t>(rows) * static_cast<size_t>(width_));
  Fingerprint sum;
  // Sums everything written so far; the sum itself follows as the last 8 bytes and is not part of
  // what it covers.
  sum.Add(out.data(), out.size());
  w.Put(sum.value());
  return out;
}

bool FontAtlas::Restore(std::span<const uint8_t> baked) {
  if (baked.size() < kHeaderBytes + 8) return false;
  Fingerprint sum;
  sum.Add(baked.data(), baked.size() - 8);
  uint64_t stored = 0;
  std::memcpy(&stored, baked.data() + baked.size() - 8, 8);
  if (stored != sum.value()) return false;

  Reader r(baked.first(baked.size() - 8));
  const uint8_t* magic = r.Bytes(sizeof kMagic);
  if (!magic || std::memcmp(magic, kMagic, sizeof kMagic) != 0) return false;
  if (r.Get<uint32_t>() != kFormat || r.Get<uint64_t>() != fingerprint_) return false;
  const int width = r.Get<int32_t>(), height = r.Get<int32_t>();
  const int shelfX = r.Get<int32_t>(), shelfY = r.Get<int32_t>(), shelfHeight = r.Get<int32_t>();
  const int rows = r.Get<int32_t>();
  const uint32_t count = r.Get<uint32_t>();
  // These bounds come before the size arithmetic and the allocations that use the values. The
  // width must match because glyph positions and the row length depend on it.
  if (!r.ok() || width != width_ || height < 1 || height > kMaxAtlasHeight || shelfX < 0 || shelfX > width ||
      shelfY < 0 || shelfHeight < 0 || rows < 0 || rows > height || shelfY + shelfHeight > height ||
      count > kMaxSavedGlyphs)
    return false;
  const size_t pixelBytes = static_cast<size_t>(rows) * static_cast<size_t>(width);
  // The records and pixels must fill the rest exactly, with nothing missing and nothing left over.
  if (r.at() + static_cast<size_t>(count) * kGlyphBytes + pixelBytes != baked.size() - 8) return false;

  // Collected aside and moved in only after the last check, so returning false leaves the atlas as
  // it was.
  std::unordered_map<uint64_t, Glyph> glyphs;
  glyphs.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    const auto key = r.Get<uint64_t>();
    Glyph g;
    g.index = r.Get<int32_t>();
    g.advance = r.Get<float>();
    float v[8];
    for (float& f : v) f = r.Get<float>();
    g.min = {v[0], v[1]};
    g.max = {v[2], v[3]};
    g.uvMin = {v[4], v[5]};
    g.uvMax = {v[6], v[7]};
    g.visible = r.Get<uint8_t>() != 0;
    // The face part of the key must name a face that exists.
    if ((key >> 32) >= faces_.size()) return false;
    glyphs.emplace(key, g);
  }
  const uint8_t* pixels = r.Bytes(pixelBytes);
  if (!r.ok() || !pixels) return false;

  glyphs_ = std::move(glyphs);
  height_ = height;
  pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);
  std::copy_n(pixels, pixelBytes, pixels_.begin());
  // With the shelf position back, later glyphs go after the saved ones instead of over them.
  shelfX_ = shelfX;
  shelfY_ = shelfY;
  shelfHeight_ = shelfHeight;
  return true;
}

// Packs boxes left to right on shelves; a full shelf is closed and the next starts below its
// tallest box. At x 1000 in a 1024 wide atlas, a box 40 wide would end at 1040, so it moves to x 0
// of a new shelf.
bool FontAtlas::Reserve(int w, int h, int& x, int& y) {
  if (w > width_) return false;
  if (shelfX_ + w > width_) {
    shelfX_ = 0;
    shelfY_ += shelfHeight_;
    shelfHeight_ = 0;
  }
  while (shelfY_ + h > height_) {
    if (height_ * 2 > kMaxAtlasHeight) return false;
    // Growing downwards keeps the rows already written at the same offsets. Glyph texture
    // coordinates are in pixels, not fractions, so they stay right as well.
    height_ *= 2;
    pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);
  }
  x = shelfX_;
  y = shelfY_;
  shelfX_ += w;
  shelfHeight_ = std::max(shelfHeight_, h);
  return true;
}

// Does the slow part of a glyph without touching the atlas, which is what lets Load run it on
// several threads. Place puts the result into the texture.
FontAtlas::Rendered FontAtlas::Render(const Face& face, uint32_t codepoint) {
  Rendered r;
  Glyph& g = r.glyph;
  g.index = stbtt_FindGlyphIndex(&face.info, static_cast<int>(codepoint));
  // Index 0 means the font has no such character, so it is drawn as the replacement character. The
  // replacement itself keeps index 0 when missing, which ends the search.
  if (g.index == 0 && codepoint != kReplacement)
    g.index = stbtt_FindGlyphIndex(&face.info, static_cast<int>(kReplacement));
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&face.info, g.index, &advance, &bearing);
  g.advance = static_cast<float>(advance) * face.scale;

  // A value of 128 marks the outline and changes by 128 / kSpread for each pixel away from it,
  // reaching 0 at kSpread pixels outside. The padding of kSpread pixels leaves room for that
  // slope.
  unsigned char* sdf = stbtt_GetGlyphSDF(&face.info, face.scale, g.index, kSpread, 128,
                                         128.0f / static_cast<float>(kSpread), &r.w, &r.h, &r.xoff, &r.yoff);
  if (!sdf) return r;  // a space: advance only
  // Copied so that the buffer stb allocated can be freed at once.
  r.sdf.assign(sdf, sdf + static_cast<size_t>(r.w) * static_cast<size_t>(r.h));
  stbtt_FreeSDF(sdf, nullptr);
  return r;
}

FontAtlas::Glyph FontAtlas::Place(const Rendered& r, uint32_t codepoint) {
  Glyph g = r.glyph;
  if (r.sdf.empty()) return g;
  const int w = r.w, h = r.h;
  int x = 0, y = 0;
  // The extra column and row stay blank, so filtering at a glyph's right or lower edge does not
  // pick up its neighbour.
  if (Reserve(w + 1, h + 1, x, y)) {
    for (int row = 0; row < h; ++row)
      std::memcpy(&pixels_[static_cast<size_t>(y + row) * static_cast<size_t>(width_) + static_cast<size_t>(x)],
                  r.sdf.data() + static_cast<size_t>(row) * static_cast<size_t>(w), static_cast<size_t>(w));
    g.visible = true;
    // stb measures y down from the baseline; layout runs y up.
    g.min = {static_cast<float>(r.xoff), -static_cast<float>(r.yoff + h)};
    // With yoff -20 and a height of 24, the glyph runs from 4 below the baseline to 20 above it.
    g.max = {static_cast<float>(r.xoff + w), -static_cast<float>(r.yoff)};
    // The bottom of the quad takes the last pixel row, because rows run down in the atlas while y
    // runs up in layout.
    g.uvMin = {static_cast<float>(x), static_cast<float>(y + h)};
    g.uvMax = {static_cast<float>(x + w), static_cast<float>(y)};
    ++revision_;
  } else {
    // The glyph is still kept by the caller with its advance, so the text holds its spacing and
    // the warning is not repeated for it.
    Log::Warn("font atlas full; code point ", codepoint, " is not drawn");
  }
  return g;
}

// Renders and places a glyph on first use, which can change the pixels and the atlas height. The
// reference outlives later insertions, since an unordered_map does not move its elements; the
// measuring and layout loops rely on this for the previous glyph.
const FontAtlas::Glyph& FontAtlas::GetGlyph(FontFace face, uint32_t codepoint) {
  const uint64_t key = Key(face, codepoint);
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;
  return glyphs_.emplace(key, Place(Render(FaceOf(face), codepoint), codepoint)).first->second;
}

// Both glyphs must come from this face, as their indices mean nothing in another. The result is in
// baked pixels.
float FontAtlas::Kern(FontFace face, const Glyph& a, const Glyph& b) const {
  const Face& f = FaceOf(face);
  return static_cast<float>(stbtt_GetGlyphKernAdvance(&f.info, a.index, b.index)) * f.scale;
}

float FontAtlas::LineHeight(FontFace face, float size) const {
  if (!loaded_) return 0.0f;
  const Face& f = FaceOf(face);
  // The descent is negative below the baseline, so subtracting it adds to the height.
  return (f.ascent - f.descent + f.lineGap) * size / kBakeSize;
}

float FontAtlas::Ascent(FontFace face, float size) const {
  return loaded_ ? FaceOf(face).ascent * size / kBakeSize : 0.0f;
}

// Measures the first line only, stopping at a line break. Spaces at its end count here, whereas
// Layout leaves them out of a line's width.
float FontAtlas::MeasureWidth(std::string_view text, FontFace face, float size) {
  if (!loaded_) return 0.0f;
  Decode(text, codepoints_);
  float pen = 0.0f;
  const Glyph* prev = nullptr;
  for (uint32_t cp : codepoints_) {
    if (cp == '\n') break;
    const Glyph& g = GetGlyph(face, cp);
    if (prev) pen += Kern(face, *prev, g);
    pen += g.advance;
    prev = &g;
  }
  return pen * size / kBakeSize;
}

// Works in two passes: the first sets pen positions and breaks lines in baked pixels, the second
// aligns each line and writes its quads in the rect's units.
void FontAtlas::Layout(std::string_view text, FontFace face, float size, const PixelRect& rect, TextAlign align,
                       int visibleCharacters, TextLayout& out) {
  out.glyphs.clear();
  out.size = glm::vec2(0.0f);
  out.lines = 0;
  if (!loaded_ || size <= 0.0f) return;
  Decode(text, codepoints_);
  // At half the bake size k is 0.5, so a rect 200 wide wraps at 400 baked pixels.
  const float k = size / kBakeSize;
  // In baked pixels; a rect with no width sets no limit.
  const float wrapWidth = rect.size().x > 0.0f ? rect.size().x / k : std::numeric_limits<float>::infinity();

  // Pen x of every code point, in baked pixels from its line's start.
  std::vector<Line>& lines = lines_;
  std::vector<float>& penX = penX_;
  lines.clear();
  penX.assign(codepoints_.size() + 1, 0.0f);
  {
    size_t begin = 0;
    size_t lastSpace = SIZE_MAX;
    float pen = 0.0f;
    const Glyph* prev = nullptr;
    // Drops spaces at the end, then adds the last character's advance to its pen. The pens of the
    // range must already be set and count from the line's start.
    auto lineWidth = [&](size_t b, size_t e) {
      while (e > b && IsSpace(codepoints_[e - 1])) --e;
      if (e == b) return 0.0f;
      return penX[e - 1] + GetGlyph(face, codepoints_[e - 1]).advance;
    };
    for (size_t i = 0; i < codepoints_.size(); ++i) {
      const uint32_t cp = codepoints_[i];
      if (cp == '\n') {
        lines.push_back({begin, i, lineWidth(begin, i)});
        begin = i + 1;
        lastSpace = SIZE_MAX;
        pen = 0.0f;
        prev = nullptr;
        continue;
      }
      const Glyph& g = GetGlyph(face, cp);
      if (prev) pen += Kern(face, *prev, g);
      penX[i] = pen;
      // A space never overflows, so spaces may hang past the edge. The 0.01 absorbs rounding, and
      // a word with no usable space before it on its line runs on past the limit.
      const bool overflows = !IsSpace(cp) && pen + g.advance > wrapWidth + 0.01f;
      if (overflows && lastSpace != SIZE_MAX && lastSpace > begin) {
        // Break after the last space: the word moves down, its pens shift back to the new start.
        lines.push_back({begin, lastSpace, lineWidth(begin, lastSpace)});
        begin = lastSpace + 1;
        // Read before the loop, whose first step sets this pen to 0. In "ab cd" with advances of
        // 10 and a limit of 45, 'd' would end at 50; the shift of 30 moves 'c' to 0 and 'd' to 10.
        const float shift = penX[begin];
        for (size_t j = begin; j <= i; ++j) penX[j] -= shift;
        pen = penX[i];
        lastSpace = SIZE_MAX;
      }
      if (IsSpace(cp)) lastSpace = i;
      pen += g.advance;
      prev = &g;
    }
    // Added even when empty, so there is at least one line and the subtraction from the line count
    // below cannot wrap round.
    lines.push_back({begin, codepoints_.size(), lineWidth(begin, codepoints_.size())});
  }

  const Face& f = FaceOf(face);
  const float lineHeight = (f.ascent - f.descent + f.lineGap) * k;
  // The line gap counts between lines but not after the last: three lines take two line heights
  // plus one ascent and descent.
  const float blockHeight = static_cast<float>(lines.size() - 1) * lineHeight + (f.ascent - f.descent) * k;
  float top = rect.max.y;
  switch (align) {
    case TextAlign::MiddleLeft: case TextAlign::MiddleCenter: case TextAlign::MiddleRight:
      top = rect.center().y + blockHeight * 0.5f;
      break;
    case TextAlign::LowerLeft: case TextAlign::LowerCenter: case TextAlign::LowerRight:
      top = rect.min.y + blockHeight;
      break;
    default: break;
  }
  // Relies on the alignment values running left, centre, right within each row.
  const int column = static_cast<int>(align) % 3;  // 0 left, 1 centre, 2 right

  float widest = 0.0f;
  // The limit counts code points of the whole text, spaces and line breaks included. Lines are
  // broken and aligned from the full text, so showing more characters does not move the earlier
  // ones.
  const auto visible = visibleCharacters < 0 ? SIZE_MAX : static_cast<size_t>(visibleCharacters);
  for (size_t l = 0; l < lines.size(); ++l) {
    const Line& line = lines[l];
    const float w = line.width * k;
    widest = std::max(widest, w);
    float x = rect.min.x;
    if (column == 1) x = rect.center().x - w * 0.5f;
    if (column == 2) x = rect.max.x - w;
    // Whole pixels for the pen's start and baseline keep unscaled text sharp.
    x = std::round(x);
    const float baseline = std::round(top - f.ascent * k - static_cast<float>(l) * lineHeight);
    for (size_t i = line.begin; i < line.end && i < visible; ++i) {
      const Glyph& g = GetGlyph(face, codepoints_[i]);
      if (!g.visible) continue;
      GlyphQuad q;
      q.min = glm::vec2(x + (penX[i] + g.min.x) * k, baseline + g.min.y * k);
      q.max = glm::vec2(x + (penX[i] + g.max.x) * k, baseline + g.max.y * k);
      q.uvMin = g.uvMin;
      q.uvMax = g.uvMax;
      // Counts code points, not bytes: a two-byte character moves it on by one.
      q.character = static_cast<int>(i);
      out.glyphs.push_back(q);
    }
  }
  // The size is that of the full text, even when the limit hides part of it.
  out.size = {widest, blockHeight};
  out.lines = static_cast<int>(lines.size());
}

}  // namespace zr
