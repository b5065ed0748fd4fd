// Where the timed reward and rewarded videos pay into the player's balances. The profile
// (GameData on "DataManager") owns these operations; until it lands here they write the same
// balance keys the way its IncCoin/IncGold/IncToken do: read-with-default, add, store.
#pragma once

namespace zr {

class Engine;
class GameData;

enum class Currency { Coins, Gold, Tokens };

// The balance keys; the profile holds them in CurrentCoinsPref, CurrentGoldCoinsPref and
// CurrentTokensPref and must use these texts.
inline constexpr const char* kCoinsKey = "Coins";
inline constexpr const char* kGoldKey = "Gold";
inline constexpr const char* kTokensKey = "Tokens";

const char* BalanceKey(Currency currency);
// Adds `amount` through `profile` (may be null: the keys are written directly).
void IncBalance(Engine& engine, GameData* profile, Currency currency, int amount);
int Balance(Engine& engine, Currency currency);

}  // namespace zr
