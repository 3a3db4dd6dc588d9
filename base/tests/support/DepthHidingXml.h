#pragma once

// XML documents that hide their nesting from a reader that scans the text
// apart from its parser: each puts a hundred thousand nested elements behind
// something a scanner may read otherwise than the parser does (quotes and
// brackets in a document type declaration, in processing instructions, in
// comments, in CDATA sections and attribute values, or an entity standing for
// the nesting). Every reader of outside XML must refuse all of them without
// building the nesting. Shared by the suites of the feed readers.

#include <string>
#include <vector>

namespace marlo::test {

struct DepthHidingDocument {
    const char* what;
    std::string text;
};

inline std::string nestedElements(int levels)
{
    std::string text;
    text.reserve(static_cast<std::size_t>(levels) * 7);
    for (int i = 0; i < levels; ++i)
        text += "<n>";
    for (int i = 0; i < levels; ++i)
        text += "</n>";
    return text;
}

// Whole documents: open and close are the start and the end of an otherwise
// valid feed (the document element's tags and what the feed holds before
// the nesting), which must not save the document.
inline std::vector<DepthHidingDocument> depthHidingDocuments(const std::string& open, const std::string& close,
                                                             int levels = 100000)
{
    const std::string deep = nestedElements(levels);
    const std::string declaration = "<?xml version=\"1.0\"?>\n";
    return {
        {"plain nesting", declaration + open + deep + close},
        {"a processing instruction holding one quote in the internal subset",
         declaration + "<!DOCTYPE root [ <?pi ' ?> ]>\n" + open + deep + close},
        {"a document type with a stray quote", declaration + "<!DOCTYPE root ' >\n" + open + deep + close},
        {"a comment holding quotes and brackets in the internal subset",
         declaration + "<!DOCTYPE root [ <!-- ' \" [ ]> --> ]>\n" + open + deep + close},
        {"processing instructions holding quotes", declaration + "<?pi \" ?>" + open + "<?pi ' > ?>" + deep + close},
        {"a comment holding a quote and a bracket", declaration + "<!-- ' [ -->" + open + "<!-- \" > -->" + deep + close},
        {"a CDATA section holding markup", declaration + open + "<![CDATA[ ' \" ]> <n> ]]>" + deep + close},
        {"attribute values holding quotes and brackets",
         declaration + open + "<x a=\"'>\" b='\"/>'/>" + deep + close},
        {"an entity standing for the nesting",
         declaration + "<!DOCTYPE root [ <!ENTITY deep \"" + nestedElements(300) + "\"> ]>\n" + open + "&deep;"
             + close},
    };
}

}  // namespace marlo::test
