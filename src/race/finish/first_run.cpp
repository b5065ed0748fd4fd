/*
 * Marks the race as winnable and dresses the car's material when the component awakes, but only
 * for the FirstRun race type; in other races it changes nothing.
 */
#include "race/finish/first_run.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/material.h"
#include "profile/mission_manager.h"

namespace zr {

void FirstRun::Awake() {
  if (MissionManager::RaceType != RaceTypes::FirstRun) return;
  // The tutorial race is always winnable.
  MissionManager::isWin = true;
  // isWin is already set by now, so a missing material costs only the paint and vinyl.
  if (!CarMaterial) {
    Log::Warn("FirstRun on '", gameObject().name(), "': no car material to dress");
    return;
  }
  CarMaterial->SetColor("_Color", CarColor);
  CarMaterial->SetColor("_DecalColor", VinylColor);
  CarMaterial->SetTexture("_DecalMask", Vinyl);
  CarMaterial->SetTexture("_DecalTex", Vinyl);
  CarMaterial->SetFloat("_decalPower", 1.0f);
}

}  // namespace zr
