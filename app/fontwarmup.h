#pragma once

#include <thread>

namespace app {

// Reads the system's font configuration on a second processor while the toolkit connects to the
// display, so that it is ready when the first text is measured. On Linux that configuration is
// fontconfig's, some forty XML files and the font caches: a good part of the start-up. Windows
// keeps its fonts loaded for every program, so there is nothing to read ahead there.
class FontWarmUp {
public:
    FontWarmUp();
    // Waits until the configuration has been read; call before any text is measured (a message
    // box, the window), so that nothing reads it a second time.
    void Wait();

private:
    std::jthread reader_;
};

} // namespace app
