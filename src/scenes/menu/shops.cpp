/*
 * Fills the shop shells the rig already holds: the video reward pop-up, the two coin exchange
 * screens, the quick-boost cards and the buttons that lead to free rewards. BuildShops runs the
 * steps in turn, sharing one Builder for the scene, the texts and the common widgets. Each step
 * adds behaviour components, stores pointers to the built widgets in them and connects the buttons
 * to their methods. The race menu is looked up first, because the quick-boost step ties a button
 * and a counter to it; built later, it would be missed.
 */
#include "scenes/menu/shops.h"

#include <array>
#include <string>
#include <vector>

#include "ads/add_manager.h"
#include "assets/menu_sprites.h"
#include "content/game_content.h"
#include "menus/back_buttons.h"
#include "menus/menu_manager.h"
#include "menus/race/race_menu_behaviour.h"
#include "menus/shops/free_rewardbehaviour.h"
#include "menus/shops/offer_manager.h"
#include "menus/shops/quick_boost_button_behaviour.h"
#include "menus/shops/video_add_review_pop_up.h"
#include "scenes/menu/menu_rig.h"
#include "scenes/ui_build.h"

namespace zr {
namespace {

namespace colors = build::colors;
namespace ms = menusprites;
using build::Place;

constexpr glm::vec2 kCardSize{1040.0f, 560.0f};
// The reward offers scale this by 1.2, which gives them a spacing of 300.
constexpr float kOfferGap = 250.0f;

// Holds references only and lives for the length of BuildShops. Click handlers must therefore not
// capture it; they capture component pointers instead.
struct Builder {
  MenuRig& rig;
  Scene& s;
  const Texts& texts;
  // Keys are given without their common prefix: T("watch") looks up "shops.watch".
  std::string T(const std::string& key) const { return texts.Get("shops." + key); }
  UILabel& Label(GameObject& parent, std::string name, const Place& p, const std::string& text, float size,
                 glm::vec4 color = colors::kWhite, bool italic = false) {
    // Returns the label component rather than its object, so callers can adjust it or store its
    // address; the object is still reachable through gameObject().
    UILabel& l = *build::Text(s, parent, std::move(name), p, text, size, color).GetComponent<UILabel>();
    l.italic = italic;
    return l;
  }
  GameObject& Icon(GameObject& parent, std::string name, const Place& p, const char* sprite) {
    GameObject& o = build::Widget(s, parent, std::move(name), p);
    build::Sprite(o, sprite);
    return o;
  }
  // A glass card with a white italic heading.
  GameObject& Card(GameObject& parent, std::string name, glm::vec2 size, const std::string& heading) {
    GameObject& card = build::Widget(s, parent, std::move(name), {{0.5f, 0.5f}, {0.0f, -10.0f}, size});
    // As a raycast target the card itself catches touches that land between its buttons.
    build::Sprite(card, ms::kPopupFrame).raycastTarget = true;  // untinted: opaque
    // The heading keeps 60 units clear on either side: 920 wide on the 1040 card, 560 on the 680
    // one.
    Label(card, "Heading", {{0.5f, 1.0f}, {0.0f, -34.0f}, {size.x - 120.0f, 60.0f}}, heading, 46.0f, colors::kWhite,
          true);
    return card;
  }
  // Takes the handler as a template parameter, so a lambda is forwarded straight to the click
  // event. Buttons that need their component before the handler can be set use build::Button
  // directly.
  template <class F>
  UIButton& Button(GameObject& parent, std::string name, const Place& p, const std::string& caption, glm::vec4 color,
                   F&& op) {
    UIButton& b = build::Button(s, parent, std::move(name), p, caption, color);
    b.onClick.Connect(std::forward<F>(op));
    return b;
  }
};

// Falls back to the shell itself when it has no "Contents" child, so callers can build into the
// result without a null check.
GameObject& ContentsOf(GameObject& shell) {
  GameObject* c = shell.FindChild("Contents");
  return c ? *c : shell;
}

// Null when the shell has no such button, or the object found lacks a UIButton; callers test the
// result before connecting. The search starts in the contents, not in the shell's other children.
UIButton* CloseButtonOf(GameObject& shell, const std::string& name) {
  GameObject* o = ContentsOf(shell).FindChild("BackButton." + name);
  return o ? o->GetComponent<UIButton>() : nullptr;
}

// --- the reward pop-up ----------------------------------------------------------------------

struct VideoOffer {
  // Names the offer's button and, with "Blocker" appended, the cover laid over it.
  const char* op;
  // Last part of the text key: "gold" leads to "shops.offer.gold".
  const char* currency;
  const char* sprite;
  // Text rather than a number, because the silver offer shows a range.
  std::string amount;
  // Pointers to members say which field of the pop-up receives each object, so one loop can fill
  // three different pairs of fields.
  GameObject* VideoAddReviewPopUp::*button;
  GameObject* VideoAddReviewPopUp::*blocker;
  // The pop-up method run when this offer is clicked.
  void (VideoAddReviewPopUp::*show)();
};

// Builds the offers and the collected card side by side in the shell's contents, storing each part
// the pop-up has to switch or write to in its fields. The rig's VideoAddViewPopUp must exist.
void BuildRewardPopUp(Builder& b, VideoAddReviewPopUp& popUp) {
  GameObject& contents = ContentsOf(*b.rig.VideoAddViewPopUp);
  popUp.MyContent = &contents;

  GameObject& menu = b.Card(contents, "RewardMenu", kCardSize, b.T("reward.title"));
  popUp.RewardMenu = &menu;
  // This line and the next description share one place under the heading, so they are readable
  // only when one of them is hidden.
  popUp.VideoAvaileDes = &b.Label(menu, "VideoAvaileDes", {{0.5f, 1.0f}, {0.0f, -96.0f}, {900.0f, 40.0f}},
                                  b.T("reward.available"), 26.0f, colors::kCyan).gameObject();
  popUp.VideoNotAvailDes = &b.Label(menu, "VideoNotAvailDes", {{0.5f, 1.0f}, {0.0f, -96.0f}, {900.0f, 40.0f}},
                                    b.T("reward.unavailable"), 26.0f, colors::kPink).gameObject();

  // The end constant is exclusive, hence the minus one: a minimum of 10 and an end of 21 would
  // read "10-20".
  const std::string silver =
      std::to_string(AddManager::kSilverRewardMin) + "-" + std::to_string(AddManager::kSilverRewardEnd - 1);
  const std::array<VideoOffer, 3> offers = {
      VideoOffer{"ShowGoldRewardVideo", "gold", ms::kGold, std::to_string(AddManager::kGoldReward),
                 &VideoAddReviewPopUp::GoldRewardButton, &VideoAddReviewPopUp::GoldButtonBlocker,
                 &VideoAddReviewPopUp::ShowGoldRewardVideo},
      VideoOffer{"ShowSilverRewardVideo", "silver", ms::kSilver, silver, &VideoAddReviewPopUp::SilverRewardButton,
                 &VideoAddReviewPopUp::SilverButtonBlocker, &VideoAddReviewPopUp::ShowSilverRewardVideo},
      VideoOffer{"ShowTokenRewardVideo", "token", ms::kToken, std::to_string(AddManager::kTokenRewardMin),
                 &VideoAddReviewPopUp::TokenRewardButton, &VideoAddReviewPopUp::TokenButtonBlocker,
                 &VideoAddReviewPopUp::ShowTokenRewardVideo},
  };
  for (std::size_t i = 0; i < offers.size(); ++i) {
    const VideoOffer& o = offers[i];
    // Centres three offers on the card: x is -300, 0 and 300. At 270 wide they leave gaps of 30
    // and reach 435 from the middle, inside the card's half width of 520. A fourth entry would
    // need another formula.
    const float x = kOfferGap * 1.2f * (static_cast<float>(i) - 1.0f);
    VideoAddReviewPopUp* p = &popUp;
    // Copied out because o refers to the local offers array, which is gone by the time the button
    // is clicked.
    auto show = o.show;
    UIButton& button = b.Button(menu, o.op, {{0.5f, 0.5f}, {x, 10.0f}, {270.0f, 270.0f}}, {}, colors::kNavy,
                                [p, show] { (p->*show)(); });
    GameObject& card = button.gameObject();
    b.Label(card, "Currency", {{0.5f, 1.0f}, {0.0f, -26.0f}, {250.0f, 34.0f}}, b.T(std::string("offer.") + o.currency),
            26.0f, colors::kDim);
    b.Icon(card, "Icon", {{0.5f, 0.5f}, {0.0f, 26.0f}, {104.0f, 104.0f}}, o.sprite);
    b.Label(card, "Amount", {{0.5f, 0.5f}, {0.0f, -54.0f}, {250.0f, 48.0f}}, o.amount, 40.0f, colors::kGold);
    GameObject& watch = build::Panel(b.s, card, "Watch", {{0.5f, 0.0f}, {0.0f, 14.0f}, {230.0f, 52.0f}}, colors::kPink);
    // The strip lies on top of the offer button; as a raycast target it would take the touches
    // meant for the button beneath.
    watch.GetComponent<UISprite>()->raycastTarget = false;
    watch.GetComponent<UISprite>()->spriteName = ms::kButton;
    b.Icon(watch, "VideoIcon", {{0.0f, 0.5f}, {14.0f, 0.0f}, {40.0f, 40.0f}}, ms::kIconVideo);
    b.Label(watch, "Caption", {{0.5f, 0.5f}, {20.0f, 0.0f}, {160.0f, 44.0f}}, b.T("watch"), 28.0f, colors::kWhite, true);
    // Member access binds tighter than the pointer-to-member operator, so this picks the field
    // named by o.button and stores the card there.
    popUp.*o.button = &card;

    // Over the offer while no video is ready; it takes the touches too.
    GameObject& blocker = build::Panel(b.s, menu, std::string(o.op) + "Blocker",
                                       {{0.5f, 0.5f}, {x, 10.0f}, {270.0f, 270.0f}}, {0.02f, 0.02f, 0.08f, 0.78f});
    b.Label(blocker, "Caption", {{0.5f, 0.5f}, {0.0f, 0.0f}, {250.0f, 44.0f}}, b.T("novideo"), 28.0f, colors::kDim, true);
    // The blocker is a sibling of the button, not its child, so each can be shown or hidden
    // without the other. It uses the same rect, and the two have to be moved together.
    popUp.*o.blocker = &blocker;
  }

  // The ways into the two exchange screens.
  const struct {
    const char* op;
    const char* caption;
    float x;
    void (VideoAddReviewPopUp::*open)();
  } exchanges[] = {{"ShowGoldExchangeMenu", "exchange.gold_entry", -220.0f, &VideoAddReviewPopUp::ShowGoldExchangeMenu},
                   {"ShowSilverExchangeMenu", "exchange.silver_entry", 220.0f,
                    &VideoAddReviewPopUp::ShowSilverExchangeMenu}};
  // At 400 wide and centred on -220 and 220, the two buttons leave 40 units between them.
  for (const auto& e : exchanges) {
    VideoAddReviewPopUp* p = &popUp;
    // Copied for the same reason as the offers' method: the exchanges array is local to this
    // function.
    auto open = e.open;
    UIButton& button = b.Button(menu, e.op, {{0.5f, 0.0f}, {e.x, 34.0f}, {400.0f, 84.0f}}, {}, colors::kViolet,
                                [p, open] { (p->*open)(); });
    b.Icon(button.gameObject(), "Icon", {{0.0f, 0.5f}, {22.0f, 0.0f}, {52.0f, 52.0f}}, ms::kIconExchange);
    b.Label(button.gameObject(), "Caption", {{0.5f, 0.5f}, {30.0f, 0.0f}, {320.0f, 60.0f}}, b.T(e.caption), 28.0f,
            colors::kWhite, true);
  }

  // What a watched video paid.
  GameObject& collected = b.Card(contents, "RewardCollectedMenu", {680.0f, 440.0f}, b.T("collected.title"));
  popUp.RewardCollectedMenu = &collected;
  // The three currency icons lie on top of each other, so just the one that matches the payout
  // should be active.
  const Place iconPlace{{0.5f, 0.5f}, {-90.0f, 10.0f}, {130.0f, 130.0f}};
  popUp.GoldIcon = &b.Icon(collected, "GoldIcon", iconPlace, ms::kGold);
  popUp.SilverIcon = &b.Icon(collected, "SilverIcon", iconPlace, ms::kSilver);
  popUp.TokenIcon = &b.Icon(collected, "TokenIcon", iconPlace, ms::kToken);
  popUp.CoinLabel = &b.Label(collected, "CoinLabel", {{0.5f, 0.5f}, {90.0f, 10.0f}, {220.0f, 90.0f}}, "0", 72.0f,
                             colors::kGold, true);
  VideoAddReviewPopUp* p = &popUp;
  b.Button(collected, "RewardCollectedBack", {{0.5f, 0.0f}, {0.0f, 34.0f}, {320.0f, 88.0f}}, b.T("collected.ok"),
           colors::kPink, [p] { p->RewardCollectedBack(); });
  // Starts hidden while the offers stay active, since both cards occupy the middle of the same
  // contents.
  collected.SetActive(false);

  // A shell without this button is accepted; the pop-up then gets no close handler here.
  if (UIButton* close = CloseButtonOf(*b.rig.VideoAddViewPopUp, "VideoAddViewPopUp")) close->onClick += [p] { p->GoBack(); };
}

// --- the exchange screens -------------------------------------------------------------------

void BuildExchange(Builder& b, GameObject& shell, const char* screenName, bool goldToSilver,
                   const std::vector<ExchangeOffer>& offers, IndexState backState) {
  // One function builds both directions, and goldToSilver selects the texts, the icons and the
  // flag on each offer. The manager sits on the shell, above both the contents and the exchanged
  // pop-up.
  OfferManager& manager = shell.AddComponent<OfferManager>();
  manager.menumanager = b.rig.menu;
  manager.datamanager = b.rig.profile.profile;
  GameObject& contents = ContentsOf(shell);
  manager.MyContent = &contents;
  // Joined with the Builder's prefix, the title key becomes "shops.goldexchange.title" or
  // "shops.silverexchange.title".
  const std::string key = goldToSilver ? "goldexchange." : "silverexchange.";

  GameObject& card = b.Card(contents, "Offers", kCardSize, b.T(key + "title"));
  b.Label(card, "About", {{0.5f, 1.0f}, {0.0f, -96.0f}, {900.0f, 40.0f}}, b.T(key + "about"), 26.0f, colors::kCyan);
  const char* give = goldToSilver ? ms::kGold : ms::kSilver;
  const char* get = goldToSilver ? ms::kSilver : ms::kGold;
  const float step = 236.0f;
  // Centres the row for any number of offers. Four give x of -354, -118, 118 and 354, reaching 462
  // from the middle; a fifth would pass the card's edge at 520. The size is cast before
  // subtracting, so an empty list does not wrap around, and the loop then adds nothing.
  const float first = -step * (static_cast<float>(offers.size()) - 1.0f) / 2.0f;
  for (std::size_t i = 0; i < offers.size(); ++i) {
    const float x = first + step * static_cast<float>(i);
    // Numbered from one: the first gold offer is "MyOffer.Gold.1".
    const std::string name = std::string("MyOffer.") + (goldToSilver ? "Gold." : "Silver.") + std::to_string(i + 1);
    UIButton& button = build::Button(b.s, card, name, {{0.5f, 0.5f}, {x, -10.0f}, {216.0f, 300.0f}}, {}, colors::kNavy);
    GameObject& o = button.gameObject();
    MyOffer& offer = o.AddComponent<MyOffer>();
    // Both amounts are stored whichever way the exchange goes; this flag alone tells the offer
    // which one is paid and which is received.
    offer.isGoldExchange = goldToSilver;
    offer.Gold = offers[i].gold;
    offer.silver = offers[i].silver;
    offer.offermanager = &manager;
    // From the top: what goes, an arrow, what comes, and the deal strip at the foot.
    b.Label(o, "GiveCaption", {{0.5f, 1.0f}, {0.0f, -16.0f}, {200.0f, 28.0f}}, b.T("exchange.give"), 20.0f, colors::kDim);
    b.Icon(o, "GiveIcon", {{0.5f, 1.0f}, {-62.0f, -54.0f}, {46.0f, 46.0f}}, give);
    // Starts without a figure; the offer holds the label and has the amounts to fill it with.
    offer._toconvert = &b.Label(o, "_toconvert", {{0.5f, 1.0f}, {24.0f, -54.0f}, {136.0f, 46.0f}}, "", 34.0f,
                                colors::kWhite);
    b.Icon(o, "Arrow", {{0.5f, 0.5f}, {0.0f, 20.0f}, {36.0f, 36.0f}}, ms::kIconExchange);
    b.Label(o, "GetCaption", {{0.5f, 0.5f}, {0.0f, -14.0f}, {200.0f, 24.0f}}, b.T("exchange.get"), 20.0f, colors::kDim);
    b.Icon(o, "GetIcon", {{0.5f, 0.0f}, {-62.0f, 74.0f}, {46.0f, 46.0f}}, get);
    offer._inreturn = &b.Label(o, "_inreturn", {{0.5f, 0.0f}, {24.0f, 74.0f}, {136.0f, 46.0f}}, "", 34.0f,
                               colors::kGold);
    GameObject& deal = build::Panel(b.s, o, "Deal", {{0.5f, 0.0f}, {0.0f, 12.0f}, {184.0f, 50.0f}}, colors::kPink);
    deal.GetComponent<UISprite>()->raycastTarget = false;
    deal.GetComponent<UISprite>()->spriteName = ms::kButton;
    b.Label(deal, "Caption", {{0.5f, 0.5f}, {0.0f, 0.0f}, {170.0f, 44.0f}}, b.T("exchange.deal"), 26.0f, colors::kWhite,
            true);
  }
  GameObject& warning = build::Panel(b.s, card, "OutofCoinsWarning", {{0.5f, 0.0f}, {0.0f, 24.0f}, {440.0f, 60.0f}},
                                     colors::kShade);
  warning.GetComponent<UISprite>()->raycastTarget = false;
  b.Label(warning, "Caption", {{0.5f, 0.5f}, {0.0f, 0.0f}, {430.0f, 50.0f}}, b.T(key + "warning"), 22.0f, colors::kPink,
          true);
  // Hidden until the manager needs it; its space at the foot of the card stays reserved between
  // the balances.
  warning.SetActive(false);
  manager.OutofCoinsWarning = &warning;

  // What the player holds, in the card's lower corners either side of the warning.
  b.Label(card, "HaveCaption", {{0.0f, 0.0f}, {36.0f, 34.0f}, {134.0f, 40.0f}}, b.T("exchange.have"), 20.0f,
          colors::kDim).alignment = TextAlign::MiddleLeft;
  // The left group ends at 278 and the 440-wide warning starts at 300 on the 1040 card, so a wider
  // gold balance would run under the warning.
  b.Icon(card, "HaveGoldIcon", {{0.0f, 0.0f}, {172.0f, 36.0f}, {36.0f, 36.0f}}, ms::kGold);
  UILabel& goldHave = b.Label(card, "GoldBalance", {{0.0f, 0.0f}, {214.0f, 34.0f}, {64.0f, 40.0f}}, "0", 26.0f,
                              colors::kGold);
  goldHave.alignment = TextAlign::MiddleLeft;
  manager.GoldBalance = &goldHave;
  // Offsets count from the right edge here: the icon spans 848 to 884 and the silver balance 890
  // to 1000, clear of the warning's end at 740.
  b.Icon(card, "HaveSilverIcon", {{1.0f, 0.0f}, {-156.0f, 36.0f}, {36.0f, 36.0f}}, ms::kSilver);
  UILabel& silverHave = b.Label(card, "SilverBalance", {{1.0f, 0.0f}, {-40.0f, 34.0f}, {110.0f, 40.0f}}, "0", 26.0f,
                                colors::kWhite);
  silverHave.alignment = TextAlign::MiddleLeft;
  manager.SilverBalance = &silverHave;

  // The exchanged pop-up, outside the offers it replaces.
  GameObject& done = b.Card(shell, "CoinsCollectedPopUP", {680.0f, 440.0f}, b.T("exchanged.title"));
  manager.CoinsCollectedPopUP = &done;
  const Place iconPlace{{0.5f, 0.5f}, {-110.0f, 10.0f}, {130.0f, 130.0f}};
  // Shares its place with the silver icon below, so only the currency received should be visible.
  manager.Gold = &b.Icon(done, "Gold", iconPlace, ms::kGold);
  manager.Silver = &b.Icon(done, "Silver", iconPlace, ms::kSilver);
  manager.Coins = &b.Label(done, "Coins", {{0.5f, 0.5f}, {90.0f, 10.0f}, {280.0f, 90.0f}}, "0", 72.0f, colors::kGold, true);
  OfferManager* m = &manager;
  b.Button(done, "ExchangedPopUPBack", {{0.5f, 0.0f}, {0.0f, 34.0f}, {320.0f, 88.0f}}, b.T("exchanged.ok"),
           colors::kPink, [m] { m->ExchangedPopUPBack(); });
  done.SetActive(false);

  // Back to the reward pop-up: the screen's own step, then the position its back button stands for.
  if (UIButton* close = CloseButtonOf(shell, screenName)) {
    // Connected before the back behaviour is added, to keep the two steps in the order given
    // above.
    close->onClick += [m] { m->GoBack(); };
    BackButtonBehaviour& back = close->gameObject().AddComponent<BackButtonBehaviour>();
    back.menumanager = b.rig.menu;
    back.indexState = backState;
  }
}

// --- the quick boost ------------------------------------------------------------------------

void BuildQuickBoost(Builder& b, RaceMenuBehaviour* race) {
  // The prices and race counts on the card and those given to the button's behaviour both come
  // from this data, so what is shown matches what is charged. The race menu may be null; the cards
  // are built regardless.
  const ShopData& shops = b.rig.content->shops;
  GameObject& shell = *b.rig.QuickBoostPopUp;
  // Built by hand instead of through Card, because the heading here sits off centre beside an
  // icon.
  GameObject& card = build::Widget(b.s, ContentsOf(shell), "Card", {{0.5f, 0.5f}, {0.0f, 0.0f}, {720.0f, 420.0f}});
  build::Sprite(card, ms::kPopupFrame).raycastTarget = true;  // untinted: opaque
  b.Icon(card, "Icon", {{0.5f, 1.0f}, {-230.0f, -30.0f}, {96.0f, 96.0f}}, ms::kIconBoost);
  b.Label(card, "Heading", {{0.5f, 1.0f}, {40.0f, -48.0f}, {500.0f, 60.0f}}, b.T("quickboost.title"), 46.0f,
          colors::kWhite, true);
  b.Label(card, "Races", {{0.5f, 1.0f}, {0.0f, -150.0f}, {640.0f, 50.0f}},
          std::to_string(shops.quickBoostRaces) + " " + b.T("quickboost.races"), 34.0f, colors::kCyan, true);
  b.Label(card, "Text", {{0.5f, 1.0f}, {0.0f, -204.0f}, {640.0f, 40.0f}}, b.T("quickboost.text"), 24.0f, colors::kDim);

  UIButton& buy = build::Button(b.s, card, "QuickBoost", {{0.5f, 0.0f}, {-150.0f, 30.0f}, {260.0f, 96.0f}}, {},
                                colors::kPink);
  b.Icon(buy.gameObject(), "GoldIcon", {{0.0f, 0.5f}, {24.0f, 0.0f}, {48.0f, 48.0f}}, ms::kGold);
  b.Label(buy.gameObject(), "Caption", {{0.5f, 0.5f}, {26.0f, 0.0f}, {180.0f, 60.0f}},
          b.T("quickboost.buy") + " " + std::to_string(shops.quickBoostGold), 32.0f, colors::kWhite, true);
  QuickBoostButtonBehaviour& boost = buy.gameObject().AddComponent<QuickBoostButtonBehaviour>();
  boost.datamanager = b.rig.profile.profile;
  boost.menumanager = b.rig.menu;
  // The behaviour is given the whole shell, not just the card that holds the button.
  boost.MyRootParent = &shell;
  boost.MyGoldCOins = shops.quickBoostGold;
  boost.MyRacesPowerUp = shops.quickBoostRaces;
  // The handler calls into the race menu, so without one the button is left out, and the buy
  // button keeps its place on the left.
  if (race)
    b.Button(card, "NoThanks.QuickBoost", {{0.5f, 0.0f}, {150.0f, 30.0f}, {260.0f, 96.0f}}, b.T("nothanks"),
             colors::kViolet, [race] { race->NoThanks(); });

  // Boost races still left: the race menu's quick-boost button shows how many.
  GameObject& activeCard = build::Widget(b.s, ContentsOf(*b.rig.PowerAlreadyActivatedPopUp), "Card",
                                         {{0.5f, 0.5f}, {0.0f, 0.0f}, {680.0f, 380.0f}});
  build::Sprite(activeCard, ms::kPopupFrame, colors::kViolet).raycastTarget = true;
  b.Icon(activeCard, "Icon", {{0.5f, 1.0f}, {-220.0f, -30.0f}, {96.0f, 96.0f}}, ms::kIconBoost);
  b.Label(activeCard, "Heading", {{0.5f, 1.0f}, {40.0f, -48.0f}, {480.0f, 60.0f}}, b.T("boostactive.title"), 44.0f,
          colors::kWhite, true);
  b.Label(activeCard, "Text", {{0.5f, 1.0f}, {0.0f, -150.0f}, {620.0f, 40.0f}}, b.T("boostactive.text"), 26.0f,
          colors::kDim);
  b.Label(activeCard, "RacesCaption", {{0.5f, 0.0f}, {-70.0f, 90.0f}, {300.0f, 60.0f}}, b.T("boostactive.left"), 30.0f,
          colors::kDim);
  UILabel& left = b.Label(activeCard, "Racesleft", {{0.5f, 0.0f}, {130.0f, 90.0f}, {100.0f, 80.0f}}, "0", 64.0f,
                          colors::kCyan, true);
  // A counter label the race menu already has is kept; this one is linked only when the field is
  // still empty.
  if (race && !race->Racesleft) race->Racesleft = &left;
}

// --- the free-reward buttons ----------------------------------------------------------------

void AddFreeReward(Builder& b, UIButton& button, bool isTopBar) {
  // Ties a button to the free-reward behaviour; isTopBar is what tells the top bar's button from
  // the one in the out-of-coins pop-up.
  FreeRewardbehaviour& free = button.gameObject().AddComponent<FreeRewardbehaviour>();
  free.menumanager = b.rig.menu;
  free.isTopBar = isTopBar;
}

// Both hosts are optional, and each button is made only where its host exists.
void BuildFreeRewardButtons(Builder& b) {
  if (b.rig.TopBar) {
    // Far right of the bar, beyond the balances.
    UIButton& top = build::Button(b.s, *b.rig.TopBar, "FreeReward.TopBar", {{1.0f, 0.5f}, {-12.0f, 0.0f}, {120.0f, 74.0f}},
                                  {}, colors::kPink);
    // On the 120-wide button the icon spans 8 to 52 and the caption 58 to 114, so a longer word
    // for "free" has little room.
    b.Icon(top.gameObject(), "Icon", {{0.0f, 0.5f}, {8.0f, 0.0f}, {44.0f, 44.0f}}, ms::kIconVideo);
    b.Label(top.gameObject(), "Caption", {{1.0f, 0.5f}, {-6.0f, 0.0f}, {56.0f, 40.0f}}, b.T("free"), 20.0f,
            colors::kWhite, true);
    AddFreeReward(b, top, true);
    // Only the top bar's button is recorded in the rig; the pop-up's button is reached through its
    // parent.
    b.rig.FreeRewardButton = &top.gameObject();
  }
  if (b.rig.OutOfCOinsPopUp) {
    UIButton& free = build::Button(b.s, *b.rig.OutOfCOinsPopUp, "FreeReward.QuickBoost",
                                   {{0.5f, 0.5f}, {0.0f, -120.0f}, {420.0f, 96.0f}}, {}, colors::kCyan);
    b.Icon(free.gameObject(), "Icon", {{0.0f, 0.5f}, {24.0f, 0.0f}, {56.0f, 56.0f}}, ms::kIconVideo);
    b.Label(free.gameObject(), "Caption", {{0.5f, 0.5f}, {34.0f, 0.0f}, {320.0f, 60.0f}}, b.T("outofcoins.free"), 32.0f,
            colors::kNavy, true);
    AddFreeReward(b, free, false);
  }
}

}  // namespace

// Expects the scene, content, profile and the shells for rewards, both exchanges and the two boost
// pop-ups to be in the rig, as they are dereferenced. The race menu, top bar and out-of-coins
// pop-up may be missing. Each call adds new components and widgets, so it should run once per rig.
void BuildShops(MenuRig& rig) {
  Builder b{rig, *rig.scene, rig.content->texts};
  // Null when there is no race menu or it does not carry the behaviour yet; the quick-boost step
  // handles both cases alike.
  RaceMenuBehaviour* race = rig.RaceMenu ? rig.RaceMenu->GetComponent<RaceMenuBehaviour>() : nullptr;

  VideoAddReviewPopUp& popUp = rig.VideoAddViewPopUp->AddComponent<VideoAddReviewPopUp>();
  popUp.datamanager = rig.profile.profile;
  popUp.menumanager = rig.menu;
  BuildRewardPopUp(b, popUp);

  const ShopData& shops = rig.content->shops;
  // The shell, its name, the direction flag, the offer list and the back position belong together;
  // the name must match the shell's back button, or the button is not found and stays unwired.
  BuildExchange(b, *rig.GoldExchangeMenu, "GoldExchangeMenu", true, shops.goldToSilver, IndexState::atGoldExch);
  BuildExchange(b, *rig.SilverExchangeMenu, "SilverExchangeMenu", false, shops.silverToGold, IndexState::atSilverExch);
  BuildQuickBoost(b, race);
  BuildFreeRewardButtons(b);
}

}  // namespace zr
