// Bounds on the amounts the data files configure. Prices, scores, score gains and rewards are
// added to balances and scores kept in an int; a hundred million is far above any the game
// needs and far enough below the int limit that a few of them summed stay in range.
#pragma once

namespace zr {

inline constexpr int kMaxDataAmount = 100'000'000;

}  // namespace zr
