#include "platform/render/winding.h"

namespace zr {

bool FrontFacesClockwise(const glm::mat4& viewProj) {
  // Clip x, y and w of a point are A·(p - eye); a triangle's screen winding is the sign of
  // det(A) against the side of it the eye is on, so a face toward the eye shows clockwise
  // exactly when det(A) is positive.
  const glm::mat3 a(glm::vec3(viewProj[0].x, viewProj[0].y, viewProj[0].w),
                    glm::vec3(viewProj[1].x, viewProj[1].y, viewProj[1].w),
                    glm::vec3(viewProj[2].x, viewProj[2].y, viewProj[2].w));
  return glm::determinant(a) > 0.0f;
}

bool FrontFacesClockwise(const glm::mat4& viewProj, const glm::mat4& model) {
  return FrontFacesClockwise(viewProj) != (glm::determinant(glm::mat3(model)) < 0.0f);
}

}  // namespace zr
