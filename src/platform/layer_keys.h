// The keys the layer keeps for itself: one decision shared by every backend, so that the desktop
// window, the browser page and the headless twin agree on them. A key the layer keeps never
// reaches the key queue or the held-key table, so the game never sees it.
#pragma once

#include <string_view>

namespace wedgora {

// Modifier keys held with a press, as flags.
enum KeyModifier : unsigned {
  kModShift = 1u << 0,
  kModCtrl = 1u << 1,
  kModAlt = 1u << 2,
  kModMeta = 1u << 3,  // the Windows or Command key
};

// A key press in the layer's terms, as every backend can describe it.
struct LayerKeyPress {
  int scancode = 0;        // the set-1 scan code of the physical key (see keys.h)
  std::string_view text;   // what the key types with the active layout ("m", "M"), as queued
  unsigned modifiers = 0;  // KeyModifier flags
};

enum class LayerAction {
  kNone,        // the key belongs to the game
  kFullscreen,  // F11, or Alt with Enter: fullscreen on and off
  kSound,       // M, with no Ctrl, Alt or Meta: sound on and off
  kColourAid,   // F2, with or without modifiers: the colour-vision aid on and off
  kPanel,       // F1, with or without modifiers: the settings panel open and closed
};

// What the layer does with this key press; kNone leaves it to the game.
LayerAction layerKeyAction(const LayerKeyPress& press);

}  // namespace wedgora
