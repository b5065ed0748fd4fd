// The shops through the real menu scene: the reward pop-up with and without a video ready, the
// videos paying through the profile, the two exchange screens, the quick boost and the ways back
// from each to the screen they were opened on.
#include <gtest/gtest.h>

#include <string>

#include "ads/house_ads.h"
#include "content/game_content.h"
#include "menus/menu_manager.h"
#include "menus/shops/video_add_review_pop_up.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input.h"
#include "platform/ui/ui_button.h"
#include "profile/player/game_data.h"
#include "profile/saved_keys.h"
#include "support/harness.h"

namespace zr::test {
namespace {

// Prices and amounts come from the game's own content, so these tests follow a change to the
// tables.
const ShopData& Shops() { return GameContent::Shared().shops; }

// The full path is needed because the plain name "QuickBoost" is what the tests click in the race
// menu to open this pop-up.
constexpr const char* kBuy = "QuickBoostPopUp/Contents/Card/QuickBoost";
constexpr const char* kAdClose = "HouseAdScreen/Panel/Close";

// Builds ad settings with short times, a load of 0.2 s and a video of 0.5 s, so the waits of 2 and
// 8 seconds below leave ample room. Failed loads mean no video becomes ready; failed shows let one
// load and then refuse to play.
HouseAds::Settings Network(bool failLoads, bool failShows = false) {
  HouseAds::Settings s;
  s.failAllLoads = failLoads;
  s.failAllShows = failShows;
  s.loadDelaySeconds = 0.2;
  s.videoSeconds = 0.5;
  return s;
}

// A player past the first run on the main menu, on house ads with the given behaviour.
struct World {
  Harness h{5};
  MenuManager* m = nullptr;

