// The most-wanted screens: the file view in `MostwantedMenu` (its countdown `FileTimer`), the
// criminal view in `CriminalMenu` (its countdown and the three slots with portrait, reward, state
// and fight button), the controller `OponentsManager` with its slots, and the reminder scheduler
// on the menu manager's object.
#pragma once

namespace zr {

class OponentsManager;
class ScheduleNotifications;
struct MenuRig;
struct RaceMenuScreen;

struct MostWantedScreen {
  OponentsManager* controller = nullptr;
  ScheduleNotifications* scheduler = nullptr;
};

// Fills rig.MostwantedMenu and rig.CriminalMenu (made by the race menu) and wires the race menu
// and the menu manager to the controller and the scheduler.
MostWantedScreen BuildMostWantedScreens(MenuRig& rig, const RaceMenuScreen& race);

}  // namespace zr
