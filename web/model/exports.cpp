#include "web/model/page_model.h"

#include <emscripten/emscripten.h>
#include <string>

// The page model's calls as the page's script makes them: a model is created once and handed to
// every call; each call returns its reply, JSON in UTF-8, which stays valid until the next call
// on the same model.

namespace {

struct Core {
    web::PageModel model;
    std::string reply;

    const char* Keep(std::string text) {
        reply = std::move(text);
        return reply.c_str();
    }
};

calc::Language LanguageOf(int english) {
    return english != 0 ? calc::Language::English : calc::Language::Russian;
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE Core* tk_create(int english) {
    return new Core{web::PageModel(LanguageOf(english)), {}};
}

EMSCRIPTEN_KEEPALIVE const char* tk_start(Core* core, int expert, int dewPointPageLast,
                                          int station) {
    const physics::Ventilation ventilation =
        station != 0 ? physics::Ventilation::Station : physics::Ventilation::Aspirated;
    return core->Keep(core->model.Start({expert != 0, dewPointPageLast != 0, ventilation}));
}

EMSCRIPTEN_KEEPALIVE const char* tk_words(Core* core) {
    return core->Keep(core->model.Words());
}

EMSCRIPTEN_KEEPALIVE const char* tk_language(Core* core, int english) {
    return core->Keep(core->model.SetLanguage(LanguageOf(english)));
}

EMSCRIPTEN_KEEPALIVE const char* tk_input(Core* core, const char* id, const char* kind,
                                          const char* data, const char* before,
                                          const char* selected, const char* after) {
    return core->Keep(core->model.Input(id, kind, data, before, selected, after));
}

EMSCRIPTEN_KEEPALIVE const char* tk_edited(Core* core, const char* id, const char* text) {
    return core->Keep(core->model.FieldEdited(id, text));
}

EMSCRIPTEN_KEEPALIVE const char* tk_enter(Core* core, const char* id) {
    return core->Keep(core->model.Enter(id));
}

EMSCRIPTEN_KEEPALIVE const char* tk_focus(Core* core, const char* from, const char* to,
                                          int pageKeepsInput) {
    return core->Keep(core->model.FocusMoved(from, to, pageKeepsInput != 0));
}

EMSCRIPTEN_KEEPALIVE const char* tk_ice(Core* core, int checked) {
    return core->Keep(core->model.IceBoxClicked(checked != 0));
}

EMSCRIPTEN_KEEPALIVE const char* tk_ventilation(Core* core, const char* speed) {
    return core->Keep(core->model.VentilationChosen(speed));
}

EMSCRIPTEN_KEEPALIVE const char* tk_warning_closed(Core* core) {
    return core->Keep(core->model.VentilationWarningClosed());
}

EMSCRIPTEN_KEEPALIVE const char* tk_page(Core* core, const char* page) {
    return core->Keep(core->model.PageChosen(page));
}

EMSCRIPTEN_KEEPALIVE const char* tk_view(Core* core, const char* editing) {
    return core->Keep(core->model.ViewToggled(editing));
}

EMSCRIPTEN_KEEPALIVE const char* tk_copy(Core* core, const char* kind, const char* decimalMark) {
    return core->Keep(core->model.Copy(kind, decimalMark));
}

} // extern "C"
