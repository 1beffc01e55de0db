/*
 * Lets an SDL device pull sound from the mixer through a callback on SDL's audio thread. Open sets
 * the mixer pointer and rate before the device exists, and Close ends the callbacks before
 * clearing the pointer they use.
 */
#include "engine/audio/sdl_audio_output.h"

#include "engine/audio/audio_mixer.h"

namespace eng {

bool SdlAudioOutput::Open(AudioMixer& mixer, std::string& error) {
    Close();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("SDL audio init failed: ") + SDL_GetError();
        return false;
    }
    subsystemStarted_ = true;
    SDL_AudioSpec wanted{};
    wanted.freq = kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = AudioMixer::kChannels;
    wanted.samples = kBufferFrames;
    wanted.callback = &SdlAudioOutput::Callback;
    wanted.userdata = this;
    mixer_ = &mixer;
    mixer.SetSampleRate(kSampleRate);
    // No allowed changes: SDL converts for the hardware, so the callback always gets exactly `wanted`.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &spec_, 0);
    if (device_ == 0) {
        error = std::string("SDL could not open an audio device: ") + SDL_GetError();
        mixer_ = nullptr;
        // No device is open here, so this only balances the SDL_InitSubSystem call.
        Close();
        return false;
    }
    // SDL opens devices paused; callbacks begin with this call.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

// May be called repeatedly and after a partial Open: the device and the subsystem are each undone
// only if they were started.
void SdlAudioOutput::Close() {
    if (device_ != 0) {
        // Waits for a running callback to return.
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    mixer_ = nullptr;
    if (subsystemStarted_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemStarted_ = false;
    }
}

std::string SdlAudioOutput::Describe() const {
    const char* driver = SDL_GetCurrentAudioDriver();
    return std::string("SDL driver '") + (driver ? driver : "none") + "', " + std::to_string(spec_.freq) +
           " Hz, " + std::to_string(spec_.samples) + " frames per buffer";
}

void SdlAudioOutput::Callback(void* user, Uint8* stream, int length) {
    auto* self = static_cast<SdlAudioOutput*>(user);
    // `length` is in bytes: 4096 bytes at 8 per stereo frame are 512 frames.
    const int frames = length / static_cast<int>(sizeof(float) * AudioMixer::kChannels);
    self->mixer_->Render(reinterpret_cast<float*>(stream), frames);
}

}  // namespace eng
