/*
 * Checks an animation curve as a function of time: its value at, between and outside its keys, the
 * tangents it picks when a key gives none, and how keys stay ordered as they are added. Fixed
 * points are compared with values worked out by hand, while smoothness is judged by sampling slope
 * and bounds.
 */
#include "platform/anim/animation_curve.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace zr::test {
namespace {

// As an outgoing tangent, infinity makes a step: the value holds until the next key's time, so
// 0.99 still gives 0 and 1.0 gives 10.
constexpr float kInf = std::numeric_limits<float>::infinity();

struct EvalCase {
  std::string what;
  AnimationCurve curve;
  float time;
  float expected;
};

TEST(AnimationCurveTest, EvaluatesKeysBetweenAndOutside) {
  const AnimationCurve line = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 10.0f);
  const AnimationCurve smooth{{0.0f, 0.0f}, {1.0f, 10.0f}};
  const std::vector<EvalCase> cases = {
      {"linear before the first key", line, -1.0f, 0.0f},
      {"linear at a quarter", line, 0.5f, 2.5f},
      {"linear at the end", line, 2.0f, 10.0f},
      {"linear after the last key", line, 3.0f, 10.0f},
      {"constant", AnimationCurve::Constant(0.0f, 1.0f, 7.0f), 0.5f, 7.0f},
      // Flat end tangents: symmetric about the middle, and slower than a line at the start
      // (h01(0.25) = -2/64 + 3/16 = 0.15625).
      {"smooth middle", smooth, 0.5f, 5.0f},
      {"smooth eases in", smooth, 0.25f, 1.5625f},
      {"explicit tangents win over smooth", AnimationCurve{{0.0f, 0.0f, {}, 10.0f}, {1.0f, 10.0f, 10.0f, {}}}, 0.25f, 2.5f},
      {"step holds before the key", AnimationCurve{{0.0f, 0.0f, {}, kInf}, {1.0f, 10.0f}}, 0.99f, 0.0f},
      {"step reaches the key", AnimationCurve{{0.0f, 0.0f, {}, kInf}, {1.0f, 10.0f}}, 1.0f, 10.0f},
      {"single key everywhere", AnimationCurve{{1.0f, 4.0f}}, 0.0f, 4.0f},
      {"empty curve", AnimationCurve{}, 1.0f, 0.0f},
  };
  for (const EvalCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f);
  }
}

TEST(AnimationCurveTest, SmoothInteriorKeysFollowTheirNeighboursWithoutOvershoot) {
  // Slope at the middle key is the neighbours' secant: (10 - 0) / 2 = 5.
  AnimationCurve ramp{{0.0f, 0.0f}, {1.0f, 5.0f}, {2.0f, 10.0f}};
  // A difference taken across the key, from just before to just after it, measures the slope
  // there.
  EXPECT_NEAR((ramp.Evaluate(1.001f) - ramp.Evaluate(0.999f)) / 0.002f, 5.0f, 0.01f);

  // A steep then shallow run stays monotone, and a peak is never exceeded.
  AnimationCurve uneven{{0.0f, 0.0f}, {1.0f, 9.0f}, {2.0f, 10.0f}};
  // For the uneven curve the plain secant at the middle key would be 5, against a slope of 1 in
  // the last run. Halfway along that run it would give 9 + 0.5 + 5 * 0.125 = 10.125, above the
  // last key, so the tangent has to be limited.
  AnimationCurve peak{{0.0f, 0.0f}, {1.0f, 10.0f}, {2.0f, 0.0f}};
  float previous = uneven.Evaluate(0.0f);
  for (int i = 1; i <= 200; ++i) {
    float t = static_cast<float>(i) * 0.01f;
    float v = uneven.Evaluate(t);
    EXPECT_GE(v, previous - 1e-5f) << t;
    EXPECT_LE(v, 10.0f + 1e-5f) << t;
    EXPECT_LE(peak.Evaluate(t), 10.0f + 1e-5f) << t;
    previous = v;
  }
  EXPECT_FLOAT_EQ(peak.Evaluate(1.0f), 10.0f);
}

TEST(AnimationCurveTest, AddKeyKeepsTimeOrderAndReplacesEqualTimes) {
  AnimationCurve curve;
  // AddKey returns the index where the key ended up: 0.0 goes in ahead of 1.0, the second 1.0
  // replaces the first at index 1, and NaN, which has no place in an order, is refused with -1.
  EXPECT_EQ(curve.AddKey(1.0f, 10.0f), 0);
  EXPECT_EQ(curve.AddKey(0.0f, 0.0f), 0);
  EXPECT_EQ(curve.AddKey(1.0f, 20.0f), 1);
  EXPECT_EQ(curve.AddKey(std::numeric_limits<float>::quiet_NaN(), 5.0f), -1);
  ASSERT_EQ(curve.keys().size(), 2u);
  EXPECT_EQ(curve.startTime(), 0.0f);
  EXPECT_EQ(curve.endTime(), 1.0f);
  EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 20.0f);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 10.0f);
}

}  // namespace
}  // namespace zr::test
