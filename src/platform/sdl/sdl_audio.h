// The desktop's sound: SDL's audio device, fed by the mixer from SDL's own audio thread.
//
// Sound is an extra: with no audio device, a driver that fails or a device that goes away
// mid-game, the game plays on silent, and nothing is written to standard error. The device is
// opened on a thread of its own, since some drivers take their time (ALSA with no sound card
// spends over 100 ms finding that out): the first frame does not wait for it.
#pragma once

#include <atomic>
#include <memory>

#include "platform/sound.h"

struct SDL_Thread;

namespace wedgora {

class Mixer;

class SdlAudio {
 public:
  static constexpr int kBufferFrames = 1024;  // 21.3 ms at 48 kHz

  SdlAudio();
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Starts opening the default device for these clips, once SDL's video is running. Quietly
  // stays silent on failure.
  void open(std::shared_ptr<const SoundBank> clips);
  // Closes the device and SDL's audio; SDL itself stays up.
  void close();

  // The game thread's side: never waits for the device.
  void play(int clip);
  void setMuted(bool muted);
  void setVolume(int percent);

 private:
  static int openDevice(void* self);  // on the opener thread

  std::shared_ptr<const SoundBank> bank_;
  std::unique_ptr<Mixer> mixer_;
  bool muted_ = false;  // kept for the mixer of a device opened again
  // An SDL thread, not a std::thread: SDL frees what it keeps per thread (its error message)
  // only for threads of its own.
  SDL_Thread* opener_ = nullptr;
  int volume_ = 100;                // percent, handed to every mixer
  std::atomic<bool> ready_{false};  // the device plays: sounds may be posted
  // Written by the opener thread, read once it has been joined.
  unsigned device_ = 0;   // SDL_AudioDeviceID; 0 when silent
  bool started_ = false;  // SDL's audio subsystem is running
  void* alsa_ = nullptr;  // libasound, held while its error handler is ours
};

}  // namespace wedgora
