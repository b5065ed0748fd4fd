// The race scenes: "Miami_Drag" (the night strip) and "Runway" (the daylight runway). Each holds
// every catalogue car twice (player and opponent lists, indexed like the catalogue), a police car
// per season, the rev meter and race controls, both finish triggers and the summary panel.
#pragma once

namespace zr {

class Scene;
struct GameContent;

enum class RaceVenue { NightStrip, Runway };

void BuildRaceScene(Scene& scene, const GameContent& content, RaceVenue venue);

}  // namespace zr
