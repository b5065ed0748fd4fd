/*
 * OnEnable shows MyContents; both DisplayContents overloads and DisableMenu hide it and finish
 * through CloseRoutine, which deactivates the panel's own object.
 */
#include "presentation/my_behaviour.h"

#include "platform/core/game_object.h"

namespace zr {

void MyBehaviour::OnEnable() {
  if (MyContents) MyContents->SetActive(true);
}

void MyBehaviour::DisplayContents() {
  if (MyContents) MyContents->SetActive(false);
  // Needs isToDisplay as well as a target; the overload that takes an object ignores the flag.
  if (isToDisplay && MyContentsToDisplay) MyContentsToDisplay->SetActive(true);
  StartRoutine(CloseRoutine());
}

void MyBehaviour::DisplayContents(GameObject* displayobject) {
  if (MyContents) MyContents->SetActive(false);
  if (displayobject) displayobject->SetActive(true);
  StartRoutine(CloseRoutine());
}

void MyBehaviour::DisableMenu() {
  if (MyContents) MyContents->SetActive(false);
  StartRoutine(CloseRoutine());
}

Routine MyBehaviour::CloseRoutine() {
  co_await WaitForSeconds(kCloseDelay);
  gameObject().SetActive(false);
}

}  // namespace zr
