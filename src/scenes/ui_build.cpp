/*
 * Assembles UI objects from small steps: Canvas makes a root, Widget and Fill add rects under a
 * parent, and Sprite and Label put something visible on them. Button, Text and Panel are
 * combinations of these, so a change to a basic step reaches them as well. Some helpers return the
 * object and others the component they added, which lets callers go on adjusting the result.
 */
#include "scenes/ui_build.h"

#include "cars/car_catalog.h"
#include "content/palette.h"
#include "platform/ui/ui_canvas.h"

namespace zr::build {

glm::vec4 ToColor(const Rgba& c) { return {c.r, c.g, c.b, c.a}; }

std::vector<glm::vec4> PaletteColours(const PaletteData& palette) {
  std::vector<glm::vec4> out;
  out.reserve(palette.colours.size());
  for (const Rgba& c : palette.colours) out.push_back(ToColor(c));
  return out;
}

GameObject& Canvas(Scene& scene, std::string name, int sortingOrder) {
  GameObject& o = scene.CreateObject(std::move(name));
  o.AddComponent<UICanvas>().sortingOrder = sortingOrder;
  // The root needs a full-size rect of its own, since children are anchored to points of their
  // parent.
  o.AddComponent<UIRect>().Stretch();
  return o;
}

GameObject& Widget(Scene& scene, GameObject& parent, std::string name, const Place& place) {
  GameObject& o = scene.CreateObject(std::move(name), &parent);
  o.AddComponent<UIRect>().Place(place.anchor, place.position, place.size);
  return o;
}

GameObject& Fill(Scene& scene, GameObject& parent, std::string name, float inset) {
  GameObject& o = scene.CreateObject(std::move(name), &parent);
  o.AddComponent<UIRect>().Stretch(inset);
  return o;
}

UISprite& Sprite(GameObject& object, std::string_view spriteName, glm::vec4 color) {
  UISprite& s = object.AddComponent<UISprite>();
  s.spriteName = std::string(spriteName);
  s.color = color;
  return s;
}

UILabel& Label(GameObject& object, std::string_view text, float fontSize, glm::vec4 color, TextAlign align, bool bold,
               bool italic) {
  UILabel& l = object.AddComponent<UILabel>(text);
  l.fontSize = fontSize;
  l.color = color;
  l.alignment = align;
  l.bold = bold;
  l.italic = italic;
  return l;
}

UIButton& Button(Scene& scene, GameObject& parent, std::string name, const Place& place, std::string_view caption,
                 glm::vec4 color, std::string_view control) {
  GameObject& o = Widget(scene, parent, std::move(name), place);
  // Set explicitly because Sprite leaves the flag alone, and a button has to receive touches.
  // Panel does the same to block them.
  Sprite(o, "button", color).raycastTarget = true;
  UIButton& b = o.AddComponent<UIButton>();
  b.control = std::string(control);
  if (!caption.empty()) {
    GameObject& text = Fill(scene, o, "Caption");
    // The caption takes 45% of the button's height, up to 34: a height of 70 gives 31.5, while 80
    // would give 36 and is held at 34. An empty caption adds no child at all.
    Label(text, caption, std::min(place.size.y * 0.45f, 34.0f), colors::kWhite, TextAlign::MiddleCenter, true, true);
  }
  return b;
}

GameObject& Text(Scene& scene, GameObject& parent, std::string name, const Place& place, std::string_view text,
                 float fontSize, glm::vec4 color, TextAlign align) {
  GameObject& o = Widget(scene, parent, std::move(name), place);
  Label(o, text, fontSize, color, align);
  return o;
}

GameObject& Panel(Scene& scene, GameObject& parent, std::string name, const Place& place, glm::vec4 color) {
  GameObject& o = Widget(scene, parent, std::move(name), place);
  Sprite(o, "panel", color).raycastTarget = true;
  return o;
}

}  // namespace zr::build
