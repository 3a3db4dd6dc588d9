#pragma once

// <boost/regex.hpp> with its engines for std::string and std::wstring
// compiled once, in BoostRegex.cpp, instead of in every unit that searches
// or replaces: include this rather than Boost's header.

#include <memory>
#include <string>

#include <boost/regex.hpp>

// The classes behind regex_search, regex_match and regex_replace for Ch;
// EXTERN is "extern" for the declarations and empty for the definitions.
#define MARLO_BOOST_REGEX_CLASSES(EXTERN, Ch)                                                            \
    EXTERN template class boost::basic_regex<Ch, boost::regex_traits<Ch>>;                               \
    EXTERN template class boost::BOOST_REGEX_DETAIL_NS::basic_regex_parser<Ch, boost::regex_traits<Ch>>;  \
    EXTERN template class boost::BOOST_REGEX_DETAIL_NS::basic_regex_creator<Ch, boost::regex_traits<Ch>>; \
    EXTERN template class boost::BOOST_REGEX_DETAIL_NS::perl_matcher<                                    \
        std::basic_string<Ch>::const_iterator,                                                           \
        std::allocator<boost::sub_match<std::basic_string<Ch>::const_iterator>>, boost::regex_traits<Ch>>;

MARLO_BOOST_REGEX_CLASSES(extern, char)
MARLO_BOOST_REGEX_CLASSES(extern, wchar_t)
