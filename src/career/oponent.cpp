/*
 * Keeps the fixed table of opponent characters and finds a row by enumeration value. The returned
 * pointer refers to static data, so callers never free it.
 */
#include "career/oponent.h"

#include <array>

namespace zr {
namespace {

// Rows must stay in enumeration order: the lookup indexes by value and doesn't compare the first
// column.
constexpr std::array<OponentCharacter, kOponents> kCharacters = {{
    {Oponent::DaraQuill, 1, "Dara Quill", 18, "Gamer", "Rash", "Over Taking"},
    {Oponent::NicoFerrand, 2, "Nico Ferrand", 28, "Zombie Killer", "Rash", "Drag"},
    {Oponent::JessaMarlow, 3, "Jessa Marlow", 20, "Computer Engineer", "Drifting", "Steer"},
    {Oponent::OrinVasque, 4, "Orin Vasque", 21, "Hacker", "Organized", "Stealth"},
    {Oponent::KaelBrannock, 5, "Kael Brannock", 28, "Banker", "Organized", "Speed"},
}};

}  // namespace

const OponentCharacter* FindOponentCharacter(Oponent oponent) {
  const int i = static_cast<int>(oponent);
  if (i < 0 || i >= kOponents) return nullptr;
  return &kCharacters[static_cast<std::size_t>(i)];
}

}  // namespace zr
