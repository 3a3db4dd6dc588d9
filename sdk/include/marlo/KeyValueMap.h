#pragma once

// A small ordered dictionary of text parameters behind a private implementation.

#include <memory>
#include <string>
#include <utility>

#include <boost/optional/optional.hpp>

namespace marlo {

class KeyValueMap {
    struct Impl;

public:
    using value_type = std::pair<const std::string, std::string>;

    class iterator {
    public:
        struct Impl;

        explicit iterator(std::unique_ptr<Impl>&& impl);
        iterator(const iterator& other);
        iterator& operator=(const iterator& other);
        ~iterator();

        value_type& operator*() const;
        value_type* operator->() const;

        iterator& operator++();
        // Advances this iterator and returns it, not the previous position.
        iterator& operator++(int);

        bool operator==(const iterator& other) const;
        bool operator!=(const iterator& other) const;

    private:
        std::unique_ptr<Impl> impl_;
    };

    class const_iterator {
    public:
        struct Impl;

        explicit const_iterator(std::unique_ptr<Impl>&& impl);
        const_iterator(const const_iterator& other);
        const_iterator& operator=(const const_iterator& other);
        ~const_iterator();

        const value_type& operator*() const;
        const value_type* operator->() const;

        const_iterator& operator++();
        // Advances this iterator and returns it, not the previous position.
        const_iterator& operator++(int);

        bool operator==(const const_iterator& other) const;
        bool operator!=(const const_iterator& other) const;

    private:
        std::unique_ptr<Impl> impl_;
    };

    KeyValueMap();
    KeyValueMap(const KeyValueMap& other);
    // The source is left without entries; it reads as an empty map and can be
    // filled again.
    KeyValueMap(KeyValueMap&& other) noexcept;
    KeyValueMap& operator=(const KeyValueMap& other);
    ~KeyValueMap();

    void swap(KeyValueMap& other) noexcept;

    bool empty() const;
    bool exist(const std::string& key) const;
    std::string get(const std::string& key) const;
    boost::optional<std::string> getOptional(const std::string& key) const;
    std::string getValueOr(const std::string& key, const std::string& defaultValue) const;

    KeyValueMap& set(const std::string& key, const std::string& value);
    void erase(const std::string& key);
    void applyFrom(const KeyValueMap& other);

    // True for "true" in any letter case, or for a whole integer other than 0.
    bool paramIsTrue(const std::string& key) const;

    iterator begin();
    iterator end();
    const_iterator begin() const;
    const_iterator end() const;

private:
    Impl& impl();

    std::unique_ptr<Impl> impl_;
};

}  // namespace marlo