  explicit World(HouseAds::Settings network, int gold = 0, int coins = 0, int gameCount = 1) {
    // Both the ad settings and the saved values go in before the scene loads, so its objects find
    // them when they start.
    h.engine().Get<HouseAds>().settings = network;
    h.prefs().SetInt(keys::isFirstRun, 0);
    h.prefs().SetInt(keys::isAssistantAppeared, 1);
    h.prefs().SetInt(keys::Gold, gold);
    h.prefs().SetInt(keys::Coins, coins);
    h.prefs().SetInt(keys::GameCount, gameCount);
    h.Load("Garage");
    h.RunFor(0.5);
    // Can be looked up only once the scene exists. The pointer is borrowed from the scene and not
    // owned here.
    m = h.engine().FindWithTag("MenuManager")->GetComponent<MenuManager>();
  }
  HouseAds& house() { return h.engine().Get<HouseAds>(); }
  VideoAddReviewPopUp& popUp() { return h.Get<VideoAddReviewPopUp>("VideoAddViewPopUp"); }
  // True only if the object and all its parents are active, so a screen switched on under a hidden
  // parent does not count as shown.
  bool Shown(std::string_view name) { return h.Object(name).activeInHierarchy(); }
  bool Interactable(std::string_view name) { return h.Get<UIButton>(name).interactable; }
  // The three balances are read from the saved values, not from GameData, so comparing them with
  // its fields shows whether the two agree.
  int Gold() { return h.prefs().GetInt(keys::Gold); }
  int Coins() { return h.prefs().GetInt(keys::Coins); }
  int Tokens() { return h.prefs().GetInt(keys::Tokens); }
  // Waits up to 8 seconds for the text that stands for a ready video. The pop-up has to be open,
  // since a text under a closed one is not shown.
  bool VideoReady() {
    return h.RunUntil([&] { return Shown("VideoAvaileDes"); }, 8.0, "a video ready on the pop-up");
  }
};

TEST(Shops, WithNoVideoTheOffersAreBlockedAndOneRetryAtATimeAsksAgainUntilOneIsReady) {
  // Starts with every load failing, which holds the pop-up in its blocked state until the test
  // lets loads through.
  World w(Network(true));
  ASSERT_TRUE(w.h.Click("FreeReward.TopBar"));
  EXPECT_TRUE(w.Shown("VideoAddViewPopUp"));
  EXPECT_FALSE(w.Shown("Menues"));
  for (const char* o : {"ShowGoldRewardVideoBlocker", "ShowSilverRewardVideoBlocker", "ShowTokenRewardVideoBlocker",
                        "VideoNotAvailDes"})
    EXPECT_TRUE(w.Shown(o)) << o;
  EXPECT_FALSE(w.Shown("VideoAvaileDes"));
  for (const char* b : {"ShowGoldRewardVideo", "ShowSilverRewardVideo", "ShowTokenRewardVideo"})
    EXPECT_FALSE(w.Interactable(b)) << b;
  EXPECT_FALSE(w.h.Click("ShowGoldRewardVideo")) << "the cover takes the finger";

  // However often the content is redrawn, one check waits: one load a retry, not one per redraw.
  for (int i = 0; i < 4; ++i) w.popUp().ShowContent();
  // The count starts a little after the redraws, so a load they ask for directly stays out of it.
  // The window is one retry delay long: if each of the four redraws had left its own check
  // waiting, it would hold more than one load.
  w.h.RunFor(0.1);
  const int before = w.house().loadsRequested();
  w.h.RunFor(VideoAddReviewPopUp::kRetryDelay);
  EXPECT_EQ(w.house().loadsRequested(), before + 1);
  w.h.RunFor(VideoAddReviewPopUp::kRetryDelay);
  EXPECT_EQ(w.house().loadsRequested(), before + 2) << "it keeps asking while none is ready";

  // Loads work again while the pop-up is open. Nothing is clicked, so it must be the pop-up's own
  // retry that finds the video and uncovers the offers.
  w.house().settings.failAllLoads = false;
  ASSERT_TRUE(w.VideoReady());
  for (const char* o : {"ShowGoldRewardVideoBlocker", "ShowSilverRewardVideoBlocker", "ShowTokenRewardVideoBlocker",
                        "VideoNotAvailDes"})
    EXPECT_FALSE(w.Shown(o)) << o;
  for (const char* b : {"ShowGoldRewardVideo", "ShowSilverRewardVideo", "ShowTokenRewardVideo"})
    EXPECT_TRUE(w.Interactable(b)) << b;
  const int settled = w.house().loadsRequested();
  // Two full delays, so a check still waiting from before the video was ready would have had time
  // to fire.
  w.h.RunFor(2 * VideoAddReviewPopUp::kRetryDelay);
  EXPECT_EQ(w.house().loadsRequested(), settled) << "no retry once a video is ready";
}

TEST(Shops, EachVideoPaysThroughTheProfileAndShowsWhatItPaid) {
  struct Case {
    const char* button;
    // Points to the World method that reads this case's balance, which lets one loop body serve
    // all three currencies.
    int (World::*balance)();
    // The inclusive range of the payout. Gold and tokens are fixed, while the silver amount may be
    // anything from 600 to 998.
    int least, most;
    const char* icon;
  };
  const Case cases[] = {
      {"ShowGoldRewardVideo", &World::Gold, 2, 2, "GoldIcon"},
      {"ShowSilverRewardVideo", &World::Coins, 600, 998, "SilverIcon"},
      {"ShowTokenRewardVideo", &World::Tokens, 1, 1, "TokenIcon"},
  };
  // One world for all three videos, so the balances add up. The final 2 gold and 1 token then also
  // show that no video paid into another's balance.
  World w(Network(false));
  const GameData& profile = w.h.Get<GameData>(GameData::kObjectName);
  ASSERT_TRUE(w.h.Click("FreeReward.TopBar"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    ASSERT_TRUE(w.VideoReady());
    const int before = (w.*c.balance)();
    ASSERT_TRUE(w.h.Click(c.button));
    EXPECT_EQ(w.house().showing(), HouseAds::Showing::RewardedVideo);
    // The payout comes while the ad is still on screen: the video takes 0.5 s, and the ad stays up
    // until its close button is clicked further down.
    ASSERT_TRUE(w.h.RunUntil([&] { return (w.*c.balance)() != before; }, 2.0, "the payout"));
    const int paid = (w.*c.balance)() - before;
    EXPECT_GE(paid, c.least);
    EXPECT_LE(paid, c.most);
    // GameData keeps its own copy of the balances. Comparing the sums catches a payout written to
    // the saved values alone, which the next save from the profile could undo.
    EXPECT_EQ(profile.CurrentGoldCoins + profile.CurrentCoins + profile.CurrentTokens,
              w.Gold() + w.Coins() + w.Tokens()) << "paid through the profile";

    // The pop-up reopened on the collected screen, beneath the ad until it is closed.
    EXPECT_TRUE(w.Shown("RewardCollectedMenu"));
    EXPECT_FALSE(w.Shown("RewardMenu"));
    EXPECT_EQ(w.h.Text("CoinLabel"), std::to_string(paid));
    for (const char* icon : {"GoldIcon", "SilverIcon", "TokenIcon"})
      EXPECT_EQ(w.Shown(icon), std::string(icon) == c.icon) << icon;
    // The ad lies over the pop-up, so it has to be closed before the collected screen's back
    // button can be clicked. That button returns to the offers, where the next case starts.
    ASSERT_TRUE(w.h.Click(kAdClose));
    w.h.RunFrames(2);
    ASSERT_TRUE(w.h.Click("RewardCollectedBack"));
    EXPECT_TRUE(w.Shown("RewardMenu"));
    EXPECT_FALSE(w.Shown("RewardCollectedMenu"));
  }
  EXPECT_EQ(w.Gold(), 2);
  EXPECT_EQ(w.Tokens(), 1);
}

TEST(Shops, TheGoldVideoResetsTheQuitCountEvenWhenNoVideoShows) {
  struct Case {
    const char* name;
    HouseAds::Settings network;
  };
  const Case cases[] = {{"every load fails", Network(true)}, {"every show fails", Network(false, true)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The count starts at 4, so finding 1 afterwards can only be the reset.
    World w(c.network, 0, 0, 4);
    ASSERT_TRUE(w.h.Click("FreeReward.TopBar"));
    // Longer than the 0.2 s load, so in the second case a video is ready and it is the show that
    // fails.
    w.h.RunFor(0.5);
    // Called directly, because with no video loaded the button is covered and a click would not
    // reach it.
    w.popUp().ShowGoldRewardVideo();
    // Checked with no frame run in between: the reset belongs to the request itself and does not
    // wait for an ad's result.
    EXPECT_EQ(w.h.prefs().GetInt(keys::GameCount), 1);
    EXPECT_EQ(w.popUp().GameCount, 1);
    w.h.RunFor(1.5);
    EXPECT_EQ(w.Gold(), 0) << "nothing paid";
    EXPECT_FALSE(w.Shown("RewardCollectedMenu"));
  }
}

TEST(Shops, AnExchangeChargesExactlyItsPriceOrShowsTheWarningAndChangesNothing) {
  // The first offer of each table is the one behind "MyOffer.Gold.1" and "MyOffer.Silver.1".
  const ExchangeOffer sell = Shops().goldToSilver.front();
  const ExchangeOffer buy = Shops().silverToGold.front();
  struct Case {
    const char* name;
    const char* entry;
    const char* offer;
    int gold, coins;
    bool paid;
    int goldAfter, coinsAfter;
    bool goldIcon;
    int shown;
  };
  // Each direction is tried with exactly the price and with one less. In the short cases the other
  // balance is 7 or 3 rather than 0, so a wrong change to it would show: 7 silver must still be 7.
  const Case cases[] = {
      {"gold to silver, exactly", "ShowGoldExchangeMenu", "MyOffer.Gold.1", sell.gold, 0, true, 0, sell.silver,
       false, sell.silver},
      {"gold to silver, one short", "ShowGoldExchangeMenu", "MyOffer.Gold.1", sell.gold - 1, 7, false, sell.gold - 1, 7,
       false, 0},
      {"silver to gold, exactly", "ShowSilverExchangeMenu", "MyOffer.Silver.1", 0, buy.silver, true, buy.gold, 0,
       true, buy.gold},
      {"silver to gold, one short", "ShowSilverExchangeMenu", "MyOffer.Silver.1", 3, buy.silver - 1, false, 3,
       buy.silver - 1, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w(Network(true), c.gold, c.coins);
    const GameData& profile = w.h.Get<GameData>(GameData::kObjectName);
    ASSERT_TRUE(w.h.Click("FreeReward.TopBar"));
    ASSERT_TRUE(w.h.Click(c.entry));
    // Longer than the 0.1 s after which one screen closes the other, so the pop-up is gone by the
    // next check.
    w.h.RunFor(0.2);
    EXPECT_FALSE(w.Shown("VideoAddViewPopUp"));
    ASSERT_TRUE(w.h.Click(c.offer));
    // The saved values and the profile's fields are both checked right after the click, so neither
    // may lag behind the other.
    EXPECT_EQ(w.Gold(), c.goldAfter);
    EXPECT_EQ(w.Coins(), c.coinsAfter);
    EXPECT_EQ(profile.CurrentGoldCoins, c.goldAfter);
    EXPECT_EQ(profile.CurrentCoins, c.coinsAfter);
    const std::string screen = std::string(c.entry).substr(4);  // "GoldExchangeMenu"
    // Looked up by path under the screen's own name, because the same child names are used on both
    // exchange screens.
    EXPECT_EQ(w.Shown(screen + "/Contents/Offers/OutofCoinsWarning"), !c.paid);
    EXPECT_EQ(w.h.Text(screen + "/Contents/Offers/GoldBalance"), std::to_string(c.goldAfter));
    EXPECT_EQ(w.h.Text(screen + "/Contents/Offers/SilverBalance"), std::to_string(c.coinsAfter));
    EXPECT_EQ(w.Shown(screen + "/CoinsCollectedPopUP"), c.paid);
    if (c.paid) {
      EXPECT_EQ(w.Shown(screen + "/CoinsCollectedPopUP/Gold"), c.goldIcon);
      EXPECT_EQ(w.Shown(screen + "/CoinsCollectedPopUP/Silver"), !c.goldIcon);
      EXPECT_EQ(w.h.Text(screen + "/CoinsCollectedPopUP/Coins"), std::to_string(c.shown));
      ASSERT_TRUE(w.h.Click("ExchangedPopUPBack"));
      EXPECT_TRUE(w.Shown(screen + "/Contents/Offers"));
    }
  }
}

TEST(Shops, ClosingThePopUpReturnsToTheScreenAndCamerasItWasOpenedOn) {
  struct Case {
    const char* name;
    // The buttons tapped in order from the main menu to reach the starting screen; empty means the
    // main menu itself.
    std::vector<const char*> opener;
    MenuIndex at;
    const char* screen;
    bool viaExchange;
  };
  const Case cases[] = {
      {"main menu", {}, MenuIndex::atMainMenu, "MainMenu", false},
      {"garage, through an exchange", {"ShowGarage"}, MenuIndex::atGarageMenu, "GarageMenu", true},
      {"boss race, through an exchange", {"Race", "BossRace"}, MenuIndex::atBossRaceMenu, "BossRaceMenu", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w(Network(true));
    for (const char* tap : c.opener) {
      ASSERT_TRUE(w.h.Click(tap)) << tap;
      w.h.RunFor(0.2);
    }
    ASSERT_EQ(w.m->currentmenuindex, c.at);
    // The camera states are recorded rather than assumed, since they depend on the screen. The
    // pop-up switches to the menu camera, and closing it has to bring back whichever pair was
    // active here.
    const bool rig = w.m->Rig_Cam->activeSelf();
    const bool flat = w.m->Menu_Cam->activeSelf();
    ASSERT_TRUE(w.h.Click("FreeReward.TopBar"));
    EXPECT_TRUE(w.m->Menu_Cam->activeSelf());
    EXPECT_FALSE(w.m->Rig_Cam->activeSelf());
    if (c.viaExchange) {
      ASSERT_TRUE(w.h.Click("ShowGoldExchangeMenu"));
      w.h.RunFor(0.2);
      ASSERT_TRUE(w.h.Click("BackButton.GoldExchangeMenu"));
      w.h.RunFor(0.2);
      // Coming back from an exchange has to restore the reward menu's index and keep the original
      // screen remembered, or the next back would lead to the wrong place.
      EXPECT_EQ(w.m->currentmenuindex, MenuIndex::atRewardMenu);
      EXPECT_FALSE(w.Shown("GoldExchangeMenu"));
      ASSERT_TRUE(w.Shown("VideoAddViewPopUp"));
    }
    w.m->BackButton();  // the back control, as the close button
    w.h.RunFor(0.2);
    EXPECT_FALSE(w.Shown("VideoAddViewPopUp"));
    // Compares names instead of enum values, so a failure prints a readable screen.
    EXPECT_EQ(MenuIndexName(w.m->currentmenuindex), MenuIndexName(c.at));
    EXPECT_TRUE(w.Shown(c.screen));
    EXPECT_TRUE(w.Shown("TopBar"));
    EXPECT_EQ(w.m->Rig_Cam->activeSelf(), rig);
    EXPECT_EQ(w.m->Menu_Cam->activeSelf(), flat);
  }
}

TEST(Shops, QuickTapsInAndOutOfAnExchangeLeaveTheScreenThePlayerIsOn) {
  // Each screen closes the other 0.1 s after the switch: taps a frame apart, as a quick player's or
  // the command line's, must not let a pending close win.
  World w(Network(true));
  ASSERT_TRUE(w.h.Click("FreeReward.TopBar"));
  ASSERT_TRUE(w.h.Click("ShowSilverExchangeMenu"));
  // One frame is far shorter than 0.1 s, so the pop-up's close is still pending when the back
  // button is tapped.
  w.h.RunFrames(1);
  ASSERT_TRUE(w.h.Click("BackButton.SilverExchangeMenu"));
  // Long enough for both pending closes to run, so what is checked is the settled state.
  w.h.RunFor(0.5);
  EXPECT_TRUE(w.Shown("VideoAddViewPopUp/Contents"));
  EXPECT_FALSE(w.Shown("SilverExchangeMenu"));
  ASSERT_TRUE(w.h.Click("ShowGoldExchangeMenu"));
  w.h.RunFrames(1);
  ASSERT_TRUE(w.h.Click("BackButton.GoldExchangeMenu"));
  w.h.RunFrames(1);
  // The third tap within a few frames: the exchange's own close, left by the back tap, is now
  // pending against a screen that has been opened again and must stay.
  ASSERT_TRUE(w.h.Click("ShowGoldExchangeMenu"));
  w.h.RunFor(0.5);
  EXPECT_TRUE(w.Shown("GoldExchangeMenu/Contents"));
  EXPECT_FALSE(w.Shown("VideoAddViewPopUp"));
}

TEST(Shops, TheQuickBoostReplacesTheCountAndChargesItsPrice) {
  const int price = Shops().quickBoostGold;
  // Exactly the price, so a balance of 0 afterwards shows that the full price was charged.
  World w(Network(true), price);
  ASSERT_TRUE(w.h.Click("Race"));
  ASSERT_TRUE(w.h.Click("QuickBoost"));
  EXPECT_EQ(w.m->currentmenuindex, MenuIndex::atQuickBoost);
  // A leftover count. If the purchase added to it, the result would be quickBoostRaces plus 3.
  w.h.prefs().SetInt(keys::PowerBonus, 3);
  ASSERT_TRUE(w.h.Click(kBuy));
  EXPECT_EQ(w.h.prefs().GetInt(keys::PowerBonus), Shops().quickBoostRaces) << "replaced, not added to";
  EXPECT_EQ(w.h.Get<GameData>(GameData::kObjectName).PowerBonusCount, Shops().quickBoostRaces);
  EXPECT_EQ(w.Gold(), 0);
  // The pop-up closes after a short delay, while the charge and the count above are in place at
  // once.
  w.h.RunFor(0.2);
  EXPECT_FALSE(w.Shown("QuickBoostPopUp"));
}

TEST(Shops, ShortOfGoldTheBoostLeadsThroughTheFreeRewardsBackToTheRaceMenu) {
  const int price = Shops().quickBoostGold;
  World w(Network(true), price - 1);
  ASSERT_TRUE(w.h.Click("Race"));
  ASSERT_TRUE(w.h.Click("QuickBoost"));
  ASSERT_TRUE(w.h.Click(kBuy));
  EXPECT_EQ(w.Gold(), price - 1);
  EXPECT_EQ(w.h.prefs().GetInt(keys::PowerBonus), 0);
  EXPECT_FALSE(w.Shown("QuickBoostPopUp"));
  EXPECT_TRUE(w.Shown("OutOfCOinsPopUp"));
  // The prompt has an index of its own for being reached from the boost, and the boost stays
  // behind as the recent screen.
  EXPECT_EQ(w.m->currentmenuindex, MenuIndex::atNoCoins_frm_Quickboost);
  EXPECT_EQ(w.m->recentmenuindex, MenuIndex::atQuickBoost);

  // This is the prompt's own free-reward button. It leads to the same pop-up as the one in the top
  // bar but sets a different index, which decides where back goes.
  ASSERT_TRUE(w.h.Click("FreeReward.QuickBoost"));
  EXPECT_TRUE(w.Shown("VideoAddViewPopUp"));
  EXPECT_FALSE(w.Shown("OutOfCOinsPopUp"));
  EXPECT_EQ(w.m->currentmenuindex, MenuIndex::atRwrd_from_QuickBoost);

  // Back skips both the prompt and the boost pop-up and lands on the race menu, where the player
  // started.
  ASSERT_TRUE(w.h.Click("BackButton.VideoAddViewPopUp"));
  EXPECT_FALSE(w.Shown("VideoAddViewPopUp"));
  EXPECT_TRUE(w.Shown("RaceMenu"));
  EXPECT_TRUE(w.Shown("TopBar"));
  EXPECT_EQ(w.m->currentmenuindex, MenuIndex::atRaceMenu);
}

TEST(Shops, TheBackKeyDuringAVideoClosesTheAdAloneAndThePopUpShowsThePayout) {
  World w(Network(false));
  ASSERT_TRUE(w.h.Click("FreeReward.TopBar"));
  ASSERT_TRUE(w.VideoReady());
  ASSERT_TRUE(w.h.Click("ShowSilverRewardVideo"));
  // The video has ended but the ad is still up, waiting to be closed, when the back key comes.
  ASSERT_TRUE(w.h.RunUntil([&] { return w.house().videoFinished(); }, 2.0, "the video's end"));
  w.h.engine().Get<ScriptedInput>().Click(controls::kBack);
  w.h.RunFrames(3);
  EXPECT_EQ(w.house().showing(), HouseAds::Showing::Nothing);
  // Had the key also reached the pop-up, the collected screen would have closed along with the ad.
  EXPECT_TRUE(w.Shown("RewardCollectedMenu")) << "the back key was the ad's";
  EXPECT_GE(w.Coins(), 600);
}

TEST(Shops, AFreshProfileIsAskedForConsentOverTheFirstRunPanelAndPlaysOnAfterTheAnswer) {
  for (bool accept : {true, false}) {
    SCOPED_TRACE(accept ? "accepted" : "declined");
    // Uses a bare harness because World marks the first run as done, and this test needs a profile
    // with nothing saved.
    Harness h{5};
    HouseAds::Settings s = Network(false);
    s.consentRequired = true;
    h.engine().Get<HouseAds>().settings = s;
    h.Load("Garage");
    h.RunFor(0.5);
    HouseAds& house = h.engine().Get<HouseAds>();
    // An assert, since the clicks below need the form to be up.
    ASSERT_EQ(house.showing(), HouseAds::Showing::ConsentForm);
    EXPECT_TRUE(h.Object("FirstRun").activeInHierarchy());
    ASSERT_TRUE(h.Click(accept ? "HouseAdScreen/Panel/Accept" : "HouseAdScreen/Panel/Decline"));
    h.RunFor(1.0);
    EXPECT_EQ(house.showing(), HouseAds::Showing::Nothing);
    EXPECT_EQ(house.initialized(), accept);
    // After a refusal the ads are not set up and no load is requested, even with a second of play
    // to do it in.
    EXPECT_EQ(house.loadsRequested() > 0, accept) << "no loads of its own without consent";
    EXPECT_TRUE(h.Object("FirstRun").activeInHierarchy());
    // front() is evaluated only if the expectation fails, that is when the list holds something,
    // so an empty list is no danger here.
    EXPECT_TRUE(h.problems().empty()) << h.problems().front();
  }
}

}  // namespace
}  // namespace zr::test
