#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace eng {
class Engine;
}

namespace rr {

// Scene names and the files that hold them: "Launch" -> launch.json, "Play" -> play.json,
// "Loading" -> loading.json, relative to a root folder (the game's data folder, which the app sets; the
// working directory until then). An engine service.
class SceneDirectory {
  public:
    static constexpr const char* kLaunch = "Launch";
    static constexpr const char* kPlay = "Play";
    static constexpr const char* kLoading = "Loading";

    explicit SceneDirectory(eng::Engine& engine);

    // The folder relative file names are read from.
    void SetRoot(std::string folder) { root_ = std::move(folder); }
    const std::string& Root() const { return root_; }
    // Names a scene's file: relative to the root, or an absolute path.
    void Set(std::string name, std::string file);
    // The file of a scene, or nothing (after one log line) for a name that is not known.
    std::optional<std::string> PathOf(std::string_view name) const;

  private:
    std::string root_;
    std::map<std::string, std::string, std::less<>> files_;
};

}  // namespace rr
