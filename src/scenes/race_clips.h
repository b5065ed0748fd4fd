// The race scene's animation clips, built in code: the intro camera shots, the chase-camera moves,
// the car body and wheel clips, the shift jolt, and the small widget pops.
#pragma once
#include <memory>

#include "platform/anim/animation_clip.h"

namespace zr::clips {

using Clip = std::shared_ptr<AnimationClip>;

// Main camera, as a root object in world space (player lane x −1.8, opponent +1.8, strip +z).
Clip CutSceneCam1();
Clip CutSceneCam2();
Clip CutSceneCam3();
Clip RaceCamIdle();
Clip CamStartFOV();
// Main camera under the chase pivot, in the pivot's space.
Clip CamLookAt();
Clip CamToCar();
Clip CamOnEnemy();
// On "CamTarget": a kick of its child "Pivot" at each shift.
Clip CamJolt();
// On "Pivot": the chase camera's slow sway.
Clip PivotSway();

// Car body ("Anim" object; the body mesh is its child "Body").
Clip CarStart();
Clip CarShift();
Clip CarBrake();
Clip WheelRotate();

// Widgets: scale pops and slides, played in by AnimSpeed and out backwards.
Clip PanelPop(const char* name, float seconds = 0.25f);
Clip NosClick();
// "Effect" on the most-wanted cinematics object: police lights sweep.
Clip CopEffect();

}  // namespace zr::clips
