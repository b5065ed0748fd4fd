// The five opponent characters who hold the boss slots, and what the boss menu shows of each.
#pragma once

namespace zr {

enum class Oponent { DaraQuill = 0, NicoFerrand = 1, JessaMarlow = 2, OrinVasque = 3, KaelBrannock = 4 };
inline constexpr int kOponents = 5;

// One row of the character table. ID is the character number a slot stores (enumeration value + 1).
struct OponentCharacter {
  Oponent oponent;
  int ID;
  const char* OponentsName;
  int OponentsAge;
  const char* OponentsProfession;
  const char* OponentsDriveStyle;
  const char* OponentsStrenght;
};

// The row of `oponent`, or null for a value that names no character.
const OponentCharacter* FindOponentCharacter(Oponent oponent);

}  // namespace zr
