/*
 * Plays the part of an ad service on a clock that advances only in Step. Load and Show merely
 * queue a delivery, and Initialize merely notes its start; Step later does the work and tells the
 * listeners. A showing suspends the world, puts up the card and pauses the playing sounds; it ends
 * over two steps, the first closing the card and the second resuming the game and reporting the
 * outcome. Whether a request succeeds is decided when it is delivered, not when it is made.
 */
#include "engine/services/offline_ad_service.h"

#include "engine/audio.h"
#include "engine/input.h"
#include "engine/services/service_settings.h"
#include "engine/services/services_system.h"

#include <algorithm>

namespace gloam {

namespace {

std::optional<ServiceFailure> Injected(ServiceError error, const std::string& message) {
  if (error == ServiceError::None) return std::nullopt;
  return ServiceFailure{error, message};
}

// Pauses every sound of the game that plays, as an app's sounds pause under a real
// interstitial; the ones paused here are those to go on after it, so a sound that was paused
// already (the pause menu's) stays paused.
std::vector<Ref<AudioSource>> PausePlaying(const World& world) {
  std::vector<Ref<AudioSource>> paused;
  for (SceneObject* object : world.AllObjects())
    for (AudioSource* source : object->GetAll<AudioSource>())
      if (source->IsPlaying() && !source->IsPaused()) {
        source->Pause();
        paused.emplace_back(source);
      }
  return paused;
}

bool ValidGameId(const std::string& id) {
  // Space is excluded along with control characters. Bytes above 127 fail whether char is signed
  // or not: they are either negative or too large.
  return !id.empty() && id.size() <= 64 &&
         std::all_of(id.begin(), id.end(), [](char c) { return c > ' ' && c < 127; });
}

}  // namespace

GLOAM_DESCRIBE(OfflineAdService, void) {
  r.ClassWideProperty("showing", &OfflineAdService::ShowingNow);
  r.ClassWideProperty("completedShows", &OfflineAdService::CompletedShows);
}

namespace {
const OfflineAdService* Running() {
  World* world = World::CurrentOrNull();
  // The cast yields null when the world runs another kind of ad service; the two class-wide
  // queries then answer false and 0.
  return world ? dynamic_cast<const OfflineAdService*>(&world->Get<ServicesSystem>().Ads()) : nullptr;
}
}  // namespace

bool OfflineAdService::ShowingNow() {
  const OfflineAdService* service = Running();
  return service && service->Showing();
}

int OfflineAdService::CompletedShows() {
  const OfflineAdService* service = Running();
  return service ? service->completed_ : 0;
}

bool OfflineAdService::IsSupported() const { return ServiceSettings::adSupported; }

void OfflineAdService::Initialize(const std::string& gameId, bool testMode,
                                  std::weak_ptr<AdInitListener> listener) {
  // Later calls leave the first one's identifier, mode and listener in place, and their own
  // listener is not kept.
  if (init_ != InitState::NotStarted) return;
  init_ = InitState::Running;
  initStartedAt_ = clock_;
  gameId_ = gameId;
  testMode_ = testMode;
  initListener_ = std::move(listener);
}

void OfflineAdService::Load(const std::string& placementId, std::weak_ptr<AdLoadListener> listener) {
  const double due = clock_ + std::max(ServiceSettings::adLoadSeconds, 0.0f);
  // The strings and the weak listener are captured by value, as the caller's arguments are gone by
  // the time this runs.
  deliveries_.push_back({due, [this, placementId, listener] { FinishLoad(placementId, listener); }});
}

void OfflineAdService::Show(const std::string& placementId, std::weak_ptr<AdShowListener> listener) {
  // Due at once, so it runs in the next step. A Load with no delay queued just before it is
  // delivered first, and the Show finds its placement loaded.
  deliveries_.push_back({clock_, [this, placementId, listener] { StartShow(placementId, listener); }});
}

void OfflineAdService::Step(double seconds) {
  clock_ += seconds;
  // The card and the start-up come before the deliveries: a Load delivered in the step that
  // completes initialisation already succeeds, and a new card first looks at input one step after
  // it appears.
  StepCard();
  StepInitialization();
  // Only what was due before this step began: a request made while delivering waits a step.
  std::vector<Delivery> due;
  // Requests still waiting move to the front and the due ones to the back, both in the order they
  // were made. At clock 5, dues of 5, 6 and 4 leave 6 queued and run 5, then 4.
  const auto later = std::stable_partition(deliveries_.begin(), deliveries_.end(),
                                           [&](const Delivery& d) { return d.due > clock_; });
  // The due entries leave the queue before they run, because a listener may call Load or Show, and
  // growing deliveries_ during a loop over it would invalidate the iterators.
  std::move(later, deliveries_.end(), std::back_inserter(due));
  deliveries_.erase(later, deliveries_.end());
  for (const Delivery& d : due) d.deliver();
}

void OfflineAdService::StepInitialization() {
  if (init_ != InitState::Running || clock_ - initStartedAt_ < ServiceSettings::adInitSeconds) return;
  // An injected error takes precedence over the check of the identifier.
  std::optional<ServiceFailure> failure =
      Injected(ServiceSettings::adInitError, ServiceSettings::adInitMessage);
  if (!failure && !ValidGameId(gameId_))
    failure = ServiceFailure{ServiceError::InvalidArgument,
                             "the game identifier must be 1 to 64 printable characters"};
  // The state is settled before the listener is called and also when the listener has gone.
  init_ = failure ? InitState::Failed : InitState::Done;
  const auto listener = initListener_.lock();
  if (!listener) return;
  if (failure)
    listener->OnInitializationFailed(failure->error, failure->message);
  else
    listener->OnInitializationComplete();
}

void OfflineAdService::FinishLoad(const std::string& placement,
                                  const std::weak_ptr<AdLoadListener>& listener) {
  std::optional<ServiceFailure> failure;
  if (!IsInitialized())
    failure = ServiceFailure{ServiceError::NotInitialized, "the ad service is not initialised"};
  else if (placement != kInterstitialPlacement)
    failure = ServiceFailure{ServiceError::InvalidArgument, "no placement \"" + placement + "\""};
  else
    failure = Injected(ServiceSettings::adLoadError, ServiceSettings::adLoadMessage);
  // The placement counts as loaded even if nobody is left to hear it. Two loads before a showing
  // still serve only one, as StartShow erases the placement.
  if (!failure) loaded_.insert(placement);
  const auto l = listener.lock();
  if (!l) return;
  if (failure)
    l->LoadFailed(placement, failure->error, failure->message);
  else
    l->Loaded(placement);
}

std::optional<ServiceFailure> OfflineAdService::ShowRefusal(const std::string& placement) const {
  if (showing_) return ServiceFailure{ServiceError::AlreadyShowing, "an ad is already showing"};
  if (!IsInitialized())
    return ServiceFailure{ServiceError::NotInitialized, "the ad service is not initialised"};
  if (!loaded_.contains(placement))
    return ServiceFailure{ServiceError::NotReady, "placement \"" + placement + "\" is not loaded"};
  return Injected(ServiceSettings::adShowError, ServiceSettings::adShowMessage);
}

void OfflineAdService::StartShow(const std::string& placement,
                                 const std::weak_ptr<AdShowListener>& listener) {
  // A refused showing returns before the erase below, so the placement stays loaded for another
  // try.
  if (const auto refusal = ShowRefusal(placement)) {
    if (const auto l = listener.lock()) l->OnShowFailure(placement, refusal->error, refusal->message);
    return;
  }
  loaded_.erase(placement);  // each load serves one showing
  world_.SetSuspended(true);
  // Completed is only a placeholder here; StepCard sets the real outcome when the card closes.
  showing_ = Shown{placement, listener, clock_, std::make_unique<HouseCard>(world_, testMode_),
                   AdCompletion::Completed, PausePlaying(world_)};
  showing_->card->ShowSecondsLeft(ServiceSettings::adCardSeconds);
  if (const auto l = listener.lock()) l->OnShowStart(placement);
}

void OfflineAdService::StepCard() {
  if (!showing_) return;
  // showing_ without a card marks an ad that has closed but not been reported. Until then the
  // world stays suspended, so the game does not resume in the step whose key press closed the
  // card.
  if (!showing_->card) {
    // Closed in the last step: the game goes on, and hears how the ad ended.
    const Shown done = std::move(*showing_);
    // Moving the contents out does not empty the optional, so it is reset by hand, before the
    // listener runs and can ask whether an ad is showing.
    showing_.reset();
    world_.SetSuspended(false);
    for (const Ref<AudioSource>& source : done.paused)
      if (source) source->UnPause();
    ++completed_;
    if (const auto l = done.listener.lock()) l->OnShowComplete(done.placement, done.completion);
    return;
  }
  // With a card of 5 seconds started at 12.0 and the clock at 14.5, 2.5 are left and the card
  // reads 3.
  const double left = ServiceSettings::adCardSeconds - (clock_ - showing_->startedAt);
  const bool skipped = PlayerClosed();
  if (!skipped && left > 0) {
    showing_->card->ShowSecondsLeft(static_cast<float>(left));
    return;
  }
  // A press in the very step in which the time runs out counts as skipped.
  showing_->completion = skipped ? AdCompletion::Skipped : AdCompletion::Completed;
  showing_->card->Close(world_);
  showing_->card.reset();
}

bool OfflineAdService::PlayerClosed() const {
  const InputSystem& input = world_.Get<InputSystem>();
  for (DeviceKind kind : {DeviceKind::Keyboard, DeviceKind::Mouse, DeviceKind::Gamepad, DeviceKind::Pen})
    for (const InputDevice* device : input.Devices(kind))
      for (const InputControl& control : device->controls())
        if (control.IsButton() && control.WasPressedThisFrame()) return true;
  // A tap closes the card when the finger lifts.
  if (const Touchscreen* screen = input.touchscreen())
    for (const Touch& touch : screen->touches())
      if (touch.phase == TouchPhase::Ended) return true;
  return false;
}

}  // namespace gloam
