// A blank scene with one canvas, helpers to put buttons on it, and a log of what buttons fired.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "support/recorder.h"

namespace zr::test {

struct UiWorld {
  UiWorld() {
    engine.RegisterScene("Ui", [](Scene&) {});
    engine.LoadSceneNow("Ui");
    canvas = &Canvas("Canvas", 0);
  }

  Scene& scene() { return *engine.activeScene(); }
  Input& input() { return engine.Get<Input>(); }
  UiSystem& ui() { return engine.Get<UiSystem>(); }
  ScriptedInput& script() { return engine.Get<ScriptedInput>(); }

  GameObject& Spawn(std::string name, GameObject* parent, const std::function<void(GameObject&)>& build) {
    return scene().Spawn(std::move(name), build, parent);
  }
  GameObject& Canvas(std::string name, int sortingOrder) {
    return Spawn(std::move(name), nullptr,
                 [&](GameObject& o) { o.AddComponent<UICanvas>().sortingOrder = sortingOrder; });
  }
  // Centred `offset` units from the middle of its parent (the canvas by default), logging its
  // events under its name.
  UIButton& Button(std::string name, glm::vec2 offset = {0.0f, 0.0f}, glm::vec2 size = {200.0f, 100.0f},
                   GameObject* parent = nullptr, std::string control = "") {
    UIButton* button = nullptr;
    const std::string label = name;
    Spawn(std::move(name), parent ? parent : canvas, [&](GameObject& o) {
      o.AddComponent<UIRect>().Place({0.5f, 0.5f}, offset, size);
      button = &o.AddComponent<UIButton>(control);
    });
    button->onPress += events.Note(label + ":press");
    button->onRelease += events.Note(label + ":release");
    button->onClick += events.Note(label + ":click");
    return *button;
  }
  // The centre of a button's touch area in pixels.
  static glm::vec2 Centre(const UIButton& b) {
    PixelRect r;
    EXPECT_TRUE(b.TouchRect(r));
    return r.center();
  }
  void Down(int id, glm::vec2 p) { input().PushPointerDown(id, p.x, p.y); }
  void Move(int id, glm::vec2 p) { input().PushPointerMove(id, p.x, p.y); }
  void Up(int id, glm::vec2 p) { input().PushPointerUp(id, p.x, p.y); }
  // Events since the last call.
  std::vector<std::string> Take() {
    std::vector<std::string> names = events.names();
    events.Clear();
    return names;
  }

  // Before the engine: shutting it down releases pressed buttons, whose handlers log here.
  test::Recorder events;
  Engine engine;
  GameObject* canvas = nullptr;
};

using Events = std::vector<std::string>;

}  // namespace zr::test
