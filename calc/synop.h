#pragma once

#include <optional>
#include <string>

// The groups of a synoptic report that carry what the calculator computes: section 1's air
// temperature and dew point of the WMO code FM 12 SYNOP (in Russia the code КН-01), as the
// observer codes them into the telegram after the calculation.
namespace calc {

// The two groups "1snTTT 2snTdTdTd", one space between them, from the air temperature and the
// dew point (degC) as the window shows them, with one decimal; each value is first rounded to
// that decimal as the window rounds it (numtext::TenthsShown), so -0.04, shown "0.0", is coded as
// zero:
//   - 1 and 2 are the groups' indicators;
//   - sn is 0 for a value of zero or above and 1 for one below zero;
//   - TTT and TdTdTd are the value's magnitude in tenths of a degree, three digits with leading
//     zeros (20.0 -> 200, -5.0 -> 050).
// A value that three digits cannot hold (100.0 and above, -100.0 and below) or none at all is
// reported missing: its group is the indicator with four solidi, "1////" or "2////". No reading
// the window accepts gives an air temperature beyond three digits; a dew point of -100.0 or below
// does come from very dry frosty air.
//   20.0 / 11.8  -> "10200 20118"
//   -8.3 / -15.7 -> "11083 21157"
//   20.0 / none  -> "10200 2////"
std::string SynopGroups(std::optional<double> airTemperature, std::optional<double> dewPoint);

} // namespace calc
