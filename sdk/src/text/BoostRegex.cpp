/*
 * Instantiates the Boost regex wrapper classes for char and wchar_t text.
 */
#include <marlo/BoostRegex.h>

MARLO_BOOST_REGEX_CLASSES(, char)
MARLO_BOOST_REGEX_CLASSES(, wchar_t)
