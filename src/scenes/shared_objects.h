// The objects every scene holds under fixed names: "AudioManager" (with "RaceNowAudio"),
// "AdManager" and "RewardSystem" (the timed-reward tracker; the first one keeps itself alive
// across scene loads and later copies remove themselves) and "SaveWarning" (shown while progress
// is not being saved).
#pragma once

namespace zr {

class Scene;

void BuildSharedObjects(Scene& scene);

}  // namespace zr
