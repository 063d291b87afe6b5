// Starts Wedgora in a browser page; the page learns how the program ended from its exit.
#include "game/wedgora.h"
#include "platform/web/web_platform.h"

int main() {
  wedgora::WebPlatform platform;
  const int code = wedgora::runWedgora(platform);
  platform.closeScreen();
  return code;
}
