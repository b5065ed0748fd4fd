#include "scenes/race_scene.h"

#include "scenes/race/race_rig.h"
#include "scenes/shared_objects.h"

namespace zr {

void BuildRaceScene(Scene& s, const GameContent& content, RaceVenue venue) {
  racescene::RaceRig rig;
  rig.content = &content;
  rig.venue = venue;
  rig.scene = &s;

  BuildSharedObjects(s);
  // First, so that a replay's driver acts in each phase before the race's own components.
  racescene::BuildReplay(rig);
  racescene::BuildActivators(rig);
  racescene::BuildWorld(rig);
  racescene::BuildCameras(rig);
  racescene::BuildHud(rig);
  racescene::BuildCars(rig);
  racescene::BuildCountdown(rig);
  racescene::BuildRaceAudio(rig);
  racescene::BuildStarter(rig);
  racescene::BuildPause(rig);
  racescene::BuildSummary(rig);
  racescene::BuildFinishLines(rig);
  racescene::BuildFirstRun(rig);
  racescene::BuildGhost(rig);
}

}  // namespace zr
