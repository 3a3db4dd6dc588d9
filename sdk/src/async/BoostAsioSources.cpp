// Boost.Asio's and Beast's own non-template code, compiled once here rather
// than inline in every unit that includes them (every user of marlo_sdk is
// built with BOOST_ASIO_SEPARATE_COMPILATION and BOOST_BEAST_SEPARATE_COMPILATION).
#include <boost/asio/impl/src.hpp>
#include <boost/asio/ssl/impl/src.hpp>
#include <boost/beast/src.hpp>
