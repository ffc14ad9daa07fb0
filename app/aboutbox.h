#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <string_view>

class QFrame;
class QLabel;
class QUrl;

// The addresses of the About box's links, indexed 1 to 4 by the link labels' tags; entry 0 is
// not an address. Entries 1 and 3 are not shown by any label.
inline constexpr int kFirstLinkTarget = 1;
inline constexpr int kLastLinkTarget = 4;
inline constexpr std::array<std::string_view, kLastLinkTarget + 1> LinkTargets = {
    "",
    "mailto:info@example.org",
    "mailto:tumanika@example.org",
    "https://www.example.org/tumanika/",
    "https://example.org/",
};

// Hands an address to the desktop (browser, mail program). Failures are not reported.
using LinkOpener = std::function<void(const QUrl&)>;
// Replaces the opener (the tests use one that only records); an empty one restores the desktop's.
void SetLinkOpener(LinkOpener opener);

// The About box: title and version in the caption, the maker, a picture and two links. Any click
// or typed character closes it; a link is handed to the desktop first. Tags are kept in the
// dynamic property "Tag", as on the main window.
class AboutBox : public QDialog {
    Q_OBJECT

public:
    explicit AboutBox(QWidget* parent = nullptr);

    QFrame* Panel2 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Image1 = nullptr;
    QFrame* Panel1 = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lbWebLink = nullptr;
    QLabel* lbMailLink = nullptr;

    void OKButtonClick();
    void lbInternetClick(QLabel* sender);
    void FormKeyPress(const QString& key);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildPicturePanel();
    void BuildAddressPanel();
};

// The About box while it is open, nullptr at other times.
// Shows the About box modally and destroys it when it closes.
void ShowAboutBox();
