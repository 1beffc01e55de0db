/*
 * Gathers one play session into a Replay while the game runs, and encodes it each time a run ends.
 * Start makes the room and hooks into game events and pause changes; recording itself begins with
 * WorldBuilt, which stores the setup and frame 0. From then on BeginFrame, called before each
 * engine frame, moves the inputs collected in pending_ into the session together with the frame's
 * step. Events emitted in between go into a running hash, and run_over turns hash and figures into
 * the claim. Reaching a limit ends recording until the next Start.
 */
#include "game/replay/replay_recorder.h"

#include <algorithm>
#include <cstring>

#include "engine/core/log.h"
#include "engine/scene/engine.h"
#include "game/daily/daily_road_session.h"
#include "game/data/my_data_manager.h"
#include "game/data/play_datas.h"
#include "game/flow/game_events.h"
#include "game/replay/fnv_hash.h"
#include "game/replay/replay_codec.h"

namespace rr::replay {
namespace {

constexpr size_t kFrameInputRoom = 64;
// Equal to the codec's limit on controls; a session with more names would encode but be refused on
// decoding.
constexpr size_t kMaxControlNames = 64;

// Hashes the value's bytes as they lie in memory, so T must be plainly copyable and free of
// padding, whose content is undefined. Doubles count bit for bit: 0.0 and -0.0 give different
// hashes.
template <typename T>
uint64_t HashValue(uint64_t hash, const T& value) {
    uint8_t bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    return FnvAdd(hash, std::span<const uint8_t>(bytes, sizeof bytes));
}

// An event's name, fields and exact game time, in a form that needs no allocation.
uint64_t HashEvent(uint64_t hash, double time, std::string_view name, std::span<const EventField> fields) {
    hash = HashValue(hash, time);
    hash = FnvAdd(hash, name);
    for (const EventField& field : fields) {
        hash = FnvAdd(hash, std::string_view(field.key));
        // The type's index goes in as well, so two values of different types with equal bytes do
        // not hash alike.
        hash = HashValue(hash, static_cast<uint8_t>(field.value.index()));
        std::visit(
            [&hash](const auto& value) {
                if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string_view>) {
                    hash = FnvAdd(hash, value);
                } else {
                    hash = HashValue(hash, value);
                }
            },
            field.value);
    }
    return hash;
}

// Takes the first field with this key that holds an int64_t. A missing field, or one of another
// type, gives 0 without any notice, so the keys asked for in OnEvent must match the ones run_over
// is emitted with.
int64_t IntegerField(std::span<const EventField> fields, std::string_view key) {
    for (const EventField& field : fields) {
        if (key == field.key && std::holds_alternative<int64_t>(field.value)) {
            return std::get<int64_t>(field.value);
        }
    }
    return 0;
}

}  // namespace

ReplayRecorder::ReplayRecorder(eng::Engine& engine) : engine_(engine) {}

ReplayRecorder::~ReplayRecorder() {
    // Another recorder may have taken the single observer slot since; clearing it then would cut
    // off that one.
    if (GameEvents::Observed(this)) {
        GameEvents::Observe(nullptr, nullptr);
    }
    // The hook's lambda holds this, so it must not outlive the recorder. The engine in turn must
    // outlive both.
    if (pauseHook_ >= 0) {
        engine_.RemoveHook(pauseHook_);
    }
}

void ReplayRecorder::Start(const RecorderSettings& settings) {
    settings_ = settings;
    started_ = true;
    session_ = Replay{};
    session_.gameVersion = settings.gameVersion;
    session_.sceneHash = settings.sceneHash;
    session_.ticksPerSecond = settings.ticksPerSecond;
    session_.stepTicks.reserve(kMaxSessionFrames);
    session_.inputs.reserve(kMaxSessionInputs);
    session_.claim.checkpoints.reserve(kMaxSessionFrames / kCheckpointFrames + 1);
    pending_.reserve(kFrameInputRoom);
    session_.controls.reserve(kMaxControlNames);
    // The state at the start is only remembered; later changes against it become inputs.
    focusPaused_ = engine_.PausedFor(eng::PauseReason::Focus);
    GameEvents::Observe(&ReplayRecorder::Observe, this);
    // A second Start keeps the hook of the first, or each focus change would be handled twice.
    if (pauseHook_ < 0) {
        pauseHook_ = engine_.AddHook(
            eng::FramePhase::PauseChanged, [this] { NoteFocus(); }, eng::HookRuns::Always);
    }
}

