#pragma once

#include "calc/corrected_entry.h"
#include "settings/settings.h"

#include <optional>
#include <string>
#include <vector>

// The thermometers' correction files that the settings name ("[Corrections]" "Dry" and "Wet"),
// read at start-up after the settings and before the window, with the calculator's one parser.
// A file that cannot be read or is refused leaves its thermometer without corrections, and says
// why in the words of the program's message box. UTF-8 texts.
namespace settings {

// The two thermometers of the psychrometer.
enum class Thermometer { DryBulb, WetBulb };

// A correction file that could not be taken.
struct CertificateFailure {
    Thermometer thermometer = Thermometer::DryBulb;
    std::string path;
    // Why, in Russian: the line and the reason ("строка 5: ..."), or that the file is missing or
    // cannot be read.
    std::string reason;
};

struct Certificates {
    calc::ThermometerCertificates tables;
    std::vector<CertificateFailure> failures; // in the order dry bulb, wet bulb
};

// Reads the files the settings name; a thermometer without one has none.
Certificates ReadCertificates(const Settings& values);

// The message about a failure, as the settings file's read error begins: "Ошибка чтения ", the
// path, then the reason and what follows from it on lines of their own ("Сухой термометр
// считается без поправок.").
std::string CertificateMessage(const CertificateFailure& failure);

} // namespace settings
