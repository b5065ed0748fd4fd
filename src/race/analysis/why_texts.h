// The "why" lines' words, in one place until they join the game's texts.
#pragma once

namespace zr::analysis::texts {

inline constexpr const char* kYourLaunch = "Your launch";
inline constexpr const char* kYourShift = "Your %s shift";  // ordinal
inline constexpr const char* kYourNitrous = "Your nitrous";
inline constexpr const char* kWasPerfect = " was perfect";
inline constexpr const char* kWasEarly = " was early";
inline constexpr const char* kWasLate = " was late";
inline constexpr const char* kMissedZones = " missed every zone";
inline constexpr const char* kNotFired = " was never fired";
inline constexpr const char* kBy = " by %.2f s";
inline constexpr const char* kCost = " and cost %.2f s";
inline constexpr const char* kWon = " and won %.2f s";
inline constexpr const char* kNoCost = " and cost nothing";
inline constexpr const char* kRivalToWin = "the rival was set up to win this one";
inline constexpr const char* kYouToWin = "you were set up to win this one";
inline constexpr const char* kRivalLaunch = "; it launched %s";
inline constexpr const char* kRivalShifts = " and shifted %d perfect, %d early, %d late";
inline constexpr const char* kAllPerfect = "Every decision you made was perfect";
inline constexpr const char* kLinkRival = "; ";
inline constexpr const char* kPerfectly = "perfectly";
inline constexpr const char* kEarly = "early";
inline constexpr const char* kLate = "late";
inline constexpr const char* kFlat = "flat";

}  // namespace zr::analysis::texts
