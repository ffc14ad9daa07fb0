// Walks the installer's or the uninstaller's wizard as a user does, on the window system of
// Windows (under Wine), and writes down every text it shows, so that a test can read what each
// page says:
//
//   wizard_reader.exe LOG [--picture PICTURE.bmp] [--ask-cancel]
//
// It waits for the wizard's window, and on each page notes the window's caption and every text of
// the page, the header and the buttons ("page N" before each page's texts). On the first page,
// with --picture, it notes whether the page's side picture is that one ("picture: the one given"
// or "picture: another"); with --ask-cancel it presses Cancel, notes what the question asks
// ("dialog: ...") and answers No. On a page with a folder button it opens the folder dialog,
// notes its texts and closes it again. Then it unticks every ticked box (the last page's "start the
// program") and presses the default button (Next, I Agree, Install, Finish, Uninstall, Close)
// until the wizard has gone. LOG is UTF-8, one text a line. Exits with 0 once the wizard has gone,
// with 1 when it never came or did not go in time.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>
#include <windows.h>

namespace {

constexpr DWORD kWizardWaitMs = 60'000; // for the wizard to come: Wine starting, the installer
constexpr DWORD kWalkLimitMs = 180'000; // for the whole walk, copying the files included
constexpr DWORD kDialogWaitMs = 10'000; // for a question or the folder dialog to come or go
constexpr DWORD kLookEveryMs = 25;
constexpr UINT kAnswerWaitMs = 1000; // for a control of the wizard to tell its text
constexpr DWORD kPageSettleMs = 300; // a new page is drawn before anything is pressed
constexpr int kDefaultButton = 1;    // Next, I Agree, Install, Finish, Uninstall, Close
constexpr int kBrowseButton = 1001;  // the folder button of the directory page
constexpr int kTextCapacity = 4096;
constexpr int kClassNameCapacity = 257; // class names are at most 256 characters long
// A control whose text begins so names a resource (a picture's), not a text.
constexpr wchar_t kResourceMark = 0xFFFF;
// The side picture, compared at a grid of points: this many across and down, each colour
// channel within the tolerance, and this share of the points alike (the installer stretches the
// picture to its box, which the dialog's font sizes).
constexpr int kGridX = 16;
constexpr int kGridY = 32;
constexpr int kChannelTolerance = 48;
constexpr double kAlikeShare = 0.95;

std::string Utf8(const std::wstring& text) {
    if (text.empty()) {
        return {};
    }
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size,
                          nullptr, nullptr);
    return out;
}

std::wstring TextOf(HWND window) {
    wchar_t text[kTextCapacity];
    // A window of another process answers WM_GETTEXT; one that hangs does not hold us up.
    DWORD_PTR length = 0;
    if (!::SendMessageTimeoutW(window, WM_GETTEXT, kTextCapacity, reinterpret_cast<LPARAM>(text),
                               SMTO_ABORTIFHUNG, kAnswerWaitMs, &length)) {
        return {};
    }
    return std::wstring(text, length);
}

std::wstring ClassOf(HWND window) {
    wchar_t name[kClassNameCapacity];
    const int length = ::GetClassNameW(window, name, kClassNameCapacity);
    return std::wstring(name, length > 0 ? length : 0);
}

// The texts a user reads, one line each (a text of several lines is joined by " / ").
class Log {
public:
    void Note(const std::string& line) { lines_.push_back(line); }
    // Notes a text once per page.
    void NoteText(const std::wstring& text) {
        std::wstring flat;
        for (wchar_t c : text) {
            flat += c == L'\r'   ? std::wstring()
                    : c == L'\n' ? std::wstring(L" / ")
                                 : std::wstring(1, c);
        }
        if (!flat.empty() && seen_.insert(flat).second) {
            lines_.push_back("text: " + Utf8(flat));
        }
    }
    void NewPage(int page) {
        seen_.clear();
        lines_.push_back("page " + std::to_string(page));
    }
    bool Write(const wchar_t* path) const {
        FILE* file = ::_wfopen(path, L"wb");
        if (!file) {
            return false;
        }
        for (const std::string& line : lines_) {
            std::fwrite(line.data(), 1, line.size(), file);
            std::fputc('\n', file);
        }
        return std::fclose(file) == 0;
    }

private:
    std::vector<std::string> lines_;
    std::set<std::wstring> seen_;
};

