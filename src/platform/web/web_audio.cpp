// The Web Audio bridge: each clip becomes an AudioBuffer, each sound an AudioBufferSourceNode.
#include "platform/web/web_audio.h"

#include <emscripten.h>

#include <cstdint>

#include "platform/sound.h"

// The page keeps the clips as float samples until the audio starts. For the journeys,
// Module.soundsStarted counts the sources started and Module.soundLog lists their clips.
EM_JS(void, web_audio_add_clip, (int index, const std::int16_t* samples, int count, int rate), {
  const audio = Module['wedgoraAudio'] || (Module['wedgoraAudio'] = {clips : []});
  audio.rate = rate;
  const clip = new Float32Array(count);
  const source = HEAP16.subarray(samples >> 1, (samples >> 1) + count);
  for (let i = 0; i < count; ++i) clip[i] = source[i] / 32768;
  audio.clips[index] = clip;
  if (audio.context) {
    const buffer = audio.context.createBuffer(1, clip.length, audio.rate);
    buffer.copyToChannel(clip, 0);
    audio.buffers[index] = buffer;
  }
});

EM_JS(void, web_audio_start, (), {
  const audio = Module['wedgoraAudio'];
  if (!audio) return;
  if (!audio.context) {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    const context = new Context();
    // A limiter in front of the speakers: several sounds at once never clip.
    const limiter = context.createDynamicsCompressor();
    limiter.threshold.value = -6;
    limiter.knee.value = 0;
    limiter.ratio.value = 20;
    limiter.attack.value = 0.001;
    limiter.release.value = 0.05;
    // The player's volume, after the limiter.
    const volume = context.createGain();
    volume.gain.value = audio.volume == undefined ? 1 : audio.volume;
    limiter.connect(volume);
    volume.connect(context.destination);
    audio.volumeNode = volume;
    audio.buffers = [];
    for (const clip of audio.clips) {
      const buffer = context.createBuffer(1, clip.length, audio.rate);
      buffer.copyToChannel(clip, 0);
      audio.buffers.push(buffer);
    }
    audio.output = limiter;
    audio.context = context;
    // A running context keeps the browser's audio thread busy even in silence: it rests once
    // every sound has finished and nothing has been heard or pressed for a quarter of a
    // second, and wakes for the next sound, key or click. A key or click wakes it at once, so
    // the sound it causes a frame later finds it running.
    audio.restAt = 0;
    audio.busyFor = function(ms) {
      audio.restAt = Math.max(audio.restAt, performance.now() + ms + 250);
      if (audio.restTimer) return;
      const check = function() {
        const left = audio.restAt - performance.now();
        if (left > 1) {
          audio.restTimer = setTimeout(check, left);
          return;
        }
        audio.restTimer = 0;
        context.suspend().catch(function(){});
      };
      audio.restTimer = setTimeout(check, audio.restAt - performance.now());
    };
    Module['soundsStarted'] = 0;
    Module['soundLog'] = [];
  }
  // (No arrow functions or strict equality in here: the C++ formatter would split them.)
  if (audio.context.state == 'suspended') audio.context.resume().catch(function(){});
  audio.busyFor(0);
});

EM_JS(void, web_audio_play, (int index), {
  const audio = Module['wedgoraAudio'];
  if (!audio || !audio.context || !audio.buffers[index]) return;
  const source = audio.context.createBufferSource();
  source.buffer = audio.buffers[index];
  source.connect(audio.output);
  if (audio.context.state == 'suspended') audio.context.resume().catch(function(){});
  source.start();
  audio.busyFor(source.buffer.duration * 1000);
  Module['soundsStarted'] += 1;
  Module['soundLog'].push(index);
});

EM_JS(void, web_audio_set_volume, (int percent), {
  const audio = Module['wedgoraAudio'] || (Module['wedgoraAudio'] = {clips : []});
  audio.volume = percent / 100;
  if (audio.volumeNode) audio.volumeNode.gain.value = audio.volume;
});

EM_JS(void, web_audio_show_switch, (int on), {
  const button = document.getElementById('sound');
  if (button) button.setAttribute('aria-pressed', on ? 'true' : 'false');
});

namespace wedgora::webaudio {

void load(const SoundBank& clips) {
  for (int i = 0; i < clips.clipCount(); ++i) {
    const Clip& clip = clips.clip(i);
    web_audio_add_clip(i, clip.data(), int(clip.size()), SoundBank::kSampleRate);
  }
}

void start() {
  web_audio_start();
}

void play(int clip) {
  web_audio_play(clip);
}

void setVolume(int percent) {
  web_audio_set_volume(percent);
}

void showSwitch(bool on) {
  web_audio_show_switch(on ? 1 : 0);
}

}  // namespace wedgora::webaudio
