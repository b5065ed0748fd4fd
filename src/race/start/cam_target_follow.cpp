/*
 * Moves its object to the tagged player's position plus offset in each LateUpdate, and once
 * already in Start.
 */
#include "race/start/cam_target_follow.h"

#include "platform/core/engine.h"

namespace zr {

void CamTargetFollow::Start() {
  if (GameObject* player = engine().FindWithTag("Player")) target_ = player->handle();
  LateUpdate();
}

void CamTargetFollow::LateUpdate() {
  if (GameObject* t = target_.get()) transform().SetPosition(t->transform().position() + offset);
}

}  // namespace zr
