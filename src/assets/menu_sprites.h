// The menu screens' sprite names, as registered in the atlas. Light art (the stat bar's fill,
// the tabs, the swatch and its ring) is drawn near white for widgets to tint; the rest carries its
// own colours and is meant to be drawn untinted.
#pragma once
#include <array>
#include <string>

namespace zr::menusprites {

// A car card: dark glass with a neon edge and a header band, 52 px deep, for the car's name and
// class (nine-sliced: 44 left and right, 40 bottom, 64 top).
inline constexpr const char* kCarCard = "card_car";
// A horizontal stat bar: the frame, and the fill inset to sit inside it when drawn over the
// same rect (both nine-sliced, ends 16).
inline constexpr const char* kStatBarFrame = "stat_bar_frame";
inline constexpr const char* kStatBarFill = "stat_bar_fill";

// Upgrade icons in the upgrade screen's order: tire, nitrous, exhaust, engine, gearbox, body, turbo.
inline constexpr const char* kUpgradeTire = "upgrade_tire";
inline constexpr const char* kUpgradeNitrous = "upgrade_nitrous";
inline constexpr const char* kUpgradeExhaust = "upgrade_exhaust";
inline constexpr const char* kUpgradeEngine = "upgrade_engine";
inline constexpr const char* kUpgradeGearbox = "upgrade_gearbox";
inline constexpr const char* kUpgradeBody = "upgrade_body";
inline constexpr const char* kUpgradeTurbo = "upgrade_turbo";
inline constexpr std::array<const char*, 7> kUpgradeIcons = {kUpgradeTire,    kUpgradeNitrous, kUpgradeExhaust,
                                                             kUpgradeEngine,  kUpgradeGearbox, kUpgradeBody,
                                                             kUpgradeTurbo};
// Stage pips (a lit and an unlit one) and the maximum-stage sign.
inline constexpr const char* kPipOn = "pip_on";
inline constexpr const char* kPipOff = "pip_off";
inline constexpr const char* kMaxSign = "sign_max";

// Season (career level) icons with the numerals I to V; entry n - 1 is level n.
inline constexpr std::array<const char*, 5> kSeasonIcons = {"season_1", "season_2", "season_3", "season_4",
                                                            "season_5"};
// Trophies for a level that is locked, open, or finished.
inline constexpr const char* kTrophyLocked = "trophy_locked";
inline constexpr const char* kTrophyUnlocked = "trophy_unlocked";
inline constexpr const char* kTrophyFinished = "trophy_finished";
// A padlock and a tick mark, to lay over cards, tabs and portraits.
inline constexpr const char* kLock = "mark_lock";
inline constexpr const char* kTick = "mark_tick";
// A glowing marker pointing down, for the ladder's current slot and the difficulty scale.
inline constexpr const char* kPointer = "mark_pointer";
// The difficulty scale: easy green through amber to hard red (nine-sliced; ends 16).
inline constexpr const char* kDifficultyBar = "difficulty_bar";

// The five opponent characters' portraits, in character order (Dara Quill, Nico Ferrand,
// Jessa Marlow, Orin Vasque, Kael Brannock): entry c is the character with enumeration value c.
inline constexpr std::array<const char*, 5> kPortraits = {"portrait_dara", "portrait_nico", "portrait_jessa",
                                                          "portrait_orin", "portrait_kael"};

// The most-wanted files' 22 criminals' mug shots (176 px square); entry n - 1 is criminal n.
inline constexpr std::array<const char*, 22> kCriminalPortraits = {
    "criminal_1",  "criminal_2",  "criminal_3",  "criminal_4",  "criminal_5",  "criminal_6",
    "criminal_7",  "criminal_8",  "criminal_9",  "criminal_10", "criminal_11", "criminal_12",
    "criminal_13", "criminal_14", "criminal_15", "criminal_16", "criminal_17", "criminal_18",
    "criminal_19", "criminal_20", "criminal_21", "criminal_22"};
// Criminal n's mug shot ("criminal_" + n), for n from 1 to 22.
inline std::string CriminalPortrait(int n) { return "criminal_" + std::to_string(n); }
// A slanted stamp reading BUSTED, laid over a caught criminal's portrait (224 x 128).
inline constexpr const char* kStampBusted = "stamp_busted";
// The most-wanted emblem: a star in a neon ring with a WANTED ribbon (192 px square).
inline constexpr const char* kBadgeWanted = "badge_wanted";
// Icons: a clock for countdowns, a video for rewarded videos, two opposed arrows for the
// exchange, and a lightning bolt for the quick boost (96 px, white line art on a coloured glow).
inline constexpr const char* kIconClock = "icon_clock";
inline constexpr const char* kIconVideo = "icon_video";
inline constexpr const char* kIconExchange = "icon_exchange";
inline constexpr const char* kIconBoost = "icon_boost";
// The assistant's character: a friendly crew chief, framed like the opponents' portraits (256 px).
inline constexpr const char* kAssistant = "assistant";

// Vinyl thumbnails, one per vinyl pattern in pattern order (entry 0 is the bare body): white art
// on clear, tinted with the vinyl's colour.
inline constexpr std::array<const char*, 13> kVinylThumbs = {
    "vinyl_thumb_none",     "vinyl_thumb_stripes", "vinyl_thumb_flames", "vinyl_thumb_tribal", "vinyl_thumb_checker",
    "vinyl_thumb_bolt",     "vinyl_thumb_digits",  "vinyl_thumb_circuit", "vinyl_thumb_splatter",
    "vinyl_thumb_waves",    "vinyl_thumb_stars",   "vinyl_thumb_scales", "vinyl_thumb_shards"};

// A round paint swatch (white, tinted with the palette colour) and its selection ring.
inline constexpr const char* kSwatch = "swatch";
inline constexpr const char* kSwatchRing = "swatch_ring";
// Round icon buttons.
inline constexpr const char* kArrowLeft = "arrow_left";
inline constexpr const char* kArrowRight = "arrow_right";
inline constexpr const char* kClose = "icon_close";
inline constexpr const char* kBack = "icon_back";
// A pop-up's panel: dark glass with a neon rim and a glow outside it, 14 px wide (nine-sliced;
// 62 each side).
inline constexpr const char* kPopupFrame = "popup_frame";
// Sound and music toggles.
inline constexpr const char* kSoundOn = "toggle_sound_on";
inline constexpr const char* kSoundOff = "toggle_sound_off";
inline constexpr const char* kMusicOn = "toggle_music_on";
inline constexpr const char* kMusicOff = "toggle_music_off";
// A season tab (slanted, light for tinting) and the glowing version for the selected tab
// (nine-sliced: 36 left and right, 20 top and bottom).
inline constexpr const char* kTab = "tab_season";
inline constexpr const char* kTabActive = "tab_season_active";

// A slanted chrome button, light for tinting, for the screens' main actions (nine-sliced: 44
// left and right, 30 top and bottom).
inline constexpr const char* kButtonSlant = "button_slant";

// Already in the atlas, listed here for the screens: currencies and the plain panel and button.
inline constexpr const char* kSilver = "icon_silver";
inline constexpr const char* kGold = "icon_gold";
inline constexpr const char* kToken = "icon_token";
inline constexpr const char* kPanel = "panel";
inline constexpr const char* kButton = "button";

}  // namespace zr::menusprites
