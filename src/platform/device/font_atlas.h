// The label font: DejaVu Sans in four faces, baked on demand into one signed-distance-field atlas
// (crisp at every size and scale), and text layout: lines, word wrap at the label's width,
// alignment in its rect, the typewriter's visible prefix. The printable ASCII every load starts
// with can come baked ahead (at build time): see Save.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/ui_label.h"
#include "platform/ui/ui_rect.h"

namespace zr {

enum class FontFace { Regular, Bold, Italic, BoldItalic };

FontFace FaceFor(bool bold, bool italic);

struct FontPaths {
  std::array<std::string, 4> files;  // by FontFace; an italic face that fails falls back to upright

  // An installed copy's own DejaVu faces, else the system's.
  static FontPaths Default();
};

// One glyph's quad in layout pixels (y up) and its place in the atlas in atlas pixels from the
// first row's start (the atlas only grows downwards, so these stay valid as glyphs are added).
struct GlyphQuad {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  glm::vec2 uvMin{0.0f};
  glm::vec2 uvMax{0.0f};
  int character = 0;  // index of the code point in the text
};

struct TextLayout {
  std::vector<GlyphQuad> glyphs;
  glm::vec2 size{0.0f};  // the text block: widest line, lines × line height
  int lines = 0;
};

class FontAtlas {
 public:
  static constexpr float kBakeSize = 48.0f;  // em size glyphs are baked at, pixels
  static constexpr int kSpread = 6;          // pixels of distance the field holds around an outline

  FontAtlas();
  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  // Reads the faces and bakes printable ASCII; false with a message naming the file otherwise.
  // `baked` is what Save wrote after a load of the same font files: the atlas and glyphs are then
  // taken from it instead of baked again. Any other blob (other files, other bake settings, cut
  // short or damaged) is ignored, and the load bakes as without it.
  bool Load(const FontPaths& paths, std::string* error, std::span<const uint8_t> baked = {});
  bool loaded() const { return loaded_; }
  // Whether the last Load took the baked blob.
  bool loadedBaked() const { return loadedBaked_; }
  // The loaded state (the glyphs baked so far, the atlas rows they use) with a fingerprint of the
  // font files it came from; empty before a load.
  std::vector<uint8_t> Save() const;

  // Sizes are em sizes in pixels, as UILabel::fontSize scaled to the screen.
  float LineHeight(FontFace face, float size) const;
  float Ascent(FontFace face, float size) const;
  // One line's advance width (no wrapping; a newline ends the measure).
  float MeasureWidth(std::string_view text, FontFace face, float size);
  // Lays out `text` in `rect`: explicit newlines, then words wrapped at the rect's width (a word
  // wider than the rect keeps its line), each line aligned, the block placed by `align`. Only the
  // first `visibleCharacters` code points get quads (-1: all); the rest keep their room, so a
  // typewriter reveal never moves what already shows.
  void Layout(std::string_view text, FontFace face, float size, const PixelRect& rect, TextAlign align,
              int visibleCharacters, TextLayout& out);

  // The atlas: one distance byte per pixel, 128 on the outline; rows from the first.
  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  // Changes whenever glyphs are added.
  uint64_t revision() const { return revision_; }

 private:
  struct Face;
  struct Glyph {
    int index = 0;          // in the font
    float advance = 0.0f;   // baked pixels
    glm::vec2 min{0.0f};    // quad, baked pixels from the pen on the baseline, y up
    glm::vec2 max{0.0f};
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
    bool visible = false;
  };

  // A glyph's metrics and distance field, made without touching the atlas (any thread).
  struct Rendered {
    Glyph glyph;
    std::vector<unsigned char> sdf;
    int w = 0, h = 0, xoff = 0, yoff = 0;
  };

  const Glyph& GetGlyph(FontFace face, uint32_t codepoint);
  static Rendered Render(const Face& face, uint32_t codepoint);
  // Finds the rendered glyph its room in the atlas and copies it in.
  Glyph Place(const Rendered& r, uint32_t codepoint);
  bool Restore(std::span<const uint8_t> baked);
  bool Reserve(int w, int h, int& x, int& y);
  float Kern(FontFace face, const Glyph& a, const Glyph& b) const;
  Face& FaceOf(FontFace face) const;

  std::array<std::unique_ptr<Face>, 4> faces_;
  std::unordered_map<uint64_t, Glyph> glyphs_;
  bool loaded_ = false;
  bool loadedBaked_ = false;
  uint64_t fingerprint_ = 0;  // of the font files and the bake settings

  int width_ = 1024;
  int height_ = 256;
  std::vector<uint8_t> pixels_;
  int shelfX_ = 0;
  int shelfY_ = 0;
  int shelfHeight_ = 0;
  uint64_t revision_ = 0;

  // Layout scratch, kept so laying out again allocates nothing.
  struct Line {
    size_t begin, end;  // code points [begin, end)
    float width;        // baked pixels, without trailing spaces
  };
  std::vector<uint32_t> codepoints_;
  std::vector<Line> lines_;
  std::vector<float> penX_;
};

}  // namespace zr
