#pragma once

// Nesting checks for documents from the network, made on the raw bytes before
// any parser builds a tree: the tree builders and walkers recurse once per
// level, so a document nested a hundred thousand levels deep would overflow
// the stack.

#include <string_view>

namespace marlo {

// Deeper than this no feed of ours goes.
constexpr int maxDocumentNesting = 256;

// Whether no element of an XML text lies more than maxDepth levels deep
// (the document element is level 1). Comments, CDATA sections, processing
// instructions, the document type declaration and quoted attribute values
// are skipped; a malformed text is left to its parser.
bool xmlNestingWithin(std::string_view text, int maxDepth = maxDocumentNesting);

// The same for the arrays and objects of a JSON text (strings skipped).
bool jsonNestingWithin(std::string_view text, int maxDepth = maxDocumentNesting);

}  // namespace marlo