// Logs only if a recording was under way, which also keeps a second call silent. Clearing started_
// makes the other entry points return early, so a later world build does not resume; the last
// encoded replay stays available.
void ReplayRecorder::Stop(const std::string& why) {
    if (recording_) {
        eng::Log::Warning("replay: " + why + "; the session's later runs keep no replay");
    }
    recording_ = false;
    started_ = false;
}

void ReplayRecorder::Append(const FrameInput& input) {
    // The 65th input ends the recording instead of being dropped, because a replay that lacks one
    // input no longer describes the session.
    if (pending_.size() < kFrameInputRoom) {
        pending_.push_back(input);
    } else {
        Stop("more than " + std::to_string(kFrameInputRoom) + " inputs came in one frame");
    }
}

void ReplayRecorder::NoteFocus() {
    const bool paused = engine_.PausedFor(eng::PauseReason::Focus);
    // Called from the pause hook and from BeginFrame; comparing with the last known state makes
    // sure one change is noted once, whichever comes first.
    if (started_ && paused != focusPaused_) {
        Append({0, paused ? FrameInput::Kind::FocusLost : FrameInput::Kind::FocusBack});
    }
    focusPaused_ = paused;
}

void ReplayRecorder::NoteControl(std::string_view name) {
    if (!started_) {
        return;
    }
    std::vector<std::string>& names = session_.controls;
    auto found = std::find(names.begin(), names.end(), name);
    if (found == names.end()) {
        if (names.size() >= kMaxControlNames) {
            Stop("more than " + std::to_string(kMaxControlNames) + " controls were clicked by name");
            return;
        }
        found = names.insert(names.end(), std::string(name));
    }
    // The index stays valid because names are only appended. Clicks on "a", "b", "a" are stored as
    // 0, 1, 0.
    Append({0, FrameInput::Kind::Control, 0, 0, static_cast<uint32_t>(found - names.begin())});
}

void ReplayRecorder::NoteBackKey() {
    if (started_) {
        Append({0, FrameInput::Kind::BackKey});
    }
}

void ReplayRecorder::BeginFrame(uint32_t ticks) {
    if (!started_) {
        return;
    }
    NoteFocus();
    for (const eng::PointerEvent& event : engine_.GetInput().Events()) {
        Append({0,
                event.kind == eng::PointerEvent::Kind::Down ? FrameInput::Kind::Press
                                                            : FrameInput::Kind::Release,
                event.position.x, event.position.y});
    }
    if (!recording_) {
        // Only the frame that builds the world is kept: it becomes frame 0.
        const eng::Time& time = engine_.GetTime();
        frameStart_ = {time.time,       time.unscaledTime,  time.fixedTime, engine_.FixedStepBacklog(),
                       time.frameCount, time.fixedStepCount};
        frameTicks_ = ticks;
        return;
    }
    const auto frame = static_cast<uint32_t>(session_.stepTicks.size());
    // Frames 0 to kMaxSessionFrames - 1 are kept. Waiting inputs are counted too, so the loop
    // below cannot push past the reserved room.
    if (frame >= kMaxSessionFrames || session_.inputs.size() + pending_.size() > kMaxSessionInputs) {
        Stop("the session is longer than a replay holds (" + std::to_string(kMaxSessionFrames) + " frames, " +
             std::to_string(kMaxSessionInputs) + " inputs)");
        return;
    }
    // Keeps the low 32 bits of the hash over the events of all recorded frames before this one. It
    // is taken ahead of this frame's own events, so n checkpoints imply more than n full
    // intervals' worth of frames, within the limit ReadClaim sets.
    if (frame % kCheckpointFrames == 0) {  // frame 0 is never here: it was taken at the world build
        session_.claim.checkpoints.push_back(static_cast<uint32_t>(eventHash_));
    }
    session_.stepTicks.push_back(ticks);
    for (FrameInput input : pending_) {
        input.frame = frame;
        session_.inputs.push_back(input);
    }
    pending_.clear();
}

