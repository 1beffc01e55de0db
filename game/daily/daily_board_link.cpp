/*
 * Takes a daily run through the leaderboard server by chained callbacks. Laid asks for a ticket
 * and, independently, for the leader's ghost, which goes to DailyGhosts. Collected spends the
 * ticket on posting the run, and once that is accepted asks for the player's standing, which
 * becomes rankText_. DrawRank then paints that text from a drawer registered with the render
 * system. Each callback holds a copy of alive_ and checks it before touching the object.
 */
#include "game/daily/daily_board_link.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/log.h"
#include "engine/render/render_system.h"
#include "engine/scene/engine.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_system.h"
#include "game/daily/daily_day.h"
#include "game/daily/daily_ghosts.h"
#include "game/daily/ghost_track.h"
#include "game/ui/main_ui.h"
#include "sdk/leaderboard/http_worker.h"
#include "sdk/leaderboard/leaderboard_service.h"
#include "sdk/leaderboard/online_client.h"

namespace rr {
namespace {

// Over the menu's bottom row, above the DAILY ROAD button, in design units (1080 x 1920, y down).
constexpr float kRankCentreX = 468;
constexpr float kRankCentreY = 1625;
constexpr float kRankSize = 44;
constexpr eng::Color kRankColor{1.0f, 0.85f, 0.35f, 1};
constexpr eng::Color kRankBacking{0.16f, 0.14f, 0.13f, 0.8f};

// Null when there is no leaderboard service, no online client or no sign-in; callers treat the
// three alike and do nothing. A non-null online implies a non-null board, which is why board can
// be used after it.
sdk::OnlineClient* SignedInClient(eng::Engine& engine) {
    auto* board = engine.FindService<sdk::LeaderboardService>();
    sdk::OnlineClient* online = board ? board->Online() : nullptr;
    return online && board->IsSignedIn() ? online : nullptr;
}

}  // namespace

DailyBoardLink::DailyBoardLink(eng::Engine& engine) : engine_(engine) {}

DailyBoardLink::~DailyBoardLink() {
    *alive_ = false;
    // The drawer calls back into this object, so it must not outlive it. It is -1 until a first
    // rank has been received, and then there is nothing to remove.
    if (drawer_ >= 0) {
        if (auto* render = engine_.FindService<eng::RenderSystem>()) {
            render->RemoveDesignDrawer(drawer_);
        }
    }
}

// Ticket and rank are cleared before any early return, so a road laid offline cannot use the
// ticket of the road before it.
void DailyBoardLink::Laid(int64_t day) {
    day_ = day;
    ticket_.clear();
    rankText_.clear();
    sdk::OnlineClient* online = SignedInClient(engine_);
    // The session's first ticket, taken before its world was built, is the one its road came from.
    const auto session = online ? online->TicketForSeed(engine_.GetRandom().Seed()) : std::nullopt;
    if (!online || !session) {
        return;
    }
    const std::string text = daily::DayText(day);
    const nlohmann::json body = {{"road", "daily"}, {"session", *session}};
    // The day's text is captured by value, so the answer is compared with the day it was asked
    // for, even if day_ has changed since.
    online->Call("POST", "/v1/tickets", body.dump(), [this, alive = alive_, text](sdk::HttpAnswer answer) {
        // With exceptions turned off, malformed JSON gives a discarded value, which fails the
        // is_object test below.
        const auto parsed = nlohmann::json::parse(answer.body, nullptr, false);
        if (!*alive || answer.status != 201 || !parsed.is_object() || !parsed["ticket"].is_string()) {
            return;
        }
        // The server's day decides: a run on another day's road would be refused, so it is not posted.
        if (parsed.value("day", "") != text) {
            eng::Log::Info("daily road: the server's day is " + parsed.value("day", std::string("?")) +
                           ", this road's is " + text + ": the run is not posted");
            // ticket_ stays empty, and that alone makes Collected skip the post. An answer without
            // a day ends here too, since an empty text never equals a date.
            return;
        }
        ticket_ = parsed["ticket"];
    });
    // Does not wait for the ticket: the leader can be shown even when no ticket is given.
    online->Call(
        "GET", "/v1/boards/road/leader?day=" + text, "", [this, alive = alive_](sdk::HttpAnswer answer) {
            const auto parsed = nlohmann::json::parse(answer.body, nullptr, false);
            if (!*alive || answer.status != 200 || !parsed.is_object() || !parsed["ghost"].is_string() ||
                !parsed["entry"].is_object() || !parsed["entry"]["metres"].is_number_integer()) {
                return;
            }
            // Two decodings in a row, base64 to bytes and bytes to a track; if either fails, track
            // is empty and no ghost is shown.
            const auto bytes = sdk::DecodeBase64(parsed["ghost"].get<std::string>());
            auto track = bytes ? GhostTrack::Unpack(*bytes) : std::nullopt;
            auto* ghosts = engine_.FindService<DailyGhosts>();
            if (!track || !ghosts) {
                return;
            }
            const int64_t metres = parsed["entry"]["metres"];
            // An answer that comes in mid-run is no problem: the ghost is placed by the live run's
            // step count, so it joins at the pose it would have had by then. If the road is gone
            // already, Show keeps it hidden.
            ghosts->Show(DailyGhosts::Kind::Leader, std::move(*track), metres);
            eng::Log::Info("daily road: the leader's ghost (" + std::to_string(metres) +
                           " m) runs beside the tank");
        });
}

void DailyBoardLink::Collected(int64_t metres, const std::vector<uint8_t>& replay) {
    sdk::OnlineClient* online = SignedInClient(engine_);
    if (!online || ticket_.empty() || replay.empty()) {
        return;
    }
    // One run to a ticket: the next daily run of the session asks for its own.
    const std::string ticket = std::exchange(ticket_, std::string());
    online->PostRun(ticket, metres, replay, {}, [this, alive = alive_, online](sdk::PostOutcome outcome) {
        if (!*alive) {
            return;
        }
        // A refusal text is preferred in the log; the general message stands in when there is
        // none.
        if (outcome.state != sdk::PostState::Accepted) {
            eng::Log::Info("daily road: the run is not on the day's board (" +
                           (outcome.refusal.empty() ? outcome.message : outcome.refusal) + ")");
            return;
        }
        // Asked only after acceptance, so that the standing can take the new run into account.
        online->FetchOwn("road", [this, alive](std::optional<sdk::OwnStanding> own) {
            if (!*alive || !own || !own->entry) {
                return;
            }
            // Rank and metres both come from the server's entry, not from the metres passed in.
            // Rank 3 with 57 metres reads "TODAY'S RANK #3  57 m".
            rankText_ = "TODAY'S RANK #" + std::to_string(own->entry->rank) + "  " +
                        std::to_string(own->entry->metres) + " m";
            eng::Log::Info("daily road: today's rank " + std::to_string(own->entry->rank) + " (" +
                           std::to_string(own->entry->metres) + " m)");
            // Registered once and kept; later ranks only change the text, and DrawRank draws
            // nothing while it is empty.
            if (drawer_ < 0) {
                if (auto* render = engine_.FindService<eng::RenderSystem>()) {
                    drawer_ = render->AddDesignDrawer(eng::UISystem::kDrawOrder - 1, [this] { DrawRank(); });
                }
            }
        });
    });
}

void DailyBoardLink::DrawRank() {
    // On the menu only, and not over a board opened on it; under the menu's controls and popups.
    const auto* board = engine_.FindService<sdk::LeaderboardService>();
    if (rankText_.empty() || !MainUI::_instance || !MainUI::_instance->GetNode().ActiveInHierarchy() ||
        (board && board->Showing())) {
        return;
    }
    auto& render = *engine_.FindService<eng::RenderSystem>();
    const eng::Vec2 size = render.MeasureText(rankText_, kRankSize, eng::FontWeight::Bold);
    const eng::Vec2 padding{28, 12};
    // The box is measured around the text: one 600 by 50 units gives a left edge at 468 - 300 - 28
    // = 140, a top at 1625 - 25 - 12 = 1588 and a size of 656 by 74.
    render.DrawDesignRect({kRankCentreX - size.x / 2 - padding.x, kRankCentreY - size.y / 2 - padding.y},
                          {size.x + 2 * padding.x, size.y + 2 * padding.y}, kRankBacking);
    eng::TextStyle style;
    style.size = kRankSize;
    style.color = kRankColor;
    style.anchor = eng::TextAnchor::MiddleCenter;
    style.weight = eng::FontWeight::Bold;
    render.DrawDesignText(rankText_, {kRankCentreX, kRankCentreY}, style);
}

}  // namespace rr
