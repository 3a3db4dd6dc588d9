#pragma once

// What a parsed JSON document keeps on the heap, counted from the capacities
// its containers hold: the measure of "the tree outgrows its input" in the
// JSON helpers' fuzz harness.

#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

namespace marlo::test {

// At most this many bytes per byte of input, plus a small constant: an empty
// object in an array is the dearest a text can make (a value and an empty
// map against three bytes).
constexpr std::size_t jsonTreeBytesPerInputByte = 40;

inline std::size_t heapBytes(const std::string& text)
{
    // Beyond the short-string buffer inside the object.
    return text.capacity() > 15 ? text.capacity() + 1 : 0;
}

// A value is sizeof(json) inside its container; what it points at is counted
// here. Map nodes are taken as four pointers' worth of links plus key and
// value. Recursion bounded by tryParse's nesting limit.
inline std::size_t heapBytes(const nlohmann::json& value)
{
    std::size_t bytes = 0;
    if (value.is_object()) {
        bytes += sizeof(nlohmann::json::object_t);
        for (const auto& [key, member] : value.items()) {
            bytes += 32 + sizeof(std::string) + sizeof(nlohmann::json) + heapBytes(key) + heapBytes(member);
        }
    } else if (value.is_array()) {
        const auto& array = value.get_ref<const nlohmann::json::array_t&>();
        bytes += sizeof(nlohmann::json::array_t) + array.capacity() * sizeof(nlohmann::json);
        for (const auto& element : array)
            bytes += heapBytes(element);
    } else if (value.is_string()) {
        bytes += sizeof(std::string) + heapBytes(value.get_ref<const std::string&>());
    }
    return bytes;
}

inline std::size_t treeBytes(const nlohmann::json& root)
{
    return sizeof(nlohmann::json) + heapBytes(root);
}

}  // namespace marlo::test
