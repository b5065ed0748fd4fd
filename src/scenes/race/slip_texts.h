// The time slip's words from the game's texts ("slip" section).
#pragma once
#include "race/analysis/why_texts.h"
#include "race/finish/slip_panel.h"

namespace zr {

class Texts;

namespace racescene {

analysis::WhyTexts WhyTextsOf(const Texts& texts);
SlipWords SlipWordsOf(const Texts& texts);

}  // namespace racescene
}  // namespace zr
