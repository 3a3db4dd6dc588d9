#pragma once

// What a tree of the XML reader keeps on the heap, counted from the
// capacities its containers hold (a string that shares a larger buffer counts
// that whole buffer): the measure of "the tree outgrows its input". Shared by
// the reader's tests and its fuzz harness.

#include <cstddef>

#include <QString>
#include <QVector>

#include <base/XmlTree.h>

namespace marlo::test {

// At most this many bytes per byte of input, plus a small constant: one
// letter of text between empty elements is the dearest a document can make
// (two nodes, their strings' headers and letters against five bytes).
constexpr std::size_t xmlTreeBytesPerInputByte = 40;

inline std::size_t heapBytes(const QString& text)
{
    // Header, characters and the terminating null.
    return text.capacity() > 0 ? 24 + (static_cast<std::size_t>(text.capacity()) + 1) * sizeof(QChar) : 0;
}

// Recursion bounded by the reader's nesting limit.
inline std::size_t heapBytes(const Base::Xml::Node& node)
{
    std::size_t bytes = heapBytes(node.name());
    const auto& attributes = node.attributes();
    if (attributes.capacity() > 0)
        bytes += 24 + static_cast<std::size_t>(attributes.capacity()) * sizeof(Base::Xml::Node::Attribute);
    for (const auto& attribute : attributes)
        bytes += heapBytes(attribute.first) + heapBytes(attribute.second);
    bytes += node.children().capacity() * sizeof(Base::Xml::Node);
    for (const auto& child : node.children())
        bytes += heapBytes(child);
    return bytes;
}

inline std::size_t treeBytes(const Base::Xml::Node& root)
{
    return sizeof(Base::Xml::Node) + heapBytes(root);
}

}  // namespace marlo::test
