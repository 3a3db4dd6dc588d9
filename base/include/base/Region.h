#pragma once

#include <QLocale>

namespace Base::Region {

// The system locale's country; any country when anyCountry is set.
QLocale::Country country(bool anyCountry);

}  // namespace Base::Region
