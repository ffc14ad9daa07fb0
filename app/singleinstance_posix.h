#pragma once

#include "ui/identity.h"

#include <QByteArray>
#include <QString>

// The words and the folder of the Linux copies' socket (singleinstance_socket_posix.cpp): what
// only Linux needs, kept here for the copies' channel (singleinstance_posix.cpp) and its tests.
//
// Under Wayland only the compositor raises a window, and only for a client that shows it the
// activation token its launcher was given (xdg-activation). A second copy started by a launcher
// finds that token in XDG_ACTIVATION_TOKEN and hands it over with its request; the first copy
// puts it into its own XDG_ACTIVATION_TOKEN for the activation it then asks for, as Qt's Wayland
// platform takes it from there, and removes it afterwards.
//
// The first copy answers a request it obeys with kAnswer; a second copy that gets no answer (the
// first is closing, or was killed) starts on its own.
//
// The socket is a plain Unix-domain socket, watched by the event loop: QtNetwork would cost the
// start-up more than it saves here.
//
// The folder: $XDG_RUNTIME_DIR when set, otherwise "tumanika-<uid>" in the temporary folder,
// created with mode 0700. A folder that is a symbolic link, belongs to another user or can be
// entered by others is refused: the program then neither asks nor listens, and simply runs.
namespace app::instancesocket {

// The request that a second copy sends, exactly; anything else is ignored. With an activation
// token the request is "<window class>:activate <token>\n": the token is 1 to kMaxTokenSize
// bytes of visible ASCII (no spaces), as the desktops' tokens are.
inline constexpr auto kRequest = ui::identity::Joined(ui::identity::kWindowClass, ":activate\n");
inline constexpr qsizetype kRequestSize = kRequest.size();
inline constexpr qsizetype kMaxTokenSize = 256; // bytes
// The longest request: the request's words, a space, the longest token and the line's end.
inline constexpr qsizetype kMaxRequestSize = kRequestSize + 1 + kMaxTokenSize;
// The first copy's answer to a request it obeys, exactly.
inline constexpr auto kAnswer = ui::identity::Joined(ui::identity::kWindowClass, ":activated\n");
inline constexpr qsizetype kAnswerSize = kAnswer.size();

// What the bytes a later copy has sent so far may still become: nothing (the peer is dropped),
// more bytes to come, or a whole request, whose token (empty for the plain request) goes into
// `token`.
enum class Judgement { Refused, Incomplete, Complete };
Judgement JudgeRequest(const QByteArray& received, QByteArray* token);

// The request for a token, or the plain request when the token is empty or not one to send.
QByteArray RequestFor(const QByteArray& activationToken);
// Whether a token may be sent and taken over.
bool IsValidToken(const QByteArray& token);

// The private folder as described above, or an empty string when it cannot be trusted.
QString PrivateFolder();
// Whether a folder is ours alone: a real folder (not a link), owned by us, mode 0700.
bool IsPrivateFolder(const QString& path);
// The full path of the socket of the copies called `name`, empty when there is no private
// folder.
QString SocketPathFor(const QString& name);

// Sends a request over the connected socket within the request's time: false when it could not
// all leave (the first copy went, or does not take it in time). A first copy that has gone does
// not end this one with SIGPIPE.
bool SendRequest(int socket, const QByteArray& request);

} // namespace app::instancesocket
