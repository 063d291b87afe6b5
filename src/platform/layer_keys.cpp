// The keys the layer keeps: fullscreen, the colour-vision aid, sound and the settings panel.
#include "platform/layer_keys.h"

#include "platform/keys.h"

namespace wedgora {

LayerAction layerKeyAction(const LayerKeyPress& press) {
  // Fullscreen goes by the physical key, whatever the layout: F11, or either Enter with Alt.
  if (press.scancode == scan::kF11) return LayerAction::kFullscreen;
  if (press.scancode == scan::kEnter && (press.modifiers & kModAlt) != 0) {
    return LayerAction::kFullscreen;
  }
  // The colour-vision aid goes by the physical key too.
  if (press.scancode == scan::kF2) return LayerAction::kColourAid;
  if (press.scancode == scan::kF1) return LayerAction::kPanel;

  // Sound goes by the letter the layout types, like the game's own letter keys. With Ctrl, Alt
  // or Meta, M is a shortcut of the desktop or the browser, or types something else.
  constexpr unsigned kShortcut = kModCtrl | kModAlt | kModMeta;
  if ((press.text == "m" || press.text == "M") && (press.modifiers & kShortcut) == 0) {
    return LayerAction::kSound;
  }
  return LayerAction::kNone;
}

}  // namespace wedgora
