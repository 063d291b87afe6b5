// The floor for a screen that waits: a bare loop of sleeps of a few milliseconds (1 ms for the
// title box's polls, 10 ms for the pause and game-over screens).
//
// Usage: wedgora_sleep_loop [SECONDS [MILLISECONDS]]
#include <chrono>
#include <cstdlib>
#include <thread>

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 10;
  const int ms = argc > 2 ? std::atoi(argv[2]) : 1;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }
}
