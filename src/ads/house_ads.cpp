/*
 * Plays the part of an ad network inside the game: it queues load requests, hands out ad objects
 * and draws full-screen screens for them. A load waits in loads_ until Advance, run from a
 * begin-frame hook, has counted its delay down and made the ad. Showing that ad calls back into
 * the network, where ShowBlocker decides and BuildScreen puts the screen up. One screen can be up
 * at a time; showing_ records which, and CloseScreen or AnswerConsent takes it down. Answers to
 * callers go through Post, so they arrive after the call that caused them has returned.
 */
#include "ads/house_ads.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/audio/audio_system.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_sprite.h"

namespace zr {
namespace {

// Codes carried in AdError. An empty ad unit or a consent form asked for too early is
// kInvalidRequest, a load set to fail is kNoFill, a refused ad show is kNotReady, a refused
// consent form or inspector is kBusy, and a failed consent update is kInternal.
constexpr int kNoFill = 3;
constexpr int kNotReady = 4;
constexpr int kBusy = 5;
constexpr int kInvalidRequest = 1;
constexpr int kInternal = 0;

constexpr glm::vec4 kNavy{0.04f, 0.05f, 0.16f, 0.97f};
constexpr glm::vec4 kPink{1.0f, 0.18f, 0.62f, 1.0f};
constexpr glm::vec4 kCyan{0.1f, 0.9f, 1.0f, 1.0f};
constexpr glm::vec4 kWhite{1.0f};

// Anchors the text at {0.5, 0.5} of its parent, with position as the offset from there. The label
// is returned so that BuildScreen can keep a handle to the countdown.
UILabel& AddText(Scene& scene, GameObject& parent, std::string name, glm::vec2 position, glm::vec2 size,
                 std::string_view text, float fontSize, glm::vec4 color) {
  GameObject& o = scene.CreateObject(std::move(name), &parent);
  o.AddComponent<UIRect>().Place({0.5f, 0.5f}, position, size);
  UILabel& label = o.AddComponent<UILabel>(text);
  label.fontSize = fontSize;
  label.color = color;
  label.bold = true;
  return label;
}

// Unlike AddText this takes its anchor, which lets the close button sit in a corner. The caption
// is a child stretched over the button's rectangle, and the returned button is where the caller
// hooks its click.
UIButton& AddButton(Scene& scene, GameObject& parent, std::string name, glm::vec2 anchor, glm::vec2 position,
                    glm::vec2 size, std::string_view caption, glm::vec4 color, std::string_view control) {
  GameObject& o = scene.CreateObject(std::move(name), &parent);
  o.AddComponent<UIRect>().Place(anchor, position, size);
  UISprite& sprite = o.AddComponent<UISprite>("button");
  sprite.color = color;
  sprite.raycastTarget = true;
  UIButton& button = o.AddComponent<UIButton>();
  button.control = std::string(control);
  GameObject& text = scene.CreateObject("Caption", &o);
  text.AddComponent<UIRect>().Stretch();
  UILabel& label = text.AddComponent<UILabel>(caption);
  label.fontSize = 30.0f;
  label.bold = true;
  return button;
}

// Only the exact text "1" counts; an unset variable or a value such as "true" leaves loads
// working.
bool EnvironmentSaysFail() {
  const char* value = std::getenv("ZARVEK_ADS_FAIL");
  return value && std::strcmp(value, "1") == 0;
}

}  // namespace

// ------------------------------------------------------------------------------ the ads

class HouseInterstitial : public InterstitialAd, public std::enable_shared_from_this<HouseInterstitial> {
 public:
  explicit HouseInterstitial(HouseAds& network) : network_(network) {}
  // An ad is good for one show, since shown_ is not set back. This speaks for the ad alone;
  // whether another screen is in the way is ShowBlocker's question.
  bool CanShowAd() const override { return !shown_ && !destroyed_; }
  // The network receives shared ownership, so the ad outlives its holder's pointer while it is on
  // screen or in a posted callback. This needs the ad to be owned by a shared_ptr, as Advance
  // makes it.
  void Show() override { network_.ShowInterstitial(shared_from_this()); }
  // Clearing the events also silences callbacks already posted, because those look the handlers up
  // when they run. A screen that is already up stays up.
  void Destroy() override {
    destroyed_ = true;
    events = {};
  }
  void MarkShown() { shown_ = true; }

