// The label font: DejaVu Sans in four faces, baked on demand into one signed-distance-field atlas
// (crisp at every size and scale), and text layout: lines, word wrap at the label's width,
// alignment in its rect, the typewriter's visible prefix.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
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
  bool Load(const FontPaths& paths, std::string* error);
  bool loaded() const { return loaded_; }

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

  const Glyph& GetGlyph(FontFace face, uint32_t codepoint);
  Glyph Bake(Face& face, uint32_t codepoint);
  bool Reserve(int w, int h, int& x, int& y);
  float Kern(FontFace face, const Glyph& a, const Glyph& b) const;
  Face& FaceOf(FontFace face) const;

  std::array<std::unique_ptr<Face>, 4> faces_;
  std::unordered_map<uint64_t, Glyph> glyphs_;
  bool loaded_ = false;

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
