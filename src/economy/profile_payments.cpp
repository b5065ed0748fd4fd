#include "economy/profile_payments.h"

#include "platform/core/engine.h"
#include "profile/saved_state.h"

namespace zr {

const char* BalanceKey(Currency currency) {
  switch (currency) {
    case Currency::Coins: return kCoinsKey;
    case Currency::Gold: return kGoldKey;
    case Currency::Tokens: return kTokensKey;
  }
  return kCoinsKey;
}

void IncBalance(Engine& engine, GameData* profile, Currency currency, int amount) {
  // The profile's IncCoin/IncGold/IncToken take over here once GameData exists: they add to the
  // same key and then refresh the top bar.
  (void)profile;
  PrefStore& store = engine.prefs();
  const char* key = BalanceKey(currency);
  store.SetInt(key, saved::ReadInt(store, key, 0) + amount);
}

int Balance(Engine& engine, Currency currency) { return saved::ReadInt(engine.prefs(), BalanceKey(currency), 0); }

}  // namespace zr
