// The desktop's sound: SDL's audio device, fed by the mixer from SDL's own audio thread.
//
// Sound is an extra: with no audio device, a driver that fails or a device that goes away
// mid-game, the game plays on silent, and nothing is written to standard error. The device is
// opened on a thread of its own, since some drivers take their time (ALSA with no sound card
// spends over 100 ms finding that out): the first frame does not wait for it.
#pragma once

#include <memory>

#include "platform/sound.h"

struct SDL_Thread;

namespace wedgora {

class Mixer;

class SdlAudio {
 public:
  static constexpr int kBufferFrames = 1024;  // 21.3 ms at 48 kHz
  static constexpr int kFadeMs = 80;          // the longest close waits for the output's fade
  // The longest close waits for the sound library to let the device go.
  static constexpr int kCloseMs = 150;

  SdlAudio();
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Starts opening the default device for these clips, once SDL's video is running. Quietly
  // stays silent on failure.
  void open(std::shared_ptr<const SoundBank> clips);
  // Closes the device and SDL's audio; SDL itself stays up. A sound server that stops
  // answering holds SDL's audio thread inside the sound library, and closing joins that
  // thread: the close runs on a thread of its own, and after kCloseMs the game goes on without
  // it. Returns false then: SDL's audio is left as it is (the process is about to end), and
  // SDL must not be shut down, since that would wait for the same thread.
  bool close();
  // Whether a close gave up on the sound library; the audio stays silent from then on.
  bool abandoned() const { return abandoned_; }

  // The game thread's side: never waits for the device.
  void play(int clip);
  void setMuted(bool muted);
  void setVolume(int percent);  // 0..100, see Mixer::setVolume

 private:
  struct Device;
  static int openDevice(void* device);   // on the opener thread
  static int closeDevice(void* device);  // on the closer thread

  // Shared with the opener and closer threads, which may outlive this object when the sound
  // library hangs; SDL's audio thread reads the mixer and the clips through it.
  std::shared_ptr<Device> device_;
  bool muted_ = false;  // kept for the mixer of a device opened again
  int volume_ = 100;
  bool abandoned_ = false;
};

}  // namespace wedgora
