/*
 * Turns a Replay into one checksummed run of bytes and back. Encoding writes a mark, the version,
 * the setup, the start time, the counts, the control names, a stream of frame records and the
 * claim, then a hash of all of it. Decoding checks size, mark and hash before it parses, then
 * reads the same fields in the same order through one ByteReader, whose failure state is looked at
 * once more at the end. Each Write function has a Read twin, and the two must change together,
 * since the bytes carry no field names.
 */
#include "game/replay/replay_codec.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "game/replay/byte_reader.h"
#include "game/replay/byte_writer.h"
#include "game/replay/fnv_hash.h"

namespace rr::replay {
namespace {

constexpr uint8_t kMagic[4] = {'R', 'R', 'P', 'L'};
constexpr size_t kMaxGameVersion = 64;
// Bounds both the chosen tank's index (0..63) and the number of lock flags.
constexpr size_t kMaxTanks = 64;
// A billion still fits the uint32_t this is cast to, and so does a step, which may be at most one
// second of ticks.
constexpr uint64_t kMaxTicksPerSecond = 1'000'000'000;
// Besides the levels this limits the bonus shells, in both directions, and the claimed shells
// left.
constexpr int64_t kMaxLevel = 1'000'000;
constexpr int64_t kMaxView = 16384;
constexpr size_t kMaxControls = 64;
constexpr size_t kMaxControlName = 64;

// A bit added to press (0) or release (1), which gives the values 4 and 5. Control (2) has no such
// form, so 6 is refused on reading.
constexpr uint64_t kSamePlace = 4;

// The frame stream: records whose low two bits say what they are.
enum Record : uint64_t {
    // A record is (value << 2) | kind: 6 is binary 110, kind 2 with value 1, a pointer release.
    kRepeat = 0,  // (value + 1) frames with the current step
    kStep = 1,    // one frame whose step is the last one plus the zigzag value
    // value 0: press, 1: release (then x and y as floats), 2: control (then its index); a press or
    // release with kSamePlace at the place of the pointer event before it (no floats).
    kPointer = 2,
    kFocus = 3,  // value 0: focus lost, 1: focus back, 2: the back key; before the next frame
};

// Folds the sign into the lowest bit so that small changes either way stay small numbers: 0, -1,
// 1, -2 become 0, 1, 2, 3.
uint64_t Zigzag(int64_t value) {
    return (static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63);
}

int64_t Unzigzag(uint64_t raw) {
    // The low bit picks a mask of all zeros or all ones: raw 3 gives 1 ^ -1 = -2, and raw 2 gives
    // 1 ^ 0 = 1.
    return static_cast<int64_t>(raw >> 1) ^ -static_cast<int64_t>(raw & 1);
}

// The order here is the format. ReadSetup takes the fields back one by one, so a new field needs a
// version check on both sides, as the daily day has.
void WriteSetup(ByteWriter& out, const RunSetup& s, uint32_t version) {
    out.Fixed64(s.seed);
    // The levels are widened to int64_t because a braced list in a for loop needs one element
    // type.
    for (int64_t value : {int64_t{s.tank}, int64_t{s.bulletLevel}, int64_t{s.powerLevel},
                          int64_t{s.weightLevel}, int64_t{s.earnMoneyLevel}, s.coins, s.bestScore,
                          s.bulletUpNeedCoin, s.powerUpNeedCoin, s.weightUpNeedCoin, s.earnMoneyUpNeedCoin}) {
        out.Signed(value);
    }
    out.Varint(s.unlockedTanks.size());
    for (bool unlocked : s.unlockedTanks) {
        out.Byte(unlocked ? 1 : 0);
    }
    out.Byte(s.audio ? 1 : 0);
    out.Signed(s.clockMicros);
    out.Signed(s.lastHourlyRewardMicros);
    out.Byte(s.signedIn ? 1 : 0);
    out.Signed(s.bonusShells);
    out.Float(s.bonusMoney);
    out.Varint(static_cast<uint64_t>(s.viewWidth));
    out.Varint(static_cast<uint64_t>(s.viewHeight));
    if (version >= 2) {
        out.Byte(s.hasDailyDay ? 1 : 0);
        // The day is written even without a daily road, as 0, because ReadSetup reads it whatever
        // the flag says.
        out.Signed(s.hasDailyDay ? s.dailyDay : 0);
    }
}

bool ReadFlag(ByteReader& in, const char* what) {
    return in.Bounded(what, 0, 1) != 0;
}

// Reads what WriteSetup wrote and holds each number to a range where one is given. The narrowing
// casts rely on those ranges: the largest level, a million, fits int32_t easily.
RunSetup ReadSetup(ByteReader& in, uint32_t version) {
    RunSetup s;
    s.seed = in.Fixed64("the seed");
    s.tank = static_cast<int32_t>(in.SignedBounded("the tank", 0, kMaxTanks - 1));
    for (int32_t* level : {&s.bulletLevel, &s.powerLevel, &s.weightLevel, &s.earnMoneyLevel}) {
        *level = static_cast<int32_t>(in.SignedBounded("a level", 0, kMaxLevel));
    }
    // A quarter of the int64_t range, so even four amounts at the limit add up without overflow.
    constexpr int64_t kMaxAmount = std::numeric_limits<int64_t>::max() / 4;
    for (int64_t* amount : {&s.coins, &s.bestScore, &s.bulletUpNeedCoin, &s.powerUpNeedCoin,
                            &s.weightUpNeedCoin, &s.earnMoneyUpNeedCoin}) {
        *amount = in.SignedBounded("an amount of the profile", 0, kMaxAmount);
    }
    const uint64_t tanks = in.Bounded("the tank count", 0, kMaxTanks);
    for (uint64_t i = 0; i < tanks && !in.Failed(); ++i) {
        s.unlockedTanks.push_back(ReadFlag(in, "a tank's lock"));
    }
    s.audio = ReadFlag(in, "the sound setting");
    s.clockMicros = in.Signed("the clock");
    s.lastHourlyRewardMicros = in.Signed("the hourly reward's time");
    s.signedIn = ReadFlag(in, "the sign-in");
    s.bonusShells = static_cast<int32_t>(in.SignedBounded("the bonus shells", -kMaxLevel, kMaxLevel));
    s.bonusMoney = in.Float("the coin bonus");
    // The later use of the bonus is arithmetic, where a NaN or an infinity would spread, so both
    // are refused here.
    if (!std::isfinite(s.bonusMoney)) {
        in.Fail("the coin bonus is not a number");
    }
    s.viewWidth = static_cast<int32_t>(in.Bounded("the view width", 0, kMaxView));
    s.viewHeight = static_cast<int32_t>(in.Bounded("the view height", 0, kMaxView));
    if (version >= 2) {
        s.hasDailyDay = ReadFlag(in, "the daily road's flag");
        // The clock's span, years 0000..9999.
        s.dailyDay = in.SignedBounded("the daily road's day", -719528, 2932896);
    }
    return s;
}

void WriteStart(ByteWriter& out, const StartTime& t) {
    out.Double(t.time);
    out.Double(t.unscaledTime);
    out.Double(t.fixedTime);
    out.Double(t.accumulator);
    out.Varint(static_cast<uint64_t>(t.frameCount));
    out.Varint(static_cast<uint64_t>(t.fixedStepCount));
}

StartTime ReadStart(ByteReader& in) {
    StartTime t;
    constexpr double kMaxSeconds = 1e9;
    for (double* seconds : {&t.time, &t.unscaledTime, &t.fixedTime, &t.accumulator}) {
        *seconds = in.Double("the start time");
        // Written as a negated range so that NaN, for which both comparisons are false, is refused
        // too.
        if (!in.Failed() && !(*seconds >= 0 && *seconds <= kMaxSeconds)) {
            in.Fail("a start time is outside 0.." + std::to_string(kMaxSeconds) + " s");
        }
    }
    // Far below the int64_t maximum, so the casts below keep the value and the counters have room
    // to go on.
    constexpr uint64_t kMaxCount = uint64_t{1} << 48;
    t.frameCount = static_cast<int64_t>(in.Bounded("the start frame", 0, kMaxCount));
    t.fixedStepCount = static_cast<int64_t>(in.Bounded("the start step", 0, kMaxCount));
    return t;
}

// Writes frames in order, with each frame's inputs before its step. Inputs must be sorted by frame
// and belong to existing frames: the loop waits at the first one that does not match, and those
// behind it would be left out although the header counts them. Steps 1, 1, 1, 2 become the records
// 9 (step +1), 4 (two repeats) and 9 (step +1).
void WriteFrames(ByteWriter& out, const Replay& replay) {
    size_t input = 0;
    uint32_t step = 0;
    float lastX = 0;
    float lastY = 0;
    uint64_t pendingRepeats = 0;
    const auto flush = [&] {
        if (pendingRepeats > 0) {
            out.Varint(((pendingRepeats - 1) << 2) | kRepeat);
            pendingRepeats = 0;
        }
    };
    for (uint32_t frame = 0; frame < replay.stepTicks.size(); ++frame) {
        for (; input < replay.inputs.size() && replay.inputs[input].frame == frame; ++input) {
            // The reader gives an input the number of frames it has decoded so far, so waiting
            // repeats must go out first or the input would land on too early a frame.
            flush();
            const FrameInput& in = replay.inputs[input];
            switch (in.kind) {
                case FrameInput::Kind::Press:
                case FrameInput::Kind::Release: {
                    // Bits, not values: -0 and 0 are different places to a replay.
                    const bool samePlace = std::memcmp(&in.x, &lastX, sizeof lastX) == 0 &&
                                           std::memcmp(&in.y, &lastY, sizeof lastY) == 0;
                    const uint64_t value =
                        uint64_t{in.kind == FrameInput::Kind::Release} | (samePlace ? kSamePlace : 0);
                    // The last place starts as 0, 0, so a first press exactly there already takes
                    // the short form: (4 << 2) | 2 = 18, with no floats after it.
                    out.Varint((value << 2) | kPointer);
                    if (!samePlace) {
                        out.Float(in.x);
                        out.Float(in.y);
                    }
                    // ReadFrames keeps the same pair by the same rule. Control and focus records
                    // leave it alone, so "same place" can reach back over them and over frames.
                    lastX = in.x;
                    lastY = in.y;
                    break;
                }
                case FrameInput::Kind::Control:
                    out.Varint((uint64_t{2} << 2) | kPointer);
                    out.Varint(in.control);
                    break;
                case FrameInput::Kind::FocusLost:
                case FrameInput::Kind::FocusBack:
                    out.Varint((uint64_t{in.kind == FrameInput::Kind::FocusBack} << 2) | kFocus);
                    break;
                case FrameInput::Kind::BackKey:
                    out.Varint((uint64_t{2} << 2) | kFocus);
                    break;
            }
        }
        const uint32_t ticks = replay.stepTicks[frame];
        // Frame 0 gets a step record even when its step is 0, because the reader refuses a stream
        // that begins with a repeat.
        if (ticks == step && frame > 0) {
            ++pendingRepeats;
            continue;
        }
        flush();
        out.Varint((Zigzag(int64_t{ticks} - int64_t{step}) << 2) | kStep);
        step = ticks;
    }
    // A run of equal steps at the very end is still waiting here; without this the reader would
    // come up short of frames.
    flush();
}

// Rebuilds steps and inputs from the records until the frame count is reached. An input record
// adds no frame, so several in a row share the number of the frame that follows them.
void ReadFrames(ByteReader& in, Replay& replay, uint64_t frames, uint64_t inputs) {
    // An input takes at least a byte, so its count was checked against the bytes left; frames repeat, and
    // their count only keeps to kMaxFrames.
    replay.stepTicks.reserve(static_cast<size_t>(std::min<uint64_t>(frames, 1u << 16)));
    replay.inputs.reserve(static_cast<size_t>(inputs));
    uint32_t step = 0;
    float lastX = 0;
    float lastY = 0;
    while (!in.Failed() && replay.stepTicks.size() < frames) {
        const uint64_t record = in.Varint("the frames");
        const uint64_t value = record >> 2;
        const auto frame = static_cast<uint32_t>(replay.stepTicks.size());
        switch (record & 3) {
            case kRepeat:
                if (frame == 0) {
                    in.Fail("the frames begin with a repeat");
                } else if (value >= frames - frame) {
                    in.Fail("the frames run past their count");
                } else {
                    replay.stepTicks.insert(replay.stepTicks.end(), value + 1, step);
                }
                break;
            case kStep: {
                // The value has lost two bits to the record kind, so the change lies within about
                // 2^61 either way and this sum cannot overflow.
                const int64_t ticks = int64_t{step} + Unzigzag(value);
                if (ticks < 0 || ticks > static_cast<int64_t>(replay.ticksPerSecond)) {
                    in.Fail("frame " + std::to_string(frame) + " has a step outside 0..1 s");
                    break;
                }
                step = static_cast<uint32_t>(ticks);
                replay.stepTicks.push_back(step);
                break;
            }
            case kPointer:
            case kFocus: {
                const bool pointer = (record & 3) == kPointer;
                // Allows 0, 1, 2, 4 and 5 for the pointer and 0, 1, 2 for focus.
                if (pointer ? (value > 2 && value != (kSamePlace | 0) && value != (kSamePlace | 1))
                            : value > 2) {
                    in.Fail("an input of an unknown kind");
                    break;
                }
                // Checked before the push, so the list stays within the room reserved for the
                // promised count.
                if (replay.inputs.size() >= inputs) {
                    in.Fail("more inputs than their count");
                    break;
                }
                FrameInput input;
                input.frame = frame;
                if (pointer && value == 2) {
                    input.kind = FrameInput::Kind::Control;
                    // With no names, size() - 1 would wrap to a huge limit, so the limit becomes 0
                    // and the check below reports the failure.
                    input.control = static_cast<uint32_t>(in.Bounded(
                        "a control's index", 0, replay.controls.empty() ? 0 : replay.controls.size() - 1));
                    if (replay.controls.empty()) {
                        in.Fail("a control is clicked but none is named");
                    }
                } else if (pointer) {
                    // The low bit alone tells release from press; it is the same with or without
                    // kSamePlace (1 and 5 are releases).
                    input.kind = (value & 1) ? FrameInput::Kind::Release : FrameInput::Kind::Press;
                    if (value & kSamePlace) {
                        input.x = lastX;
                        input.y = lastY;
                    } else {
                        input.x = in.Float("a pointer position");
                        input.y = in.Float("a pointer position");
                    }
                    if (!std::isfinite(input.x) || !std::isfinite(input.y)) {
                        in.Fail("a pointer position is not a number");
                    }
                    lastX = input.x;
                    lastY = input.y;
                } else {
                    input.kind = value == 2 ? FrameInput::Kind::BackKey
                                 : value    ? FrameInput::Kind::FocusBack
                                            : FrameInput::Kind::FocusLost;
                }
                replay.inputs.push_back(input);
                break;
            }
        }
    }
    // The loop ends with the last frame, so inputs stored after it are not consumed and show up
    // here as a count that is too small.
    if (!in.Failed() && replay.inputs.size() != inputs) {
        in.Fail("fewer inputs than their count, or inputs after the last frame");
    }
}

void WriteClaim(ByteWriter& out, const Claim& c) {
    out.Signed(c.metres);
    out.Signed(c.coins);
    out.Signed(c.shellsLeft);
    out.Varint(c.frames);
    out.Varint(c.runIndex);
    out.Fixed64(c.eventHash);
    out.Varint(c.checkpoints.size());
    for (uint32_t checkpoint : c.checkpoints) {
        out.Fixed32(checkpoint);
    }
}

// The claim may not cover more than the stream holds: its frames are limited by the decoded count,
// and its checkpoints by the number of full checkpoint intervals in those frames.
Claim ReadClaim(ByteReader& in, uint64_t frames) {
    Claim c;
    constexpr int64_t kMaxAmount = std::numeric_limits<int64_t>::max() / 4;
    c.metres = in.SignedBounded("the claimed metres", 0, kMaxAmount);
    c.coins = in.SignedBounded("the claimed coins", 0, kMaxAmount);
    c.shellsLeft = static_cast<int32_t>(in.SignedBounded("the claimed shells", 0, kMaxLevel));
    c.frames = static_cast<uint32_t>(in.Bounded("the claimed frame count", 1, frames));
    c.runIndex = static_cast<uint32_t>(in.Bounded("the claimed run", 1, kMaxFrames));
    c.eventHash = in.Fixed64("the event hash");
    const uint64_t checkpoints = in.Bounded("the checkpoint count", 0, c.frames / kCheckpointFrames);
    for (uint64_t i = 0; i < checkpoints && !in.Failed(); ++i) {
        c.checkpoints.push_back(in.Fixed32("a checkpoint"));
    }
    return c;
}

}  // namespace

std::vector<uint8_t> EncodeReplay(const Replay& replay) {
    std::vector<uint8_t> bytes;
    // A first guess at the size, not a limit; the vector grows if the records need more.
    bytes.reserve(256 + replay.stepTicks.size() * 2 + replay.inputs.size() * 9);
    ByteWriter out(bytes);
    for (uint8_t byte : kMagic) {
        out.Byte(byte);
    }
    out.Varint(replay.version);
    // Cut to the length DecodeReplay accepts, since a longer text would make the whole replay
    // unreadable.
    out.Text(replay.gameVersion.substr(0, kMaxGameVersion));
    out.Fixed64(replay.sceneHash);
    WriteSetup(out, replay.setup, replay.version);
    WriteStart(out, replay.start);
    out.Varint(replay.ticksPerSecond);
    out.Varint(replay.stepTicks.size());
    out.Varint(replay.inputs.size());
    out.Varint(replay.controls.size());
    for (const std::string& name : replay.controls) {
        out.Text(name);
    }
    WriteFrames(out, replay);
    WriteClaim(out, replay.claim);
    // The hash is computed before Fixed64 appends it, so it covers everything from the mark to the
    // claim but not itself.
    out.Fixed64(FnvAdd(kFnvOffset, bytes));
    return bytes;
}

std::variant<Replay, DecodeError> DecodeReplay(std::span<const uint8_t> bytes) {
    // Comes first, so oversized input is turned away before the cost of hashing it.
    if (bytes.size() > kMaxReplayBytes) {
        return DecodeError{"it is " + std::to_string(bytes.size()) + " bytes, more than a replay may be (" +
                               std::to_string(kMaxReplayBytes) + ")",
                           kMaxReplayBytes};
    }
    if (bytes.size() < sizeof kMagic || !std::equal(kMagic, kMagic + sizeof kMagic, bytes.begin())) {
        return DecodeError{"it does not begin as a replay does (\"RRPL\")", 0};
    }
    constexpr size_t kChecksumBytes = 8;
    if (bytes.size() < sizeof kMagic + kChecksumBytes) {
        return DecodeError{"it ends before its checksum", bytes.size()};
    }
    const std::span<const uint8_t> body = bytes.first(bytes.size() - kChecksumBytes);
    ByteReader checksum(bytes.last(kChecksumBytes));
    // Checked before any field is parsed, so accidental damage is reported as such and not as some
    // odd value further on.
    if (checksum.Fixed64("the checksum") != FnvAdd(kFnvOffset, body)) {
        return DecodeError{"its checksum does not match: the file is damaged or cut short", body.size()};
    }
    ByteReader in(body.subspan(sizeof kMagic));
    Replay replay;
    replay.version = static_cast<uint32_t>(in.Varint("the version"));
    // Returns at once, because the layout of the setup depends on the version and an unknown one
    // cannot be read further.
    if (!in.Failed() && (replay.version < kOldestFormatVersion || replay.version > kFormatVersion)) {
        return DecodeError{"it is of version " + std::to_string(replay.version) +
                               "; this game reads version " + std::to_string(kFormatVersion),
                           sizeof kMagic};
    }
    replay.gameVersion = in.Text("the game version", kMaxGameVersion);
    replay.sceneHash = in.Fixed64("the scene hash");
    replay.setup = ReadSetup(in, replay.version);
    replay.start = ReadStart(in);
    replay.ticksPerSecond = static_cast<uint32_t>(in.Bounded("the ticks per second", 1, kMaxTicksPerSecond));
    // Every input takes at least a byte of what is left: a larger count is refused here.
    const uint64_t frames = in.Bounded("the frame count", 1, kMaxFrames);
    const uint64_t inputs = in.Bounded("the input count", 0, std::min<uint64_t>(kMaxInputs, in.Remaining()));
    const uint64_t controls = in.Bounded("the control count", 0, kMaxControls);
    for (uint64_t i = 0; i < controls && !in.Failed(); ++i) {
        replay.controls.push_back(in.Text("a control's name", kMaxControlName));
    }
    ReadFrames(in, replay, frames, inputs);
    replay.claim = ReadClaim(in, frames);
    // The body excludes the checksum, so a well-formed replay leaves exactly nothing here.
    if (!in.Failed() && in.Remaining() != 0) {
        in.Fail(std::to_string(in.Remaining()) + " bytes follow the claim");
    }
    if (in.Failed()) {
        // The reader started behind the mark; its length is added so that the offset counts from
        // the start of the caller's bytes.
        return DecodeError{in.Problem(), sizeof kMagic + in.FailedAt()};
    }
    return replay;
}

}  // namespace rr::replay
