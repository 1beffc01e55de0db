#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/ads/ad_event_field.h"
#include "sdk/ads/ad_format.h"
#include "sdk/ads/ad_overlay.h"
#include "sdk/ads/ad_settings.h"
#include "sdk/ads/queued_call.h"

namespace eng {
class Engine;
}

namespace sdk {

// What a script asks of the next advert that is shown.
enum class NextShow { AsDrawn, Complete, Skip, Fail };
// "complete", "skip" or "fail", as a script writes it.
std::optional<NextShow> ParseNextShow(std::string_view word);

// The shared machinery of both local ad networks, an engine service: delays on the networks' own clock
// (the engine's unscaled time, which runs on while the game is paused), fill and failure draws from the
// engine's generator, the one advert on screen, script overrides and automation events. While a
// full-screen advert is on screen the engine is paused (PauseReason::Covered), as a phone pauses an app
// that an advert covers. Everything here runs on the main thread, inside the engine's frame.
class AdSimulator {
  public:
    using EventSink = std::function<void(std::string_view name, std::span<const AdEventField> fields)>;
    using AdvertDone = std::function<void(AdvertEnd)>;

    explicit AdSimulator(eng::Engine& engine);
    ~AdSimulator();
    AdSimulator(const AdSimulator&) = delete;
    AdSimulator& operator=(const AdSimulator&) = delete;

    void Configure(AdSettings settings) { settings_ = std::move(settings); }
    const AdSettings& Settings() const { return settings_; }

    // Script controls: "ads fill on|off" makes every load fill or none; "ads next ..." decides the next show.
    void SetFill(bool fill) { fillOverride_ = fill; }
    void SetNextShow(NextShow next) { nextShow_ = next; }

    // Connects the automation events: "ad_load", "ad_show", "ad_show_failed", "ad_end". `listening`, when
    // given, tells whether anyone behind the sink wants events right now.
    void SetEventSink(EventSink sink, std::function<bool()> listening = {}) {
        sink_ = std::move(sink);
        listening_ = std::move(listening);
    }
    // Hands the fields on as they are, when a sink is connected and listening.
    void Emit(std::string_view name, std::initializer_list<AdEventField> fields) const;

    // Runs `job` on the main thread once `seconds` have passed on the networks' clock (in the frame's ad
    // pump).
    // Queueing allocates nothing while no more jobs are pending than the lists have room for.
    void After(double seconds, const void* owner, QueuedCall job);
    // Drops the owner's pending jobs, and its advert if one is showing (the card goes away unreported).
    void Cancel(const void* owner);
    // Called at the start of every ad pump, before due jobs run (network A drains its main-thread queue).
    int AddFrameStart(std::function<void()> fn);
    void RemoveFrameStart(int id);

    // Draws whether a load of `placement` fills, and reports the load.
    bool DrawFill(std::string_view network, AdFormat format, std::string_view placement);

    // Starts showing an advert, or returns why it cannot be shown (another advert is up, the script or
    // the failure draw says it fails). `done` is called from a later pump when the advert ends.
    std::optional<std::string> BeginAdvert(std::string_view network, AdFormat format,
                                           std::string_view placement, const void* owner, AdvertDone done);
    AdOverlay* Showing() { return showing_ ? &showing_->overlay : nullptr; }
    const AdOverlay* Showing() const { return showing_ ? &showing_->overlay : nullptr; }

    // One ad pump; the engine calls it after every frame's updates.
    void Pump();

  private:
    struct Job {
        double due;
        uint64_t order;
        const void* owner;
        QueuedCall run;
    };
    struct ShowingAdvert {
        AdOverlay overlay;
        const void* owner;
        AdvertDone done;
        std::optional<AdvertEnd> scripted;
    };
    // Room for more jobs than the networks keep pending, so that not even the first loads grow the lists.
    static constexpr size_t kJobRoom = 32;

    void AdvanceAdvert(double seconds);
    void Cover(bool covered);
    double Now() const;

    eng::Engine& engine_;
    AdSettings settings_;
    std::optional<bool> fillOverride_;
    NextShow nextShow_ = NextShow::AsDrawn;
    EventSink sink_;
    std::function<bool()> listening_;
    std::vector<Job> jobs_;
    std::vector<Job> batch_;  // the jobs due in the running pump
    uint64_t order_ = 0;
    std::vector<std::pair<int, std::function<void()>>> frameStarts_;
    int frameStartIds_ = 0;
    std::optional<ShowingAdvert> showing_;
    double lastPump_ = 0;
    int hook_ = 0;
};

}  // namespace sdk
