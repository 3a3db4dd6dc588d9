/*
 * Tests marlo::xmlNestingWithin, which reports whether the element nesting of a text stays within
 * a depth bound. A table covers exact and exceeded bounds, sibling elements, markup that must not
 * count as elements, and malformed text. The default bound marlo::maxDocumentNesting is also
 * checked.
 */
#include <marlo/NestingDepth.h>

#include <string>

#include <gtest/gtest.h>

namespace {

// Wraps inner in levels nested <a> elements; for example nestedElements(2) gives
// "<a><a>x</a></a>", which has depth 2.
std::string nestedElements(int levels, const std::string& inner = "x")
{
    std::string text;
    for (int i = 0; i < levels; ++i)
        text += "<a>";
    text += inner;
    for (int i = 0; i < levels; ++i)
        text += "</a>";
    return text;
}

TEST(XmlNesting, CountsElementsOnlyAndStopsPastTheBound)
{
    struct Case {
        const char* name;
        std::string text;
        int maxDepth;
        bool within;
    };
    // Siblings must not add to the depth. Tags inside comments, processing instructions, CDATA,
    // quoted attribute values and a DOCTYPE internal subset must not count. End tags without a
    // start tag are accepted, and a text of a hundred thousand levels must be rejected.
    const Case cases[] = {
        {"at the bound", nestedElements(3), 3, true},
        {"one past", nestedElements(4), 3, false},
        {"a hundred thousand levels", nestedElements(100000), 256, false},
        {"siblings do not add up", "<r><a/><a></a><a><b/></a></r>", 3, true},
        {"self-closing one past", "<r><a><b/></a></r>", 2, false},
        {"declaration, comment, instruction", "<?xml version=\"1.0\"?><!-- <a><a><a> --><?pi <a><a>?><r/>", 1, true},
        {"CDATA", "<r><![CDATA[<a><a><a>]]></r>", 1, true},
        {"quoted attribute values", "<r t='<a>' u=\"/>\"><a/></r>", 2, true},
        {"document type with internal subset", "<!DOCTYPE r [<!ELEMENT r ANY><!-- > --><!ENTITY e '<a>'>]><r/>", 1, true},
        {"text and end tags without start", "</a></a><r>1 &lt; 2</r>", 1, true},
        {"an unclosed tag at the end", "<r><a", 1, false},
        {"empty", "", 1, true},
    };
    for (const auto& c : cases) {
        // SCOPED_TRACE attaches the case name to any failure in the loop body.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(marlo::xmlNestingWithin(c.text, c.maxDepth), c.within);
    }
    // The one-argument call uses the default bound: exactly maxDocumentNesting levels pass, and
    // one more level fails.
    EXPECT_TRUE(marlo::xmlNestingWithin(nestedElements(marlo::maxDocumentNesting)));
    EXPECT_FALSE(marlo::xmlNestingWithin(nestedElements(marlo::maxDocumentNesting + 1)));
}

}  // namespace
