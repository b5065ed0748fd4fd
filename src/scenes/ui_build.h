// Small helpers for scene builders to lay out widgets in reference units (1280×720 canvas).
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/scene.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_sprite.h"

namespace zr {
struct PaletteData;
struct Rgba;
}  // namespace zr

namespace zr::build {

// The look: night in a neon city.
namespace colors {
inline constexpr glm::vec4 kNavy{0.04f, 0.05f, 0.16f, 0.92f};
inline constexpr glm::vec4 kViolet{0.22f, 0.08f, 0.38f, 0.94f};
inline constexpr glm::vec4 kPink{1.0f, 0.18f, 0.62f, 1.0f};
inline constexpr glm::vec4 kCyan{0.1f, 0.9f, 1.0f, 1.0f};
inline constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 kDim{1.0f, 1.0f, 1.0f, 0.55f};
inline constexpr glm::vec4 kGold{1.0f, 0.8f, 0.2f, 1.0f};
inline constexpr glm::vec4 kShade{0.0f, 0.0f, 0.0f, 0.6f};
// The rev meter's zones.
inline constexpr glm::vec4 kEarly{1.0f, 0.72f, 0.0f, 1.0f};
inline constexpr glm::vec4 kPerfect{0.1f, 1.0f, 0.35f, 1.0f};
inline constexpr glm::vec4 kLate{1.0f, 0.12f, 0.16f, 1.0f};
}  // namespace colors

struct Place {
  glm::vec2 anchor{0.5f};  // point of the parent, 0..1
  glm::vec2 position{0.0f};
  glm::vec2 size{100.0f};
};

GameObject& Canvas(Scene& scene, std::string name, int sortingOrder);
// A rect placed in `parent`.
GameObject& Widget(Scene& scene, GameObject& parent, std::string name, const Place& place);
// A rect filling `parent`, `inset` in from each edge.
GameObject& Fill(Scene& scene, GameObject& parent, std::string name, float inset = 0.0f);

UISprite& Sprite(GameObject& object, std::string_view spriteName, glm::vec4 color = colors::kWhite);
UILabel& Label(GameObject& object, std::string_view text, float fontSize, glm::vec4 color = colors::kWhite,
               TextAlign align = TextAlign::MiddleCenter, bool bold = true, bool italic = false);
// A button with a background sprite and a caption; `control` binds keys to it.
UIButton& Button(Scene& scene, GameObject& parent, std::string name, const Place& place, std::string_view caption,
                 glm::vec4 color = colors::kPink, std::string_view control = {});
GameObject& Text(Scene& scene, GameObject& parent, std::string name, const Place& place, std::string_view text,
                 float fontSize, glm::vec4 color = colors::kWhite, TextAlign align = TextAlign::MiddleCenter);
// A panel blocking touches to what lies beneath.
GameObject& Panel(Scene& scene, GameObject& parent, std::string name, const Place& place, glm::vec4 color = colors::kNavy);

// A colour of the data files as the renderer takes it.
glm::vec4 ToColor(const Rgba& c);
// The one paint and vinyl palette, in its order.
std::vector<glm::vec4> PaletteColours(const PaletteData& palette);

}  // namespace zr::build
