#include "app/quitrequests.h"

void QuitRequests::WatchSystemRequests() {}

void QuitRequests::StopWatchingSystemRequests() {}

void QuitRequests::OnSessionEnding() {
    // The system may end the process as soon as every program has answered: the settings are
    // written now, while the request is answered, and the window closes after it (should the
    // session's end be cancelled, the program has ended as for Esc, as on Linux).
    // Once the window is gone the program is on its ordinary way out, writing them already.
    if (writeSettings_ && window_) {
        writeSettings_();
    }
    CloseWindowSoon();
}
