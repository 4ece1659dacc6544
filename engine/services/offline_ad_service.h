#pragma once
// The ad service the game ships with: no network and no vendor, our own house card as the only
// ad. It behaves as an online one does towards the game: initialisation answers some time after
// it was asked for, a load takes a moment, and a shown interstitial covers the game — the World
// is suspended and its sounds paused under it — until its seconds are up or the player closes it
// with a tap, a click, a key or a gamepad button. Every outcome reaches its listener from Step, on the main thread.
//
// The timings and failures to inject come from ServiceSettings. The game is resumed, and the
// completion reported, in the frame after the card went, so the press that closed the card is no
// longer "this frame's" press when the game's hooks run again.

#include "engine/audio.h"
#include "engine/services/ad_service.h"
#include "engine/services/house_card.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace gloam {

class OfflineAdService final : public AdService {
  GLOAM_STATIC_CLASS(OfflineAdService)

 public:
  // The placements the house serves.
  static constexpr const char* kInterstitialPlacement = "Interstitial_Android";

  explicit OfflineAdService(World& world) : world_(world) {}

  bool IsInitialized() const override { return init_ == InitState::Done; }
  bool IsSupported() const override;
  void Initialize(const std::string& gameId, bool testMode,
                  std::weak_ptr<AdInitListener> listener) override;
  void Load(const std::string& placementId, std::weak_ptr<AdLoadListener> listener) override;
  void Show(const std::string& placementId, std::weak_ptr<AdShowListener> listener) override;
  void Step(double seconds) override;

  bool Showing() const { return showing_.has_value(); }
  // Of the running World's offline service (playtests read them as OfflineAdService::showing):
  // whether a card is up or the game still waits to resume, and how many showings completed.
  static bool ShowingNow();
  static int CompletedShows();

 private:
  enum class InitState { NotStarted, Running, Done, Failed };
  struct Delivery {
    double due;
    std::function<void()> deliver;
  };
  struct Shown {
    std::string placement;
    std::weak_ptr<AdShowListener> listener;
    double startedAt;
    std::unique_ptr<HouseCard> card;  // gone once closed; the game resumes in the next step
    AdCompletion completion = AdCompletion::Completed;
    std::vector<Ref<AudioSource>> paused;  // the sounds the card paused, to go on after it
  };

  void StepInitialization();
  void StepCard();
  void FinishLoad(const std::string& placement, const std::weak_ptr<AdLoadListener>& listener);
  void StartShow(const std::string& placement, const std::weak_ptr<AdShowListener>& listener);
  std::optional<ServiceFailure> ShowRefusal(const std::string& placement) const;
  bool PlayerClosed() const;

  World& world_;
  double clock_ = 0;  // real seconds of this service's steps
  InitState init_ = InitState::NotStarted;
  double initStartedAt_ = 0;
  std::string gameId_;
  bool testMode_ = false;
  std::weak_ptr<AdInitListener> initListener_;
  std::set<std::string> loaded_;
  std::vector<Delivery> deliveries_;
  std::optional<Shown> showing_;
  int completed_ = 0;
};

}  // namespace gloam
