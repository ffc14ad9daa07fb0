#pragma once

#include <memory>
#include <string>
#include <sys/types.h>

// A display server of the test's own, started before the QApplication exists and stopped when the
// object goes: an X server (Xvfb) on a free display, or a headless Weston on a socket of its own in
// a private runtime folder. Once it runs, the process's environment points Qt at it (DISPLAY or
// WAYLAND_DISPLAY, and QT_QPA_PLATFORM), so that the test's windows are real windows there.
namespace testsupport {

class DisplayServer {
public:
    enum class Kind { X11, Wayland };

    explicit DisplayServer(Kind kind);
    ~DisplayServer();
    DisplayServer(const DisplayServer&) = delete;
    DisplayServer& operator=(const DisplayServer&) = delete;

    // Empty when no server could be started; otherwise ":N" or the Wayland socket's name.
    const std::string& Name() const { return name_; }

private:
    void StartX11();
    bool TryX11Display(int number);
    void StartWayland();

    pid_t pid_ = 0;
    std::string name_;
    std::string runtimeFolder_; // Wayland only: removed at the end
};

// The display that the environment variable TUMANIKA_TEST_DISPLAY names for a widget test: "x11"
// or "wayland" starts a server of the test's own (the test fails when none can be started);
// unset or empty keeps the offscreen platform. Returns false when a server was asked for and
// could not be started.
bool StartDisplayAsAsked(std::unique_ptr<DisplayServer>& server);

} // namespace testsupport
