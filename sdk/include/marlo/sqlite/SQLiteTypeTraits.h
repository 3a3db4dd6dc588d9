#pragma once

#include <boost/fusion/support/is_sequence.hpp>
#include <boost/optional/optional_fwd.hpp>

#include <optional>
#include <string_view>
#include <type_traits>

// Which C++ types the statement binds and the data reader reads, and how.
namespace marlo::sqlite::detail {

template <class T>
inline constexpr bool is_optional_v = false;
template <class T>
inline constexpr bool is_optional_v<boost::optional<T>> = true;
template <class T>
inline constexpr bool is_optional_v<std::optional<T>> = true;

template <class T>
inline constexpr bool is_string_view_v = false;
template <class C, class Tr>
inline constexpr bool is_string_view_v<std::basic_string_view<C, Tr>> = true;

// A Boost.Fusion sequence: an adapted struct or a fusion vector (of references).
template <class T>
concept Record = boost::fusion::traits::is_sequence<std::remove_cvref_t<T>>::value;

// Bound as an integer or a double.
template <class T>
concept Number = std::is_arithmetic_v<T>;

// Bound and read as a blob of the object's own bytes (e.g. a UUID). A string
// view would only store its pointer and size, so it is kept out.
template <class T>
concept Object = std::is_trivially_copyable_v<T> && !std::is_scalar_v<T> && !is_optional_v<T> &&
                 !is_string_view_v<T> && !Record<T>;

// Numbers that fit SQLite's 32-bit integer calls; the rest go through int64.
template <class T>
inline constexpr bool fits_int_v =
    sizeof(T) < sizeof(int) || (sizeof(T) == sizeof(int) && std::is_signed_v<T>);

} // namespace marlo::sqlite::detail
