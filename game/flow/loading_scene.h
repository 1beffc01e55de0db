#pragma once

#include <span>
#include <string_view>

#include "engine/io/scene_field_fwd.h"
#include "engine/scene/behaviour.h"

namespace eng {
class UILabel;
}

namespace rr {

// The loading scene's controller: time runs normally, the label cycles "Loading" -> "Loading." ->
// "Loading.." -> "Loading..." every 0.3 s, and after 0.5 s the scene named in SceneGlobal::STR_LOADSCENE
// starts loading.
class LoadingScene : public eng::Behaviour {
  public:
    static constexpr float kTextPeriod = 0.3f;
    static constexpr float kLoadDelay = 0.5f;

    eng::UILabel* lblLoading = nullptr;
    static std::span<const eng::SceneField<LoadingScene>> SceneFields();

    LoadingScene();
    void Start() override;

    void ShowTextChange();
    void LoadLevelScene();

    // The text after `text` in the cycle; a text outside the cycle is kept.
    static std::string_view NextLoadingText(std::string_view text);
};

}  // namespace rr
