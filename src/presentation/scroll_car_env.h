// Makes a moving race car look as if it passed scenery: environment strips slide across the body
// paint and a blurred reflection cubemap replaces the sharp one. The car drives isMove and speed.
#pragma once
#include <memory>
#include <string>

#include "platform/core/component.h"

namespace zr {

class Material;

class ScrollCarEnv : public Component {
 public:
  static constexpr const char* kCube = "_Cube";
  static constexpr const char* kEnvSide = "_EnvSide";
  static constexpr const char* kEnvTop = "_EnvTop";
  static constexpr const char* kEnvTimer = "_EnvTimer";

  bool flipDirection = false;  // scroll the other way
  float speed = 0.0f;          // set by the car

 private:
  float timer = 0.0f;  // scroll position

 public:
  bool isMove = false;                // set by the car
  std::shared_ptr<Material> CarBody;  // the car body material; others take it from here
  std::string SideTex;                // texture asset names
  std::string TopTex;
  std::string Miami_Cube;  // sharp reflection cubemap
  std::string Miami_Blur;  // blurred reflection cubemap
  bool once = false;       // the moving look is in place

  // Takes the environment strips off the paint (the blurred cubemap stays).
  void NoTex();

  float timerValue() const { return timer; }

 protected:
  void Start() override;
  void FixedUpdate() override;
};

}  // namespace zr
