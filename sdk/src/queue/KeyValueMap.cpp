/*
 * Implements a string-to-string map, ordered by key as std::map orders it, behind a pointer to an
 * Impl; its iterator and const_iterator likewise hold an Impl wrapping a std::map iterator. A
 * moved-from map has a null impl_: reading members treat it as empty, modifying members and the
 * non-const begin and end give it a fresh Impl through impl(), and the const begin and end iterate
 * over one shared static empty map. Copying a map or an iterator copies its Impl into a new
 * allocation, so copies never share state.
 */
#include <marlo/KeyValueMap.h>

#include <cstdint>
#include <locale>
#include <map>

#include <boost/lexical_cast/try_lexical_convert.hpp>

namespace marlo {

namespace {

using Entries = std::map<std::string, std::string>;

// What a map without an implementation (moved from) iterates over.
const Entries& noEntries()
{
    // There is a single instance, so begin() and end() of any map without an Impl point into the
    // same empty map and compare equal.
    static const Entries entries;
    return entries;
}

}  // namespace

struct KeyValueMap::Impl {
    Entries entries;
};

struct KeyValueMap::iterator::Impl {
    Entries::iterator position;
};

struct KeyValueMap::const_iterator::Impl {
    Entries::const_iterator position;
};

// iterator

KeyValueMap::iterator::iterator(std::unique_ptr<Impl>&& impl)
    : impl_(std::move(impl))
{
}

// Copies the wrapped position; both iterators then move through the same map independently.
KeyValueMap::iterator::iterator(const iterator& other)
    : impl_(std::make_unique<Impl>(*other.impl_))
{
}

KeyValueMap::iterator& KeyValueMap::iterator::operator=(const iterator& other)
{
    if (this != &other)
        impl_ = std::make_unique<Impl>(*other.impl_);
    return *this;
}

KeyValueMap::iterator::~iterator() = default;

// As with std::map, dereferencing end() is undefined.
KeyValueMap::value_type& KeyValueMap::iterator::operator*() const
{
    return *impl_->position;
}

KeyValueMap::value_type* KeyValueMap::iterator::operator->() const
{
    return &*impl_->position;
}

KeyValueMap::iterator& KeyValueMap::iterator::operator++()
{
    ++impl_->position;
    return *this;
}

KeyValueMap::iterator& KeyValueMap::iterator::operator++(int)
{
    ++impl_->position;
    return *this;
}

// Only iterators into the same map compare meaningfully.
bool KeyValueMap::iterator::operator==(const iterator& other) const
{
    return impl_->position == other.impl_->position;
}

bool KeyValueMap::iterator::operator!=(const iterator& other) const
{
    return !(*this == other);
}

// const_iterator

KeyValueMap::const_iterator::const_iterator(std::unique_ptr<Impl>&& impl)
    : impl_(std::move(impl))
{
}

KeyValueMap::const_iterator::const_iterator(const const_iterator& other)
    : impl_(std::make_unique<Impl>(*other.impl_))
{
}

KeyValueMap::const_iterator& KeyValueMap::const_iterator::operator=(const const_iterator& other)
{
    if (this != &other)
        impl_ = std::make_unique<Impl>(*other.impl_);
    return *this;
}

KeyValueMap::const_iterator::~const_iterator() = default;

const KeyValueMap::value_type& KeyValueMap::const_iterator::operator*() const
{
    return *impl_->position;
}

const KeyValueMap::value_type* KeyValueMap::const_iterator::operator->() const
{
    return &*impl_->position;
}

KeyValueMap::const_iterator& KeyValueMap::const_iterator::operator++()
{
    ++impl_->position;
    return *this;
}

KeyValueMap::const_iterator& KeyValueMap::const_iterator::operator++(int)
{
    ++impl_->position;
    return *this;
}

bool KeyValueMap::const_iterator::operator==(const const_iterator& other) const
{
    return impl_->position == other.impl_->position;
}

bool KeyValueMap::const_iterator::operator!=(const const_iterator& other) const
{
    return !(*this == other);
}

// KeyValueMap

KeyValueMap::KeyValueMap()
    : impl_(std::make_unique<Impl>())
{
}

// A moved-from source copies as an empty map with an Impl of its own.
KeyValueMap::KeyValueMap(const KeyValueMap& other)
    : impl_(other.impl_ ? std::make_unique<Impl>(*other.impl_) : std::make_unique<Impl>())
{
}

// Leaves other without an Impl; it still behaves as an empty map.
KeyValueMap::KeyValueMap(KeyValueMap&& other) noexcept
    : impl_(std::move(other.impl_))
{
}

// The copy is made before the swap, so if allocation throws, this map is unchanged; the old
// entries are freed when copy goes out of scope.
KeyValueMap& KeyValueMap::operator=(const KeyValueMap& other)
{
    if (this != &other) {
        auto copy = other.impl_ ? std::make_unique<Impl>(*other.impl_) : std::make_unique<Impl>();
        impl_.swap(copy);
    }
    return *this;
}

KeyValueMap::~KeyValueMap() = default;

void KeyValueMap::swap(KeyValueMap& other) noexcept
{
    impl_.swap(other.impl_);
}

// A moved-from map has no implementation; modifying operations give it a
// fresh one so that it keeps working as an ordinary map.
KeyValueMap::Impl& KeyValueMap::impl()
{
    if (!impl_)
        impl_ = std::make_unique<Impl>();
    return *impl_;
}

bool KeyValueMap::empty() const
{
    return !impl_ || impl_->entries.empty();
}

bool KeyValueMap::exist(const std::string& key) const
{
    return impl_ && impl_->entries.count(key) != 0;
}

// A missing key and a key set to "" both give ""; exist or getOptional tell the two apart.
std::string KeyValueMap::get(const std::string& key) const
{
    return getValueOr(key, std::string());
}

boost::optional<std::string> KeyValueMap::getOptional(const std::string& key) const
{
    if (impl_) {
        const auto found = impl_->entries.find(key);
        if (found != impl_->entries.end())
            return found->second;
    }
    return boost::none;
}

std::string KeyValueMap::getValueOr(const std::string& key, const std::string& defaultValue) const
{
    if (impl_) {
        const auto found = impl_->entries.find(key);
        if (found != impl_->entries.end())
            return found->second;
    }
    return defaultValue;
}

// An existing key takes the new value, unlike with std::map::insert.
KeyValueMap& KeyValueMap::set(const std::string& key, const std::string& value)
{
    impl().entries.insert_or_assign(key, value);
    return *this;
}

void KeyValueMap::erase(const std::string& key)
{
    if (impl_)
        impl_->entries.erase(key);
}

// Entries from other overwrite equal keys here, and keys found only in this map stay; applying a
// map to itself would change nothing, so it returns at once.
void KeyValueMap::applyFrom(const KeyValueMap& other)
{
    if (this == &other)
        return;
    for (auto it = other.begin(); it != other.end(); ++it)
        set(it->first, it->second);
}

// "true" in any letter case gives true; otherwise the whole value must parse as a 32-bit integer,
// and any nonzero one is true. E.g. "TRUE" and "-3" give true, while "0", "yes", "1.5", "" and the
// out-of-range "3000000000" give false.
bool KeyValueMap::paramIsTrue(const std::string& key) const
{
    if (!exist(key))
        return false;
    const std::string value = get(key);

    static const char truth[] = "true";
    if (value.size() == 4) {
        // Letters are compared upper-cased under a copy of the global locale.
        const std::locale locale;
        bool same = true;
        for (std::size_t i = 0; i < 4 && same; ++i)
            same = std::toupper(value[i], locale) == std::toupper(truth[i], locale);
        if (same)
            return true;
    }

    std::int32_t number = 0;
    if (!boost::conversion::try_lexical_convert(value, number))
        return false;
    return number != 0;
}

KeyValueMap::iterator KeyValueMap::begin()
{
    // Goes through impl(), so on a moved-from map begin and end both come from the same fresh
    // Impl.
    return iterator(std::make_unique<iterator::Impl>(iterator::Impl{impl().entries.begin()}));
}

KeyValueMap::iterator KeyValueMap::end()
{
    return iterator(std::make_unique<iterator::Impl>(iterator::Impl{impl().entries.end()}));
}

KeyValueMap::const_iterator KeyValueMap::begin() const
{
    // This method is const, so no Impl is created; the static empty map stands in.
    const Entries& entries = impl_ ? impl_->entries : noEntries();
    return const_iterator(std::make_unique<const_iterator::Impl>(const_iterator::Impl{entries.begin()}));
}

KeyValueMap::const_iterator KeyValueMap::end() const
{
    const Entries& entries = impl_ ? impl_->entries : noEntries();
    return const_iterator(std::make_unique<const_iterator::Impl>(const_iterator::Impl{entries.end()}));
}

}  // namespace marlo
