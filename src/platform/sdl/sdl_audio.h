// The desktop's sound: SDL's audio device, fed by the mixer from SDL's own audio thread.
//
// Sound is an extra: with no audio device, a driver that fails or a device that goes away
// mid-game, the game plays on silent, and nothing is written to standard error.
#pragma once

#include <memory>

#include "platform/sound.h"

namespace wedgora {

class Mixer;
class SoundBank;

class SdlAudio {
 public:
  static constexpr int kBufferFrames = 512;  // 10.7 ms at 48 kHz

  SdlAudio();
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Opens the default device, once SDL's video is running. Quietly stays silent on failure.
  void open();
  // Closes the device and SDL's audio; SDL itself stays up.
  void close();
  bool playing() const { return device_ != 0; }

  // The game thread's side: never waits for the device.
  void play(Sound sound, int value);
  void setMuted(bool muted);

 private:
  std::unique_ptr<SoundBank> bank_;
  std::unique_ptr<Mixer> mixer_;
  unsigned device_ = 0;   // SDL_AudioDeviceID; 0 when silent
  bool started_ = false;  // SDL's audio subsystem is running
  bool muted_ = false;
  void* alsa_ = nullptr;  // libasound, held while its error handler is ours
};

}  // namespace wedgora
