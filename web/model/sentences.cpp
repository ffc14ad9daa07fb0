#include "web/model/sentences.h"

// Until the reasons' sentences stand in the core's table, the page names the reason alone.
namespace web {

std::string SentenceOf(const calc::Notice& notice, const Situation&, calc::Language) {
    return "reason " + std::to_string(static_cast<int>(notice.reason)) + ": " + notice.given;
}

std::string DeepFrostSentence(const Situation& situation, calc::Language) {
    return "deep frost " + situation.dry;
}

std::string ThawZoneSentence(const Situation& situation, calc::Language) {
    return "thaw zone " + situation.dry;
}

} // namespace web
