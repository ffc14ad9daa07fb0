#include "app/quitrequests.h"

void QuitRequests::WatchSystemRequests() {}

void QuitRequests::StopWatchingSystemRequests() {}

void QuitRequests::OnSessionEnding() {
    // The system may end the process as soon as every program has answered: the settings are
    // written now, while the request is answered, and the window closes after it (should the
    // session's end be cancelled, the program has ended as for Esc, as on Linux).
    if (writeSettings_) {
        writeSettings_();
    }
    CloseWindowSoon();
}
