#pragma once

#include "version.h"

#include <QDialog>
#include <array>
#include <functional>
#include <string_view>

class QFrame;
class QLabel;
class QUrl;

namespace app::aboutbox {

// The maker's addresses. The box links to the mirror of the home page and to the mail address
// (the project's, version.h, which the web page's About box shows too); the general mail address
// and the program's page on the maker's site are the maker's too, but no label of the box shows
// them.
inline constexpr std::string_view kGeneralMail = "mailto:info@example.org";
inline constexpr std::string_view kMail = "mailto:" TUMANIKA_MAIL;
inline constexpr std::string_view kProgramPage = "https://www.example.org/tumanika/";
inline constexpr std::string_view kHomePageMirror = TUMANIKA_HOME_PAGE;

// Hands an address to the desktop (browser, mail program). Failures are not reported.
using LinkOpener = std::function<void(const QUrl&)>;
// Replaces the opener (the tests use one that only records); an empty one restores the desktop's.
void SetLinkOpener(LinkOpener opener);

// Shows the About box modally and destroys it when it closes.
void ShowAboutBox();

} // namespace app::aboutbox

// The About box: title and version in the caption, the maker, a picture and two links. Any click
// or typed character closes it; a link is handed to the desktop first. Its controls keep the
// object names they have always had, by which tests and the desktop's tools find them.
class AboutBox : public QDialog {
    Q_OBJECT

public:
    explicit AboutBox(QWidget* parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A label that is a link, and the address it opens.
    struct Link {
        QLabel* label;
        std::string_view address;
    };

    void BuildPicturePanel();
    void BuildAddressPanel();
    // Hands the link's address to the desktop, then closes the box; a label that is no link does
    // nothing.
    void OpenLink(const QLabel* label);

    QFrame* picturePanel_ = nullptr; // the brown left side ("Panel2")
    QLabel* returnLabel_ = nullptr;  // "Возврат" under the picture ("Label2")
    QLabel* picture_ = nullptr;      // the picture ("Image1")
    QFrame* addressPanel_ = nullptr; // the cream right side, "Наши координаты" ("Panel1")
    QLabel* productName_ = nullptr; // not shown: the caption names the product ("ProductName")
    QLabel* makerLabel_ = nullptr;  // the maker's name ("Label1")
    std::array<Link, 2> links_{}; // the web address ("lbWebLink"), the mail address ("lbMailLink")
};
