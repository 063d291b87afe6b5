// The help pages the game hands the layer's settings panel at start-up.
#pragma once

#include <vector>

#include "platform/settings_panel.h"

namespace wedgora {

std::vector<HelpPage> helpPages();

}  // namespace wedgora
