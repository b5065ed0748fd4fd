/*
 * Dresses the race cars by setting textures, colours and decal power on their body material.
 * GetCarVisuals restores the player's saved look in Start, passing each stored id through Checked
 * before using it as an index. GetCustomizationData picks the opponent's look at random in Awake.
 * Both set the decal through SetVinyl, and both give up with a warning when the material or a list
 * they must index is absent.
 */
#include "cars/car_visuals.h"

#include "platform/core/engine.h"
#include "cars/car_catalog.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/render/material.h"
#include "profile/mission_manager.h"
#include "profile/saved_keys.h"
#include "profile/saved_state.h"

namespace zr {
namespace {

constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kBlack{0.0f, 0.0f, 0.0f, 1.0f};
// Keeps the look generator's draws apart from those of the generator it was forked from.
constexpr uint64_t kLookStream = 0x100C5ull;

void SetVinyl(Material& m, const std::string& texture, float power) {
  m.SetTexture("_DecalMask", texture);
  m.SetTexture("_DecalTex", texture);
  m.SetFloat("_decalPower", power);
}

}  // namespace

int GetCarVisuals::Checked(int id, int count, int fallback, const char* what) const {
  // With id 12, count 10 and fallback 0 it warns of the range 0..9 and gives 0. The fallback
  // itself is not checked, so callers must pass one that is in range.
  if (id >= 0 && id < count) return id;
  Log::Warn("GetCarVisuals on '", gameObject().name(), "': car '", CarName, "' has ", what, " ", id,
            ", out of range 0..", count - 1, "; using ", fallback);
  return fallback;
}

void GetCarVisuals::Start() {
  if (MissionManager::RaceType == RaceTypes::FirstRun) return;
  CarName = OldCarName;
  // Past this test index 0 exists in both lists, which the fallbacks below rely on.
  if (!mymaterial || colours.empty() || myTextures.empty()) {
    Log::Warn("GetCarVisuals on '", gameObject().name(), "': no body, palette or vinyls to paint the car with");
    return;
  }
  PrefStore& prefs = engine().prefs();
  const int paletteSize = static_cast<int>(colours.size());
  // Absent keys get what the car record writes; a fallback must itself lie in the palette.
  auto inPalette = [&](int id) { return id >= 0 && id < paletteSize ? id : 0; };
  const int paint = saved::ReadInt(prefs, keys::car::ColourId(CarName), StockColorID);
  CarColorID = Checked(paint, paletteSize, inPalette(StockColorID), "paint");
  const int vinyl = saved::ReadInt(prefs, keys::car::CurrentVinylId(CarName), 0);
  CurrentVinylIndex = Checked(vinyl, static_cast<int>(myTextures.size()), 0, "vinyl");
  const int colourDefault = DefaultVinylColour(CurrentVinylIndex);
  // Keyed by the checked vinyl, so a rejected stored vinyl brings the bare body's colour, not its
  // own.
  const int colour = saved::ReadInt(prefs, keys::car::VinylColourId(CarName, CurrentVinylIndex), colourDefault);
  VinylColorID = Checked(colour, paletteSize, inPalette(colourDefault), "vinyl colour");

  CurrentTexture = myTextures[static_cast<size_t>(CurrentVinylIndex)];
  SetVinyl(*mymaterial, CurrentTexture, CurrentVinylIndex != 0 ? 1.0f : 0.0f);
  mymaterial->SetColor("_DecalColor", colours[static_cast<size_t>(VinylColorID)]);
  mymaterial->SetColor("_Color", colours[static_cast<size_t>(CarColorID)]);
}

void GetCustomizationData::Awake() {
  // A police car needs no palette, since its paint is CopColor or black.
  if (!myMaterial || Vinyls.empty() || (!isCop && CarsColours.empty())) {
    Log::Warn("GetCustomizationData on '", gameObject().name(), "': no body, vinyls or palette to dress the car with");
    return;
  }
  // A copy of the engine's generator is forked, never drawn from, so a race keeps its draws
  // however its opponent looks.
  Random fork = engine().random();
  // The seed comes from the engine generator's present state, so the same state gives the same
  // look.
  Random looks(fork.NextU64() ^ kLookStream);
  VinylId = looks.Range(0, static_cast<int>(Vinyls.size()));
  if (isCop) {
    // ColorId keeps its 0 for a police car, as no paint is drawn.
    myMaterial->SetColor("_Color", VinylId == 0 ? CopColor : kBlack);
  } else {
    ColorId = looks.Range(0, static_cast<int>(CarsColours.size()));
    myMaterial->SetColor("_Color", CarsColours[static_cast<size_t>(ColorId)]);
    myMaterial->SetColor("_DecalColor", VinylId != 0 ? kWhite : kBlack);
  }
  SetVinyl(*myMaterial, Vinyls[static_cast<size_t>(VinylId)], 1.0f);
}

}  // namespace zr
