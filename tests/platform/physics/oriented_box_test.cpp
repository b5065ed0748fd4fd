#include "platform/physics/oriented_box.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace zr {
namespace {

OrientedBox Box(glm::vec3 at, glm::vec3 size, float turnYDegrees = 0.0f, glm::vec3 scale = glm::vec3(1.0f)) {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), at);
  m = glm::rotate(m, glm::radians(turnYDegrees), glm::vec3(0.0f, 1.0f, 0.0f));
  m = glm::scale(m, scale);
  return OrientedBox::FromLocal(m, glm::vec3(0.0f), size);
}

// The quick test may only ever rule out what the full test rules out, and must leave flat boxes
// (whose full test can say "overlap" even far apart) to the full test.
TEST(BallsApart, NeverRulesOutAnOverlapAndLeavesFlatBoxesAlone) {
  struct Case {
    const char* name;
    OrientedBox other;
    bool apart;
  };
  const OrientedBox car = Box({0.0f, 0.0f, 0.0f}, {2.0f, 1.5f, 4.5f}, 30.0f);
  const Case cases[] = {
      {"a box far ahead", Box({0.0f, 0.0f, 40.0f}, {2.0f, 1.5f, 4.5f}), true},
      {"a turned box far beside", Box({25.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, 45.0f), true},
      {"a small box just beyond the balls' reach", Box({0.0f, 0.0f, 5.0f}, {0.2f, 0.2f, 0.2f}), true},
      {"a box touching", Box({0.0f, 0.0f, 4.0f}, {2.0f, 1.5f, 4.5f}), false},
      {"a flat plate far ahead", Box({0.0f, 0.0f, 40.0f}, {10.0f, 3.0f, 0.0f}), false},
      {"a point far ahead", Box({0.0f, 0.0f, 40.0f}, glm::vec3(0.0f)), false},
      {"a box squashed flat by its object", Box({0.0f, 0.0f, 40.0f}, glm::vec3(1.0f), 0.0f, {1.0f, 0.0f, 1.0f}),
       false},
  };
  const float carRadius = BoundingRadius(car);
  ASSERT_GT(carRadius, 0.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool apart = BallsApart(car, carRadius, c.other, BoundingRadius(c.other));
    EXPECT_EQ(apart, c.apart);
    EXPECT_EQ(BallsApart(c.other, BoundingRadius(c.other), car, carRadius), apart) << "either way round";
    if (apart) {
      EXPECT_FALSE(Overlaps(car, c.other));
    }
  }

  // A turned box swept past the car: wherever the balls rule it out, so does the full test.
  int ruledOut = 0;
  for (float z = -12.0f; z <= 12.0f; z += 0.05f) {
    const OrientedBox probe = Box({1.0f, 0.3f, z}, {1.0f, 1.2f, 3.0f}, 60.0f);
    if (!BallsApart(car, carRadius, probe, BoundingRadius(probe))) continue;
    ++ruledOut;
    EXPECT_FALSE(Overlaps(car, probe)) << "at z " << z;
  }
  EXPECT_GT(ruledOut, 0);
}

}  // namespace
}  // namespace zr
