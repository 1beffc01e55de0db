#pragma once

namespace eng {

class Engine;

// A component with work that its Awake would otherwise do all at once when its scene goes live (a pool
// making its preload), and that can be done ahead, a piece at a time, while the scene is built in slices
// and not yet in the engine (SceneBuild::PrepareAhead). Awake must still do whatever was not prepared: a
// scene built at once is never prepared.
class PreparesAhead {
  public:
    // Does the next piece of the work, if any, for `engine`, the engine the scene is built for; true while
    // more is left after it.
    virtual bool PrepareNext(Engine& engine) = 0;

  protected:
    ~PreparesAhead() = default;
};

}  // namespace eng
