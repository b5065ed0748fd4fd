/*
 * Fires the nitrous and plays out the drain of its gauge. Awake finds the player's car and hides
 * the button if there is no car or its level is zero. A tap sets NosStarted on the car and
 * StartNos here, after which FixedUpdate turns the falling NeedleRotation into a fill and a
 * percentage. When the gauge runs out it clears both flags, resets the meter's factor and hides
 * the button. The car runs down its own factor separately, so either side can end the boost first.
 */
#include "race/cars/nos_button.h"

#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/anim/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"
#include "race/cars/car_lookup.h"
#include "race/cars/drag_car_controller.h"
#include "race/meter/meter_script.h"

namespace zr {

namespace {
constexpr float kReadyFill = 0.85f;
constexpr float kDrainUntil = 0.08f;
constexpr float kEmptyBelow = 0.09f;
constexpr float kBoostedNeedle = 1.01f;
}  // namespace

void ZR_NosButton::Awake() {
  On("SetNosLabel", [this](const MessageArg& arg) {
    if (const int* amount = std::get_if<int>(&arg)) {
      SetNosLabel(*amount);
    } else if (const float* amount = std::get_if<float>(&arg)) {
      SetNosLabel(static_cast<int>(*amount));
    } else {
      // Sent without a value when the car has no nitrous.
      SetNosLabel(0);
    }
  });
  if (auto* button = GetComponent<UIButton>()) button->onClick += [this] { OnNosClicked(); };

  Player = FindCarComponent<ZR_DragCarController>(engine(), "Player", PlayerActivator);
  if (!Player) {
    Log::Warn("ZR_NosButton on '", gameObject().name(), "': no player car; the button is hidden");
    gameObject().SetActive(false);
    return;
  }
  nosLevel = static_cast<float>(Player->NosLevel);
  if (nosLevel == 0.0f) {
    gameObject().SetActive(false);
    return;
  }
  ShowPercent(100);
  if (Fillbar) Fillbar->SetFillAmount(kReadyFill);
}

void ZR_NosButton::OnEnable() {
  // A car without nitrous has no button, whoever shows it again.
  if (!Player || nosLevel == 0.0f) gameObject().SetActive(false);
}

void ZR_NosButton::OnNosClicked() {
  // Clicked is not reset anywhere in this class, so a second tap does nothing, even after the
  // gauge has run out.
  if (Clicked) return;
  StartNos = true;
  if (auto* anim = GetComponent<Animation>()) {
    if (AnimationState* state = anim->GetState("NosClick")) {
      state->speed = 1.5f;
      anim->Play("NosClick");
    }
  }
  Show(Rays, true);
  if (auto* source = GetComponent<AudioSource>(); source && NosAudio) source->PlayOneShot(NosAudio);
  Clicked = true;
  if (Player) Player->NosStarted = true;
}

void ZR_NosButton::FixedUpdate() {
  // This tests the fill left by the previous step. A step that drops straight past kDrainUntil
  // therefore still reaches the ending branch below.
  if (!StartNos || !Fillbar || Fillbar->fillAmount() <= kDrainUntil) return;
  const float dt = time().deltaTime;
  if (myMeter) {
    myMeter->NosMultiplier = kBoostedNeedle;
    myMeter->NOS_Effect();
  }
  NeedleRotation -= needleSpeed * dt;
  if (Needle) Needle->localRotation = glm::angleAxis(glm::radians(-NeedleRotation), glm::vec3(0.0f, 0.0f, 1.0f));
  // The offset equals the end limit, so with a positive fill_diff the boost ends when
  // NeedleRotation goes below zero. For example, 0.01 per degree at 76 degrees gives 0.76 + 0.09 =
  // 0.85.
  Fillbar->SetFillAmount(fill_diff * NeedleRotation + kEmptyBelow);
  // The cast cuts off the fraction, so a fill of 0.459 reads as 45 %.
  ShowPercent(static_cast<int>(Fillbar->fillAmount() * 100.0f));

  if (Fillbar->fillAmount() < kEmptyBelow) {
    StartNos = false;
    if (Player) Player->NosStarted = false;
    if (auto* source = GetComponent<AudioSource>()) source->mute = true;
    if (myMeter) {
      myMeter->NosMultiplier = 1.0f;
      myMeter->NOS_Effect();
    }
    // The fill stops just under 0.09 rather than at zero, so the label has to be set to 0
    // explicitly.
    ShowPercent(0);
    gameObject().SetActive(false);
  }
}

void ZR_NosButton::SetNosLabel(int amount) { ShowPercent(amount); }

void ZR_NosButton::ShowPercent(int amount) {
  // Short enough to stay in the string's own buffer; the label only redraws on a change.
  if (NosAmount) NosAmount->SetText(std::to_string(amount) + " %");
}

}  // namespace zr
