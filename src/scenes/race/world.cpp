// The strip and what stands on it, the cameras, and the scene's sounds.
#include <string>

#include "assets/sounds.h"
#include "assets/world.h"
#include "content/game_content.h"
#include "platform/anim/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "presentation/anim_speed.h"
#include "race/cars/car_audio.h"
#include "race/meter/meter_script.h"
#include "race/start/cam_target_follow.h"
#include "race/start/camera_follow.h"
#include "scenes/race/race_parts.h"
#include "scenes/race/race_rig.h"

namespace zr::racescene {

// Needs the rig's scene, content and venue filled in beforehand, as BuildRaceScene does. The venue
// picks light, meshes and textures, while the positions along z come from the strip's tuning, so
// both venues share one layout.
void BuildWorld(RaceRig& rig) {
  Scene& s = *rig.scene;
  const StripData& strip = rig.content->tuning.strip;
  bool night = rig.venue == RaceVenue::NightStrip;

  auto& sun = s.CreateObject("Sun");
  sun.transform().SetLocalEulerAngles({night ? 35.0f : 55.0f, 30.0f, 0.0f});
  auto& light = sun.AddComponent<Light>();
  light.type = LightType::Directional;
  light.color = night ? glm::vec4(0.55f, 0.5f, 0.9f, 1.0f) : glm::vec4(1.0f, 0.96f, 0.88f, 1.0f);
  light.intensity = night ? 0.7f : 1.1f;

  auto& road = s.CreateObject(night ? "Strip" : "Runway");
  // The sum halved is the midpoint between startZ and the end of the runout; the road then sits 40
  // further back, leaving some of it behind the start. With startZ 0, finishZ 400 and runout 200
  // the midpoint is 300 and the road goes to z 260.
  road.transform().localPosition = {0.0f, 0.0f, (strip.startZ + strip.finishZ + strip.runout) * 0.5f - 40.0f};
  const std::string roadMesh = night ? "strip_night" : "runway_day";
  AddMesh(road, roadMesh, Lit(glm::vec4(1.0f), roadMesh));
  auto& scenery = s.CreateObject("Scenery");
  // The night city's lights are painted into its texture.
  const std::string sceneryMesh = night ? "city_night" : "airfield_day";
  const auto sceneryMaterial = night ? Unlit(sceneryMesh) : Lit(glm::vec4(1.0f), sceneryMesh);
  // Each piece is its own object under Scenery, so the draw distance applies piece by piece. The
  // night details go through here too and share the city's material, so their texture must be the
  // city's.
  auto addPieces = [&](const std::string& mesh, float drawDistance) {
    for (const std::string& piece : assetgen::SceneryPieces(strip, mesh))
      AddMesh(s.CreateObject("SceneryPiece", &scenery), piece, sceneryMaterial).drawDistance = drawDistance;
  };
  addPieces(sceneryMesh, 0.0f);
  // Lamps, palms and signs farther than this are a pixel or two wide; they are left out there.
  if (night) addPieces("city_night_detail", 260.0f);
  auto& startLights = s.CreateObject("StartLights");
  startLights.transform().localPosition = {0.0f, 0.0f, 6.0f};
  AddMesh(startLights, "start_lights", Unlit("start_lights"));

  rig.finish = &s.CreateObject("FinishLine");
  rig.finish->transform().localPosition = {0.0f, 1.0f, strip.finishZ};
  AddMesh(*rig.finish, "finish_gantry", Unlit("finish_gantry"));
  auto& finishBox = rig.finish->AddComponent<BoxCollider>();
  // A trigger, so cars pass through it instead of hitting it. At 14 wide it spans both lanes,
  // which lie at x −1.8 and +1.8.
  finishBox.isTrigger = true;
  finishBox.size = {14.0f, 4.0f, 1.0f};

  auto& sky = s.CreateObject("Sky");
  // The lambda runs on the spot: the cubemap has to be set on the material before it is handed to
  // AddMesh as an argument.
  AddMesh(sky, "sky", [&] {
    auto m = std::make_shared<Material>("sky");
    m->SetCubemap("_Cube", night ? "sky_night" : "sky_day");
    return m;
  }());
}

void BuildCameras(RaceRig& rig) {
  Scene& s = *rig.scene;
  bool night = rig.venue == RaceVenue::NightStrip;
  const glm::vec4 clear = night ? glm::vec4(0.03f, 0.02f, 0.08f, 1) : glm::vec4(0.55f, 0.72f, 0.92f, 1);

  rig.camTarget = &s.CreateObject("CamTarget");
  rig.camTarget->AddComponent<CamTargetFollow>();
  AddAnimation(*rig.camTarget, {clips::CamJolt()});
  // The pivot must be a direct child of CamTarget under this exact name, because CamJolt plays on
  // CamTarget and finds it by the path "Pivot". The jolt moves the pivot's z position and the sway
  // turns its z angle, so the two can overlap without overwriting each other.
  rig.pivot = &s.CreateObject("Pivot", rig.camTarget);
  AddAnimation(*rig.pivot, {clips::PivotSway()});
  auto& sway = rig.pivot->AddComponent<AnimSpeed>();
  sway.Anim = "PivotSway";
  // The sway starts switched off and waits for the chase; Anim has to match the name inside the
  // clip.
  sway.SetEnabled(false);

  rig.mainCamera = &s.CreateObject("Main Camera");
  rig.mainCamera->SetTag("MainCamera");
  // The same position as the first key of CutSceneCam1, so the camera does not jump when that shot
  // begins. Change the two together.
  rig.mainCamera->transform().localPosition = {-7.5f, 0.9f, 9.0f};
  auto& cam = rig.mainCamera->AddComponent<Camera>();
  cam.clearColor = clear;
  cam.clearFlags = CameraClearFlags::Skybox;
  cam.depth = 0;
  // The camera starts as a root object, which suits the cutscene and idle clips in world space.
  // The last three clips hold positions in the pivot's space, so the camera must be under
  // rig.pivot before they play.
  auto& anim = AddAnimation(*rig.mainCamera,
                            {clips::CutSceneCam1(), clips::CutSceneCam2(), clips::CutSceneCam3(), clips::RaceCamIdle(),
                             clips::CamStartFOV(), clips::CamLookAt(), clips::CamToCar(), clips::CamOnEnemy()},
                            true);
  // The opening shot plays once over the four lengths the start waits for it.
  anim.GetState("CutSceneCam1")->speed = 0.25f;
  auto& crowd = rig.mainCamera->AddComponent<AudioSource>();
  crowd.clip = sounds::Crowd();
  crowd.loop = true;
  crowd.volume = 0.35f;
  crowd.playOnAwake = true;
  // Added disabled, so it does not compete with the opening shots for the camera's transform.
  rig.mainCamera->AddComponent<CameraFollow>().SetEnabled(false);

  // Beside the line, low, looking back at the cars as they cross.
  const StripData& strip = rig.content->tuning.strip;
  rig.finishCam = &s.CreateObject("FinishCam");
  rig.finishCam->transform().localPosition = {-8.0f, 2.2f, strip.finishZ + 30.0f};
  // Yaw 165 faces back down the strip, 15 degrees toward +x. Over the 30 units back to the line
  // that moves the view 30 × tan 15°, about 8 across, so from x −8 it meets the middle of the
  // strip at the line. Moving the camera means working out the angle again.
  rig.finishCam->transform().SetLocalEulerAngles({5.0f, 165.0f, 0.0f});
  auto& fc = rig.finishCam->AddComponent<Camera>();
  fc.clearColor = clear;
  fc.depth = 1;
  fc.fieldOfView = 50.0f;
  rig.finishCam->SetActive(false);

  rig.statsCam = &s.CreateObject("StatsCam");
  rig.statsCam->transform().localPosition = {-5.0f, 1.6f, strip.finishZ + 60.0f};
  rig.statsCam->transform().SetLocalEulerAngles({8.0f, 200.0f, 0.0f});
  auto& sc = rig.statsCam->AddComponent<Camera>();
  sc.clearColor = clear;
  sc.depth = 2;
  rig.statsCam->SetActive(false);

  auto& camTrigger = s.CreateObject("FinishCamTrigger");
  rig.camTrigger = &camTrigger;
  // Placed by its own tuning value and not by finishZ, so the point of the camera change can move
  // without moving the finish.
  camTrigger.transform().localPosition = {0.0f, 1.0f, strip.finishCameraZ};
  auto& box = camTrigger.AddComponent<BoxCollider>();
  box.isTrigger = true;
  box.size = {14.0f, 4.0f, 1.0f};
}

// Must run after the builder that sets rig.meter, because the engine sound takes the meter's
// GasFill from it.
void BuildRaceAudio(RaceRig& rig) {
  Scene& s = *rig.scene;
  // Engine sound: its pitch follows the rev meter.
  auto& engineAudio = s.CreateObject("EngineAudio");
  engineAudio.SetTag("EngineAudio");
  auto& engineSource = engineAudio.AddComponent<AudioSource>();
  engineSource.clip = sounds::EngineLoop();
  engineSource.loop = true;
  // The loop starts at once but silent, so bringing the engine in later only takes clearing mute.
  engineSource.mute = true;
  engineSource.volume = 0.8f;
  engineSource.playOnAwake = true;
  auto& carAudio = engineAudio.AddComponent<ZR_CarAudio>();
  carAudio.EngineSource = &engineSource;
  carAudio.GasFill = rig.meter->GasFill;

  rig.tireSkid = &s.CreateObject("TireSkidSound");
  rig.tireSkid->AddComponent<AudioSource>().clip = sounds::TireSqueal();
  rig.music = &s.CreateObject("Music");
  auto& music = rig.music->AddComponent<AudioSource>();
  music.clip = sounds::Music();
  music.loop = true;
  music.volume = 0.3f;  // under the engine
}

}  // namespace zr::racescene
