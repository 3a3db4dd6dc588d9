/*
 * Returns the system locale's country, or AnyCountry when the caller asks for any country.
 */
#include <base/Region.h>

namespace Base::Region {

QLocale::Country country(bool anyCountry)
{
    return anyCountry ? QLocale::AnyCountry : QLocale::system().country();
}

}  // namespace Base::Region
