/*
 * Runs timed jobs, one full-screen advert at a time and its events from a single pump per frame.
 * Each pump calls the frame-start callbacks, then advances the advert, then runs the jobs that are
 * due. BeginAdvert puts the card up and pauses the engine; AdvanceAdvert or Cancel takes it down
 * and resumes. Owners are plain pointers used as tags for cancelling, so an owner that goes away
 * must call Cancel first if its jobs or callback refer to it.
 */
#include "sdk/ads/ad_simulator.h"

#include <algorithm>
#include <utility>

#include "engine/scene/engine.h"

namespace sdk {
namespace {

// Chances of 0 or less and 1 or more are settled without taking a number from the generator, so
// such settings leave the engine's random sequence untouched.
bool Draw(eng::Random& random, float chance) {
    if (chance <= 0) {
        return false;
    }
    return chance >= 1 || random.Value() < chance;
}

}  // namespace

// Matches whole words, case-sensitively; AsDrawn has no word, and any other text gives nullopt.
std::optional<NextShow> ParseNextShow(std::string_view word) {
    if (word == "complete") {
        return NextShow::Complete;
    }
    if (word == "skip") {
        return NextShow::Skip;
    }
    if (word == "fail") {
        return NextShow::Fail;
    }
    return std::nullopt;
}

// lastPump_ starts at the current time, so the first pump's step does not include the time before
// the simulator existed.
AdSimulator::AdSimulator(eng::Engine& engine) : engine_(engine), lastPump_(Now()) {
    jobs_.reserve(kJobRoom);
    batch_.reserve(kJobRoom);
    // The networks keep their own time: an advert counts down while the game under it is paused.
    hook_ = engine_.AddHook(
        eng::FramePhase::AfterUpdate, [this] { Pump(); }, eng::HookRuns::Always);
}

AdSimulator::~AdSimulator() {
    engine_.RemoveHook(hook_);
}

double AdSimulator::Now() const {
    return engine_.GetTime().unscaledTime;
}

void AdSimulator::Cover(bool covered) {
    engine_.SetPaused(eng::PauseReason::Covered, covered);
}

void AdSimulator::Emit(std::string_view name, std::initializer_list<AdEventField> fields) const {
    // A sink without a listening function counts as listened to. The fields are views into the
    // caller's data, so a sink that keeps them past the call must copy the text.
    if (!sink_ || (listening_ && !listening_())) {
        return;
    }
    sink_(name, std::span<const AdEventField>(fields.begin(), fields.size()));
}

void AdSimulator::After(double seconds, const void* owner, QueuedCall job) {
    // A negative delay counts as zero, and order_ records the queueing order for jobs due at the
    // same moment.
    jobs_.push_back({Now() + std::max(0.0, seconds), order_++, owner, std::move(job)});
}

void AdSimulator::Cancel(const void* owner) {
    std::erase_if(jobs_, [owner](const Job& job) { return job.owner == owner; });
    for (Job& job : batch_) {
        if (job.owner == owner) {
            // Entries in batch_ are blanked, not erased, because Pump may be walking that list by
            // index when a job calls Cancel.
            job.run = nullptr;
        }
    }
    if (showing_ && showing_->owner == owner) {
        // The advert's done callback is dropped without being called, and no "ad_end" is emitted.
        showing_.reset();
        Cover(false);
    }
}

int AdSimulator::AddFrameStart(std::function<void()> fn) {
    frameStarts_.emplace_back(++frameStartIds_, std::move(fn));
    return frameStartIds_;
}

void AdSimulator::RemoveFrameStart(int id) {
    std::erase_if(frameStarts_, [id](const auto& entry) { return entry.first == id; });
}

bool AdSimulator::DrawFill(std::string_view network, AdFormat format, std::string_view placement) {
    // A script's override replaces the draw, so no random number is used for that load.
    const bool filled = fillOverride_ ? *fillOverride_ : Draw(engine_.GetRandom(), settings_.fillRate);
    Emit("ad_load",
         {{"network", network}, {"format", FormatKey(format)}, {"placement", placement}, {"filled", filled}});
    return filled;
}

std::optional<std::string> AdSimulator::BeginAdvert(std::string_view network, AdFormat format,
                                                    std::string_view placement, const void* owner,
                                                    AdvertDone done) {
    std::optional<std::string> failure;
    if (showing_) {
        failure = "another advert is already showing";
    } else {
        // The script's choice serves one show and then falls back to AsDrawn. A show refused
        // because another advert is up does not use it up.
        const NextShow next = std::exchange(nextShow_, NextShow::AsDrawn);
        // Complete and Skip bypass the failure draw, so a scripted show cannot fail by chance.
        if (next == NextShow::Fail ||
            (next == NextShow::AsDrawn && Draw(engine_.GetRandom(), settings_.showFailRate))) {
            failure = "the advert could not be played";
        } else {
            showing_.emplace(ShowingAdvert{AdOverlay(std::string(network), format, std::string(placement),
                                                     settings_.advertSeconds, settings_.skipAfterSeconds),
                                           owner, std::move(done),
                                           next == NextShow::Skip       ? std::optional(AdvertEnd::Skipped)
                                           : next == NextShow::Complete ? std::optional(AdvertEnd::Completed)
                                                                        : std::nullopt});
        }
    }
    if (failure) {
        Emit("ad_show_failed", {{"network", network},
                                {"format", FormatKey(format)},
                                {"placement", placement},
                                {"reason", *failure}});
    } else {
        Emit("ad_show", {{"network", network}, {"format", FormatKey(format)}, {"placement", placement}});
        // A full-screen advert covers the app, which pauses until the advert closes.
        Cover(true);
    }
    return failure;
}

void AdSimulator::AdvanceAdvert(double seconds) {
    if (!showing_) {
        return;
    }
    AdOverlay& overlay = showing_->overlay;
    overlay.Advance(seconds);
    // The player's request wins over a scripted or timed end.
    std::optional<AdvertEnd> end = overlay.Requested();
    // With skipAfterSeconds at 2, a scripted skip ends the advert at the first pump where at least
    // 2 seconds have elapsed.
    if (!end && showing_->scripted == AdvertEnd::Skipped && overlay.Elapsed() >= settings_.skipAfterSeconds) {
        end = AdvertEnd::Skipped;
    }
    // A scripted advert ends with its countdown even when endsBySelf is off, so a script need not
    // press the control.
    if (!end && overlay.SecondsLeft() <= 0 && (settings_.endsBySelf || showing_->scripted)) {
        end = AdvertEnd::Completed;
    }
    if (!end) {
        return;
    }
    // The advert is moved out and the pause lifted before done runs, so done can begin another
    // advert without being refused, and that advert's pause is not undone here.
    ShowingAdvert finished = std::move(*showing_);
    showing_.reset();
    Cover(false);
    Emit("ad_end", {{"network", finished.overlay.Network()},
                    {"format", FormatKey(finished.overlay.Format())},
                    {"placement", finished.overlay.Placement()},
                    {"outcome", *end == AdvertEnd::Completed ? "completed" : "skipped"}});
    if (finished.done) {
        finished.done(*end);
    }
}

void AdSimulator::Pump() {
    const double now = Now();
    const double step = now - lastPump_;
    lastPump_ = now;
    for (size_t i = 0; i < frameStarts_.size(); ++i) {
        frameStarts_[i].second();
    }
    // Advanced before the jobs run, so an advert that a job starts is first advanced in the next
    // pump and keeps its full countdown.
    AdvanceAdvert(step);
    // Jobs added by a job wait for the next pump, so a chain of zero delays cannot spin within one frame.
    for (auto it = jobs_.begin(); it != jobs_.end();) {
        if (it->due <= now) {
            batch_.push_back(std::move(*it));
            it = jobs_.erase(it);
        } else {
            ++it;
        }
    }
    // Jobs run by due time, then by queueing order: one due at 2.5 runs before one due at 3.0 even
    // if it was queued later.
    std::sort(batch_.begin(), batch_.end(),
              [](const Job& a, const Job& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    // Cancel clears the jobs of a destroyed owner in the batch too, so each is checked right before it runs.
    for (size_t i = 0; i < batch_.size(); ++i) {
        if (batch_[i].run) {
            // Moved to a local so that a job cancelling its own owner does not destroy the
            // callable while it runs.
            auto run = std::move(batch_[i].run);
            batch_[i].run = nullptr;
            run();
        }
    }
    // Clearing keeps the capacity, so later pumps can reuse the room.
    batch_.clear();
}

}  // namespace sdk