void ReplayRecorder::WorldBuilt() {
    // A world built while recording, as for a second run, does not begin anew: frames, inputs and
    // hash carry on.
    if (!started_ || recording_) {
        return;
    }
    const MyDataManager* profile = MyDataManager::instance;
    RunSetup& setup = session_.setup;
    setup.seed = engine_.GetRandom().Seed();
    // Without a profile these fields keep the defaults that Start gave the session.
    if (profile) {
        setup.tank = profile->nChooseTankIndex;
        setup.bulletLevel = profile->nBulletLevel;
        setup.powerLevel = profile->nPowerLevel;
        setup.weightLevel = profile->nWeightLevel;
        setup.earnMoneyLevel = profile->nEarnMoneyLevel;
        setup.coins = profile->lCoins;
        setup.bestScore = profile->lBestScore;
        setup.bulletUpNeedCoin = profile->lBulletUpNeedCoin;
        setup.powerUpNeedCoin = profile->lPowerUpNeedCoin;
        setup.weightUpNeedCoin = profile->lWeightUpNeedCoin;
        setup.earnMoneyUpNeedCoin = profile->lEarnMoneyUpNeedCoin;
        setup.unlockedTanks = profile->bLockTankState;
        setup.audio = profile->bIsAudio;
        setup.lastHourlyRewardMicros = profile->dtLastGetCoinDatatime.micros;
    }
    setup.clockMicros = engine_.GetClock().Now().micros;
    setup.signedIn = settings_.signedIn;
    setup.bonusShells = PlayDatas::N_nBDAddBullet;
    setup.bonusMoney = PlayDatas::F_AddMoney;
    setup.viewWidth = settings_.viewWidth;
    setup.viewHeight = settings_.viewHeight;
    session_.start = frameStart_;
    // BeginFrame has already run for this frame without storing it, so its step is added here as
    // frame 0.
    session_.stepTicks.push_back(frameTicks_);
    for (const FrameInput& input : pending_) {
        session_.inputs.push_back(input);
    }
    pending_.clear();
    // Events emitted before this point are not part of the hash, since OnEvent ignores them until
    // recording_ is set.
    eventHash_ = kFnvOffset;
    recording_ = true;
}

void ReplayRecorder::Observe(void* self, std::string_view name, std::span<const EventField> fields) {
    static_cast<ReplayRecorder*>(self)->OnEvent(name, fields);
}

void ReplayRecorder::OnEvent(std::string_view name, std::span<const EventField> fields) {
    // Whether and when a save reaches the disk is not the run's doing (a thread of the store syncs it).
    if (!recording_ || name == "saved" || name == "save_failed") {
        return;
    }
    // Hashed before the name is tested, so the claim's hash includes the run_over event itself.
    eventHash_ = HashEvent(eventHash_, engine_.GetTime().time, name, fields);
    if (name != "run_over") {
        return;
    }
    ++runsOver_;
    Claim& claim = session_.claim;
    claim.metres = IntegerField(fields, "metres");
    claim.coins = IntegerField(fields, "coins");
    claim.shellsLeft = static_cast<int32_t>(IntegerField(fields, "shells_left"));
    // BeginFrame has already stored the frame under way, so it is counted: a run that ends in
    // frame 0 claims 1 frame.
    claim.frames = static_cast<uint32_t>(session_.stepTicks.size());
    // Counts from 1, the lowest run index ReadClaim accepts.
    claim.runIndex = runsOver_;
    claim.eventHash = eventHash_;
    if (const auto* daily = engine_.FindService<DailyRoadSession>(); daily && daily->Day()) {
        session_.setup.hasDailyDay = true;
        session_.setup.dailyDay = *daily->Day();
    }
    // The run is over: encoding it may take memory now.
    lastReplay_ = EncodeReplay(session_);
    if (MyDataManager::instance) {
        MyDataManager::instance->KeepRunReplay(lastReplay_);
    }
}

}  // namespace rr::replay