// The visible top-level dialog window that `owner` owns (nullptr: one that no window owns).
HWND FindDialog(HWND owner) {
    struct Search {
        HWND owner;
        HWND found;
    } search{owner, nullptr};
    ::EnumWindows(
        [](HWND window, LPARAM parameter) -> BOOL {
            auto* search = reinterpret_cast<Search*>(parameter);
            if (::IsWindowVisible(window) && ClassOf(window) == L"#32770" &&
                ::GetWindow(window, GW_OWNER) == search->owner) {
                search->found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND WaitForDialog(HWND owner, DWORD waitMs) {
    for (const ULONGLONG deadline = ::GetTickCount64() + waitMs; ::GetTickCount64() < deadline;
         ::Sleep(kLookEveryMs)) {
        if (const HWND found = FindDialog(owner)) {
            return found;
        }
    }
    return nullptr;
}

std::vector<HWND> Descendants(HWND window) {
    std::vector<HWND> found;
    ::EnumChildWindows(
        window,
        [](HWND child, LPARAM parameter) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(parameter)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// The page shown inside the wizard: its visible child dialog.
HWND PageOf(HWND wizard) {
    for (HWND child : Descendants(wizard)) {
        if (::GetParent(child) == wizard && ::IsWindowVisible(child) &&
            ClassOf(child) == L"#32770") {
            return child;
        }
    }
    return nullptr;
}

// A control's text as the user reads it: none for a picture (whose "text" names a resource).
void NoteControl(HWND control, Log& log) {
    const std::wstring text = TextOf(control);
    if (::IsWindowVisible(control) && ClassOf(control) != L"#32770" &&
        (text.empty() || text.front() != kResourceMark)) {
        log.NoteText(text);
    }
}

// The caption, the texts of the wizard's own controls (the header, the buttons) and those of the
// page, while it is the page shown (none while the wizard goes from one page to the next).
void NoteTexts(HWND wizard, HWND page, Log& log) {
    if (page == nullptr || PageOf(wizard) != page) {
        return;
    }
    log.NoteText(TextOf(wizard));
    for (HWND child : Descendants(wizard)) {
        if (::GetParent(child) == wizard) {
            NoteControl(child, log);
        }
    }
    for (HWND child : Descendants(page)) {
        NoteControl(child, log);
    }
}

// Notes the texts for a while, as the page shows them.
void NoteTextsFor(HWND wizard, HWND page, DWORD ms, Log& log) {
    for (const ULONGLONG until = ::GetTickCount64() + ms; ::GetTickCount64() < until;
         ::Sleep(kLookEveryMs)) {
        NoteTexts(wizard, page, log);
    }
}

// The wizard: a dialog of its own with a page in it (not the window that tells how far the
// installer has checked itself, which comes first with a large one).
HWND WaitForWizard() {
    for (const ULONGLONG deadline = ::GetTickCount64() + kWizardWaitMs;
         ::GetTickCount64() < deadline; ::Sleep(kLookEveryMs)) {
        const HWND found = FindDialog(nullptr);
        if (found && PageOf(found)) {
            return found;
        }
    }
    return nullptr;
}

void Press(HWND dialog, int id) {
    ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

// Notes the texts of the dialog over the wizard that pressing `id` in `window` (the wizard or its
// page) brings, and closes it with `answer`.
void NoteDialog(HWND wizard, HWND window, int id, int answer, Log& log) {
    Press(window, id);
    const HWND dialog = WaitForDialog(wizard, kDialogWaitMs);
    if (!dialog) {
        log.Note("dialog: (none came)");
        return;
    }
    ::Sleep(kPageSettleMs);
    for (HWND child : Descendants(dialog)) {
        const std::wstring text = TextOf(child);
        if (::IsWindowVisible(child) && !text.empty()) {
            log.Note("dialog: " + Utf8(text));
        }
    }
    Press(dialog, answer);
    for (const ULONGLONG deadline = ::GetTickCount64() + kDialogWaitMs;
         ::IsWindow(dialog) && ::GetTickCount64() < deadline;) {
        ::Sleep(kLookEveryMs);
    }
}

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> bgr; // rows top first, 3 bytes a pixel
    COLORREF At(double fx, double fy) const {
        const int x = static_cast<int>(fx * width), y = static_cast<int>(fy * height);
        const unsigned char* p = &bgr[(static_cast<size_t>(y) * width + x) * 3];
        return RGB(p[2], p[1], p[0]);
    }
};

// A 24-bit bitmap file, as the installer's picture is made.
bool ReadBitmapFile(const wchar_t* path, Bitmap& out) {
    const HBITMAP handle = static_cast<HBITMAP>(
        ::LoadImageW(nullptr, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    if (!handle) {
        return false;
    }
    DIBSECTION section{};
    ::GetObjectW(handle, sizeof section, &section);
    out.width = section.dsBm.bmWidth;
    out.height = section.dsBm.bmHeight;
    const int stride = section.dsBm.bmWidthBytes;
    const auto* bits = static_cast<const unsigned char*>(section.dsBm.bmBits);
    out.bgr.resize(static_cast<size_t>(out.width) * out.height * 3);
    for (int y = 0; y < out.height; ++y) { // a file's rows are stored bottom first
        const unsigned char* row = bits + static_cast<size_t>(out.height - 1 - y) * stride;
        std::copy(row, row + out.width * 3, &out.bgr[static_cast<size_t>(y) * out.width * 3]);
    }
    ::DeleteObject(handle);
    return out.width > 0 && out.height > 0;
}

// What the screen shows in the window's box.
Bitmap ReadScreen(HWND window) {
    RECT box{};
    ::GetWindowRect(window, &box);
    Bitmap shown;
    shown.width = box.right - box.left;
    shown.height = box.bottom - box.top;
    if (shown.width <= 0 || shown.height <= 0) {
        return shown;
    }
    const HDC screen = ::GetDC(nullptr);
    const HDC memory = ::CreateCompatibleDC(screen);
    const HBITMAP copy = ::CreateCompatibleBitmap(screen, shown.width, shown.height);
    const HGDIOBJ former = ::SelectObject(memory, copy);
    ::BitBlt(memory, 0, 0, shown.width, shown.height, screen, box.left, box.top, SRCCOPY);
    ::SelectObject(memory, former);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = shown.width;
    info.bmiHeader.biHeight = -shown.height; // rows top first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    const int stride = (shown.width * 3 + 3) / 4 * 4;
    std::vector<unsigned char> rows(static_cast<size_t>(stride) * shown.height);
    ::GetDIBits(memory, copy, 0, shown.height, rows.data(), &info, DIB_RGB_COLORS);
    shown.bgr.resize(static_cast<size_t>(shown.width) * shown.height * 3);
    for (int y = 0; y < shown.height; ++y) {
        std::copy(&rows[static_cast<size_t>(y) * stride],
                  &rows[static_cast<size_t>(y) * stride] + shown.width * 3,
                  &shown.bgr[static_cast<size_t>(y) * shown.width * 3]);
    }
    ::DeleteObject(copy);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    return shown;
}

bool Alike(COLORREF a, COLORREF b) {
    return std::abs(GetRValue(a) - GetRValue(b)) <= kChannelTolerance &&
           std::abs(GetGValue(a) - GetGValue(b)) <= kChannelTolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= kChannelTolerance;
}

// Whether the page's picture (its control that shows a bitmap) is the picture of the file.
void NotePicture(HWND page, const wchar_t* path, Log& log) {
    Bitmap expected;
    if (!ReadBitmapFile(path, expected)) {
        log.Note("picture: (the file given cannot be read)");
        return;
    }
    for (HWND child : Descendants(page)) {
        if ((::GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) != SS_BITMAP) {
            continue;
        }
        const Bitmap shown = ReadScreen(child);
        if (shown.width == 0) {
            continue;
        }
        int alike = 0;
        for (int j = 0; j < kGridY; ++j) {
            for (int i = 0; i < kGridX; ++i) {
                const double fx = (i + 0.5) / kGridX, fy = (j + 0.5) / kGridY;
                alike += Alike(shown.At(fx, fy), expected.At(fx, fy)) ? 1 : 0;
            }
        }
        const bool same = alike >= kAlikeShare * kGridX * kGridY;
        log.Note(std::string("picture: ") + (same ? "the one given" : "another") + " (" +
                 std::to_string(shown.width) + "x" + std::to_string(shown.height) + ", " +
                 std::to_string(alike) + " of " + std::to_string(kGridX * kGridY) + " alike)");
        return;
    }
    log.Note("picture: (none on the page)");
}

// Unticks the page's ticked boxes, so that the last page starts no program.
void UntickBoxes(HWND page) {
    for (HWND child : Descendants(page)) {
        const LONG type = ::GetWindowLongW(child, GWL_STYLE) & BS_TYPEMASK;
        const bool box =
            ClassOf(child) == L"Button" && (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX);
        if (box && ::SendMessageW(child, BM_GETCHECK, 0, 0) == BST_CHECKED) {
            ::SendMessageW(child, BM_SETCHECK, BST_UNCHECKED, 0);
        }
    }
}

// Presses the wizard's default button once it is enabled; false when the wizard went first.
bool PressDefaultWhenEnabled(HWND wizard, HWND page, ULONGLONG deadline, Log& log) {
    while (::IsWindow(wizard) && ::GetTickCount64() < deadline) {
        NoteTexts(wizard, page, log); // texts that change while the page works (copying)
        if (PageOf(wizard) != page) {
            return true; // the page moved on by itself
        }
        const HWND button = ::GetDlgItem(wizard, kDefaultButton);
        if (button && ::IsWindowEnabled(button) && ::IsWindowVisible(button)) {
            UntickBoxes(page);
            Press(wizard, kDefaultButton);
            return true;
        }
        ::Sleep(kLookEveryMs);
    }
    return false;
}

} // namespace

int wmain(int argc, wchar_t* argv[]) {
    const wchar_t* picture = nullptr;
    bool askCancel = false;
    for (int i = 2; i < argc; ++i) {
        if (std::wstring(argv[i]) == L"--picture" && i + 1 < argc) {
            picture = argv[++i];
        } else if (std::wstring(argv[i]) == L"--ask-cancel") {
            askCancel = true;
        } else {
            argc = 0;
        }
    }
    if (argc < 2) {
        std::fputs("usage: wizard_reader.exe LOG [--picture PICTURE.bmp] [--ask-cancel]\n", stderr);
        return 2;
    }
    Log log;
    const HWND wizard = WaitForWizard();
    if (!wizard) {
        log.Note("no wizard came");
        log.Write(argv[1]);
        return 1;
    }
    const ULONGLONG deadline = ::GetTickCount64() + kWalkLimitMs;
    HWND page = nullptr;
    int pages = 0;
    while (::IsWindow(wizard) && ::GetTickCount64() < deadline) {
        const HWND shown = PageOf(wizard);
        if (shown == nullptr || shown == page) {
            NoteTexts(wizard, page, log);
            ::Sleep(kLookEveryMs);
            continue;
        }
        page = shown;
        log.NewPage(++pages);
        NoteTextsFor(wizard, page, kPageSettleMs, log);
        if (pages == 1 && picture) {
            NotePicture(page, picture, log);
        }
        if (pages == 1 && askCancel) {
            NoteDialog(wizard, wizard, IDCANCEL, IDNO, log);
        }
        if (const HWND browse = ::GetDlgItem(page, kBrowseButton);
            browse && ClassOf(browse) == L"Button") {
            NoteDialog(wizard, page, kBrowseButton, IDCANCEL, log);
        }
        PressDefaultWhenEnabled(wizard, page, deadline, log);
    }
    const bool gone = !::IsWindow(wizard);
    log.Note(gone ? "the wizard has gone" : "the wizard is still there");
    return log.Write(argv[1]) && gone ? 0 : 1;
}
