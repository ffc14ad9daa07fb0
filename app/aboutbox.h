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
// or typed character closes it; a link is handed to the desktop first. A link label keeps its
// index into LinkTargets in the dynamic property "Tag".
class AboutBox : public QDialog {
    Q_OBJECT

public:
    explicit AboutBox(QWidget* parent = nullptr);

    // The controls keep the object names they have always had (in brackets).
    QFrame* picturePanel = nullptr; // the brown left side ("Panel2")
    QLabel* returnLabel = nullptr;  // "Возврат" under the picture ("Label2")
    QLabel* picture = nullptr;      // the picture ("Image1")
    QFrame* addressPanel = nullptr; // the cream right side, "Наши координаты" ("Panel1")
    QLabel* productName = nullptr; // not shown: the caption names the product ("ProductName")
    QLabel* makerLabel = nullptr;  // the maker's name ("Label1")
    QLabel* webLink = nullptr;     // the web address ("lbWebLink")
    QLabel* mailLink = nullptr;    // the mail address ("lbMailLink")

    void CloseBox();
    // Hands the address of the link's tag to the desktop, then closes the box.
    void OpenLink(QLabel* sender);
    void CloseOnTypedKey(const QString& key);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildPicturePanel();
    void BuildAddressPanel();
};

// Shows the About box modally and destroys it when it closes.
void ShowAboutBox();