 private:
  HouseAds& network_;
  bool shown_ = false;
  bool destroyed_ = false;
};

// Single use like the interstitial. The reward callback is passed on to the network instead of
// being kept with the events, so Destroy does not cancel a reward still being earned.
class HouseRewarded : public RewardedAd, public std::enable_shared_from_this<HouseRewarded> {
 public:
  explicit HouseRewarded(HouseAds& network) : network_(network) {}
  bool CanShowAd() const override { return !shown_ && !destroyed_; }
  void Show(std::function<void(const AdReward&)> onUserEarnedReward) override {
    network_.ShowRewarded(shared_from_this(), std::move(onUserEarnedReward));
  }
  void Destroy() override {
    destroyed_ = true;
    events = {};
  }
  void MarkShown() { shown_ = true; }

 private:
  HouseAds& network_;
  bool shown_ = false;
  bool destroyed_ = false;
};

// ------------------------------------------------------------------------------ the network

HouseAds::Settings HouseAds::DefaultSettings() {
  static const bool failFromEnvironment = EnvironmentSaysFail();
  Settings s;
  s.failAllLoads = failFromEnvironment;
  return s;
}

HouseAds::HouseAds(Engine& engine) : engine_(engine) {
  // The hand-over queue first, so callbacks posted in a frame run at the start of the next one.
  engine_.Get<AdMainThread>();
  // Unscaled time keeps loads and the video running while game time is slowed or stopped.
  engine_.AddHook(FramePhase::BeginFrame, [this] { Advance(engine_.time().unscaledDeltaTime); });
}

HouseAds::~HouseAds() = default;

void HouseAds::Post(std::function<void()> callback) { engine_.Get<AdMainThread>().Post(std::move(callback)); }

GameObject* HouseAds::screen() const { return screen_.get(); }

// --- consent

void HouseAds::UpdateConsentInfo(const ConsentRequestParameters& parameters, ErrorCallback onDone) {
  (void)parameters;
  // A failed update leaves consent_ as it was, so an earlier answer still holds.
  if (settings.failConsentUpdate) {
    Post([onDone = std::move(onDone)] { onDone(AdError{kInternal, "consent information could not be updated"}); });
    return;
  }
  // An answer already given survives later updates; the other states follow the current setting.
  // With consentRequired on, the first update turns Unknown into Required, accepting makes it
  // Obtained, and a second update leaves it Obtained, so the form does not return.
  if (consent_ == Consent::Unknown || consent_ == Consent::NotRequired || consent_ == Consent::Required)
    consent_ = settings.consentRequired ? Consent::Required : Consent::NotRequired;
  Post([onDone = std::move(onDone)] { onDone(std::nullopt); });
}

void HouseAds::LoadAndShowConsentFormIfRequired(ErrorCallback onDismissed) {
  if (consent_ == Consent::Unknown) {
    Post([onDismissed = std::move(onDismissed)] {
      onDismissed(AdError{kInvalidRequest, "consent form asked for before the consent information was updated"});
    });
    return;
  }
  // NotRequired, Obtained and Denied all report success at once without a form.
  if (consent_ != Consent::Required) {
    Post([onDismissed = std::move(onDismissed)] { onDismissed(std::nullopt); });
    return;
  }
  // There is no ad object to ask, hence the plain true; what can still refuse the form is another
  // screen or the setting that fails every show.
  if (std::string why = ShowBlocker(true); !why.empty()) {
    Post([onDismissed = std::move(onDismissed), why] { onDismissed(AdError{kBusy, why}); });
    return;
  }
  // Kept until AnswerConsent runs. CloseScreen ignores the consent form, so one of its two buttons
  // has to be pressed.
  onConsentDismissed_ = std::move(onDismissed);
  BuildScreen(Showing::ConsentForm, "YOUR PRIVACY",
              "Zarvek shows house ads for its own cars and events.\nMay we show them?");
}

// Unknown, Required and Denied all give false. The load and show methods do not consult this, so
// honouring it is up to the caller.
bool HouseAds::CanRequestAds() const { return consent_ == Consent::NotRequired || consent_ == Consent::Obtained; }

void HouseAds::AnswerConsent(bool accept) {
  if (showing_ != Showing::ConsentForm) return;
  consent_ = accept ? Consent::Obtained : Consent::Denied;
  TearDownScreen();
  // Declining is reported without an error too; the caller learns the outcome from CanRequestAds.
  // The exchange empties the member, so one form gives one answer.
  if (ErrorCallback done = std::exchange(onConsentDismissed_, {})) Post([done] { done(std::nullopt); });
}

// --- start-up

void HouseAds::Initialize(std::function<void(const InitializationStatus&)> onDone) {
  // Set at once, before the callback arrives. Loads do not wait for it; it feeds the accessor and
  // the inspector's text.
  initialized_ = true;
  Post([onDone = std::move(onDone)] {
    InitializationStatus status;
    status.adapters.push_back({"HouseAds", true, "house ads ready"});
    onDone(status);
  });
}

// --- loads

void HouseAds::Queue(PendingLoad load) {
  ++loadsRequested_;
  // Delay and outcome are both fixed when the request is made, so changing the settings later does
  // not touch loads already waiting.
  load.secondsLeft = settings.loadDelaySeconds;
  load.fail = settings.failAllLoads || load.adUnitId.empty();
  loads_.push_back(std::move(load));
}

void HouseAds::LoadInterstitial(std::string_view adUnitId, const AdRequest& request, InterstitialLoaded onLoaded) {
  (void)request;
  PendingLoad load;
  load.adUnitId = std::string(adUnitId);
  // Which of the two callbacks is filled tells Advance what kind of ad to make, so a load must
  // carry just one.
  load.onInterstitial = std::move(onLoaded);
  Queue(std::move(load));
}

void HouseAds::LoadRewarded(std::string_view adUnitId, const AdRequest& request, RewardedLoaded onLoaded) {
  (void)request;
  PendingLoad load;
  load.adUnitId = std::string(adUnitId);
  load.onRewarded = std::move(onLoaded);
  Queue(std::move(load));
}

// Runs once per frame with the real seconds passed: first it settles the loads that are due, then
// it moves a playing rewarded video on.
void HouseAds::Advance(double seconds) {
  // Loads: answered once their delay of real time has passed.
  for (size_t i = 0; i < loads_.size();) {
    PendingLoad& load = loads_[i];
    load.secondsLeft -= seconds;
    // The tolerance absorbs rounding from repeated subtraction. Taking 0.1 five times from 0.5 in
    // doubles leaves about 3e-17, which would otherwise cost one more frame.
    if (load.secondsLeft > 1e-9) {
      ++i;
      continue;
    }
    // Moved out before the erase, which invalidates the reference into the vector. The index stays
    // put because the next load slides into this place.
    PendingLoad done = std::move(load);
    loads_.erase(loads_.begin() + static_cast<std::ptrdiff_t>(i));
    MaybeAdError error;
    if (done.fail) {
      error = AdError{done.adUnitId.empty() ? kInvalidRequest : kNoFill,
                      done.adUnitId.empty() ? "no ad unit identifier" : "no house ad to fill '" + done.adUnitId + "'"};
    }
    // The callback gets either an ad and no error, or a null ad and an error.
    if (done.onInterstitial) {
      std::shared_ptr<InterstitialAd> ad;
      if (!error) ad = std::make_shared<HouseInterstitial>(*this);
      Post([cb = std::move(done.onInterstitial), ad, error] { cb(ad, error); });
    } else if (done.onRewarded) {
      std::shared_ptr<RewardedAd> ad;
      if (!error) ad = std::make_shared<HouseRewarded>(*this);
      Post([cb = std::move(done.onRewarded), ad, error] { cb(ad, error); });
    }
  }

  // The rewarded video plays in real time and earns at its end.
  if (showing_ == Showing::RewardedVideo && !videoDone_) {
    videoLeft_ = std::max(0.0, videoLeft_ - seconds);
    // Rounds up to whole seconds, so 4.2 left reads 5. The small subtraction keeps a 4 that
    // rounding left slightly too high from reading 5.
    SetCountdownText(static_cast<int>(std::ceil(videoLeft_ - 1e-9)));
    if (videoLeft_ <= 1e-9) {
      // Stops this block on later frames, so the text below is not overwritten and the reward is
      // posted once.
      videoDone_ = true;
      if (UILabel* label = countdown_.get()) label->SetText("REWARD EARNED");
      if (auto earned = std::exchange(onEarned_, {})) Post([earned] { earned(AdReward{"reward", 1.0}); });
    }
  }
}

// --- shows

std::string HouseAds::ShowBlocker(bool canShow) const {
  if (!canShow) return "the ad was already shown or destroyed";
  // BuildScreen overwrites screen_ without taking an old screen down, so this check is what keeps
  // a second screen from going up over the first.
  if (showing_ != Showing::Nothing) return "another full-screen screen is up";
  if (settings.failAllShows) return "house ads are set to fail every show";
  return {};
}

void HouseAds::ShowInterstitial(const std::shared_ptr<HouseInterstitial>& ad) {
  // A refused show returns before MarkShown, so an ad turned away because of another screen can be
  // shown later.
  if (std::string why = ShowBlocker(ad->CanShowAd()); !why.empty()) {
    Post([ad, why] {
      if (ad->events.OnAdFullScreenContentFailed) ad->events.OnAdFullScreenContentFailed(AdError{kNotReady, why});
    });
    return;
  }
  ad->MarkShown();
  // Held until CloseScreen, which needs the ad to report that it closed.
  shownInterstitial_ = ad;
  BuildScreen(Showing::Interstitial, "ZARVEK GARAGE", "New paint, new vinyls, new rides.\nOnly in the garage.");
  Post([ad] {
    if (ad->events.OnAdFullScreenContentOpened) ad->events.OnAdFullScreenContentOpened();
    if (ad->events.OnAdImpressionRecorded) ad->events.OnAdImpressionRecorded();
    if (ad->events.OnAdPaid) ad->events.OnAdPaid(AdValue{0, "USD"});
  });
}

void HouseAds::ShowRewarded(const std::shared_ptr<HouseRewarded>& ad, std::function<void(const AdReward&)> onEarned) {
  if (std::string why = ShowBlocker(ad->CanShowAd()); !why.empty()) {
    Post([ad, why] {
      if (ad->events.OnAdFullScreenContentFailed) ad->events.OnAdFullScreenContentFailed(AdError{kNotReady, why});
    });
    return;
  }
  ad->MarkShown();
  shownRewarded_ = ad;
  // A refused show has returned by now, so its reward callback is dropped without being called.
  onEarned_ = std::move(onEarned);
  videoLeft_ = settings.videoSeconds;
  videoDone_ = false;
  BuildScreen(Showing::RewardedVideo, "ZARVEK NIGHT CUP", "Watch to the end to earn your reward.");
  // Has to follow BuildScreen, which creates the label and resets shownSeconds_.
  SetCountdownText(static_cast<int>(std::ceil(videoLeft_)));
  // The video's sound takes over; whoever holds the ad gives the game its sound back on close.
  engine_.Get<AudioSystem>().SetListenerPaused(true);
  Post([ad] {
    if (ad->events.OnAdFullScreenContentOpened) ad->events.OnAdFullScreenContentOpened();
    if (ad->events.OnAdImpressionRecorded) ad->events.OnAdImpressionRecorded();
    if (ad->events.OnAdPaid) ad->events.OnAdPaid(AdValue{0, "USD"});
  });
}

void HouseAds::CloseScreen() {
  // Remembered because TearDownScreen sets showing_ back to Nothing, and the branches below still
  // need the kind.
  const Showing was = showing_;
  if (was == Showing::Nothing || was == Showing::ConsentForm) return;
  TearDownScreen();
  if (was == Showing::Interstitial) {
    std::shared_ptr<HouseInterstitial> ad = std::exchange(shownInterstitial_, {});
    Post([ad] {
      if (ad->events.OnAdFullScreenContentClosed) ad->events.OnAdFullScreenContentClosed();
    });
  } else if (was == Showing::RewardedVideo) {
    // Closed before its end: the reward callback is dropped unrun.
    onEarned_ = {};
    std::shared_ptr<HouseRewarded> ad = std::exchange(shownRewarded_, {});
    Post([ad] {
      if (ad->events.OnAdFullScreenContentClosed) ad->events.OnAdFullScreenContentClosed();
    });
  } else if (was == Showing::Inspector) {
    if (ErrorCallback done = std::exchange(onInspectorClosed_, {})) Post([done] { done(std::nullopt); });
  }
}

// --- inspector

void HouseAds::OpenAdInspector(ErrorCallback onClosed) {
  // Checks showing_ directly instead of asking ShowBlocker, so the inspector still opens when
  // shows are set to fail.
  if (showing_ != Showing::Nothing) {
    Post([onClosed = std::move(onClosed)] { onClosed(AdError{kBusy, "another full-screen screen is up"}); });
    return;
  }
  onInspectorClosed_ = std::move(onClosed);
  char body[256];
  // Text longer than the buffer is cut at 255 characters and stays terminated.
  std::snprintf(body, sizeof body,
                "Network: house ads (%s)\nConsent: %s\nLoads requested: %d, waiting: %d\n"
                "Load delay %.2f s, video %.1f s%s",
                initialized_ ? "started" : "not started", CanRequestAds() ? "ads allowed" : "ads not allowed",
                loadsRequested_, pendingLoads(), settings.loadDelaySeconds, settings.videoSeconds,
                settings.failAllLoads ? ", every load fails" : "");
  BuildScreen(Showing::Inspector, "AD INSPECTOR", body);
}

// --- the screen

void HouseAds::BuildScreen(Showing kind, std::string_view title, std::string_view body) {
  showing_ = kind;
  // No countdown reaches -1, so the first SetCountdownText after this writes its text.
  shownSeconds_ = -1;
  Scene& scene = engine_.persistentScene();
  GameObject& root = scene.Spawn(kScreenName, [&](GameObject& o) {
    o.AddComponent<UICanvas>().sortingOrder = kScreenSortingOrder;
    o.AddComponent<UIRect>().Stretch();
    GameObject& panel = scene.CreateObject("Panel", &o);
    panel.AddComponent<UIRect>().Stretch();
    UISprite& backdrop = panel.AddComponent<UISprite>("panel");
    backdrop.color = kNavy;
    backdrop.raycastTarget = true;  // nothing underneath takes touches while an ad is up
    AddText(scene, panel, "Title", {0.0f, 170.0f}, {1000.0f, 90.0f}, title, 64.0f, kPink);
    AddText(scene, panel, "Body", {0.0f, 30.0f}, {1000.0f, 200.0f}, body, 32.0f, kWhite);
    if (kind == Showing::RewardedVideo) {
      countdown_ = AddText(scene, panel, "Countdown", {0.0f, -130.0f}, {600.0f, 80.0f}, "", 48.0f, kCyan)
                       .handle<UILabel>();
    }
    if (kind == Showing::ConsentForm) {
      AddButton(scene, panel, "Accept", {0.5f, 0.5f}, {-170.0f, -200.0f}, {280.0f, 90.0f}, "ACCEPT", kPink, {})
          .onClick += [this] { AnswerConsent(true); };
      AddButton(scene, panel, "Decline", {0.5f, 0.5f}, {170.0f, -200.0f}, {280.0f, 90.0f}, "DECLINE", kNavy, {})
          .onClick += [this] { AnswerConsent(false); };
    } else {
      // The autoplay driver finds this button by the path "Panel/Close", so the names of the panel
      // and the button must stay in step with it.
      AddButton(scene, panel, "Close", {1.0f, 1.0f}, {-70.0f, -60.0f}, {100.0f, 80.0f}, "X", kPink, "Back")
          .onClick += [this] { CloseScreen(); };
    }
  });
  screen_ = root.handle();
}

// Removes the screen and its handles only. The shown ad and the waiting callbacks are left for the
// caller to settle.
void HouseAds::TearDownScreen() {
  showing_ = Showing::Nothing;
  if (GameObject* o = screen_.get()) engine_.Destroy(*o);
  screen_.reset();
  countdown_.reset();
}

// Called every frame of the video but touches the label only when the whole second changes: 5, 4,
// 3 and so on.
void HouseAds::SetCountdownText(int seconds) {
  if (seconds == shownSeconds_) return;
  shownSeconds_ = seconds;
  UILabel* label = countdown_.get();
  if (!label) return;
  char text[32];
  std::snprintf(text, sizeof text, "REWARD IN %d", seconds);
  label->SetText(text);
}

}  // namespace zr
