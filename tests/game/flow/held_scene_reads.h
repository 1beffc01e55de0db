#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <future>
#include <string>
#include <thread>

#include "engine/io/scene_document.h"
#include "game/flow/scene_switcher.h"

namespace rr {

// Holds the file reads of a switcher's asynchronous loads until the test lets them go, so the test, not
// the speed of the worker thread, decides the frame by which a file has been read. Declared after the
// engine, so the held reads are dropped (their futures broken) before the switcher waits for them.
class HeldSceneReads {
  public:
    explicit HeldSceneReads(SceneSwitcher& switcher) {
        switcher.SetReader([this](const std::string& file) {
            held_.push_back({file, {}});
            return held_.back().document.get_future();
        });
    }

    size_t Held() const { return held_.size(); }

    // Reads the oldest held file on a worker thread, as the game does, and returns once it is read: the
    // next end of frame finds the document ready.
    void ReadNext() {
        ASSERT_FALSE(held_.empty()) << "no scene file is waiting to be read";
        Read read = std::move(held_.front());
        held_.pop_front();
        std::thread([&read] { read.document.set_value(eng::SceneDocument::Load(read.file)); }).join();
    }

  private:
    struct Read {
        std::string file;
        std::promise<eng::SceneDocument> document;
    };
    std::deque<Read> held_;
};

}  // namespace rr
