/*
 * Compares what the post, the replay and the ticket say about one run. The first check that fails
 * returns its refusal, so the order decides which reason the player sees when several apply. It
 * reads only its arguments and changes nothing.
 */
#include "server/verify/run_judge.h"

namespace srv {

std::optional<Refusal> JudgeRun(const Resimulated& run, const PostRecord& post, const RunTicket& ticket) {
    if (post.claimedMetres != run.facts.claimedMetres) {
        return Refusal{"changed_result", "the posted distance is not the one the replay claims"};
    }
    if (run.metres != run.facts.claimedMetres) {
        return Refusal{"changed_result", "the replay's taps reach " + std::to_string(run.metres) +
                                             " m, not the " + std::to_string(run.facts.claimedMetres) +
                                             " m it claims"};
    }
    // A ticket with a day is checked by day alone, its seed not compared; any other ticket needs
    // its exact seed and a replay that is not of a daily road.
    if (ticket.dailyDay) {
        if (!run.facts.dailyRoad) {
            return Refusal{"picked_road", "the run was not played on the daily road its ticket gave"};
        }
        if (run.facts.dailyDay != *ticket.dailyDay) {
            return Refusal{"other_day", "the run was played on another day's road than its ticket's day"};
        }
    } else if (run.facts.roadSeed != ticket.roadSeed || run.facts.dailyRoad) {
        return Refusal{"picked_road", "the run was not played on the road its ticket gave"};
    }
    // The times are in microseconds. With 100 s between ticket and post, 100 * 1.02 + 2 = 104 s
    // are allowed: 103 s of game time pass and 105 s are refused.
    const double realSeconds = static_cast<double>(post.received - ticket.issued) / 1e6;
    const double allowed = realSeconds * (1.0 + kGameTimeToleranceRatio) + kGameTimeToleranceSeconds;
    if (run.facts.gameSeconds > allowed) {
        return Refusal{"slowed_time", "the run took more game time than real time passed since its ticket"};
    }
    return std::nullopt;
}

}  // namespace srv
