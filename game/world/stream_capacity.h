#pragma once

namespace eng {
struct Time;
}

namespace rr {

// One kind of piece the terrain streamer keeps ahead of the camera.
struct StreamedKind {
    float ahead = 0;    // a batch is made when the cursor is within this of the camera
    int batch = 0;      // pieces per batch
    float spacing = 0;  // cursor step per piece
    float behind = 0;   // a piece left of the rig farther than this is returned at the next clean-up
};

// Pieces of one kind beyond this many are not made ahead: the streaming values are absurd.
inline constexpr int kMostPiecesStocked = 1000;

// The farthest the camera can move between two clean-ups `period` seconds apart: it follows the tank, and no
// body moves more than the physics' limit in a fixed step; a clean-up waits for its frame, which may run a
// frame's worth of steps beyond the period.
float MostTravelBetweenCleanUps(const eng::Time& time, float period);

// The most pieces of a kind that can be live at once. Right after a clean-up they all lie within `behind`
// of the rig; until the next one the camera moves at most `travel` and the streamer stays at most a batch
// past its `ahead` mark; one more piece for the camera shake, which moves the camera the streamer reads
// ahead of the rig the clean-up reads. 0 when there is no bound (a spacing that is not positive and
// finite) or it is beyond kMostPiecesStocked.
int MostLivePieces(const StreamedKind& kind, float travel);

}  // namespace rr
