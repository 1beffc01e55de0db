#pragma once

#include <string>

namespace eng {

class AudioMixer;

// Where mixed sound goes: a device that pulls frames from the mixer on its own thread.
class AudioOutput {
  public:
    virtual ~AudioOutput() = default;

    // Sets the mixer's sample rate and starts pulling from it. On failure returns false with the reason in
    // `error`, and the mixer is left alone.
    virtual bool Open(AudioMixer& mixer, std::string& error) = 0;
    // Stops pulling; once it returns the mixer is no longer touched.
    virtual void Close() = 0;
    // One line for the log: driver, rate, buffer.
    virtual std::string Describe() const = 0;
};

}  // namespace eng
