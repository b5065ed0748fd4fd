/*
 * Start scales speed by a random value for the first turn; Update scales it by frame time.
 */
#include "presentation/rotate.h"

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace zr {

void Rotate::Start() { transform().Rotate(speed * engine().random().value()); }

void Rotate::Update() { transform().Rotate(speed * time().deltaTime); }

}  // namespace zr
