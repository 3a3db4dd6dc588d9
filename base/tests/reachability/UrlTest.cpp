/*
 * Checks Base::Url::isValid against a table of texts, asking twice for each so that any state left
 * by one call would show in the next.
 */
#include <gtest/gtest.h>

#include <base/Url.h>

namespace {

TEST(UrlCheck, AcceptsWholeAbsoluteAsciiUrlsOnly)
{
    struct Case {
        QString text;
        bool valid;
    };
    const Case cases[] = {
        {"", false},
        {"http://a.b/\tc", false},
        {"http://a.b/c\n", false},
        {"http://a.b/c\x7f", false},
        {QString::fromUtf8("http://b\xc3\xbc" "cher.example/"), false},
        {"http://b%C3%BCcher.example/", true},
        {"http://a.b/c?d#e", true},
        {"mailto:x@y", true},
        {"www.example.org/index.html", false},
        {"http://a.b/c d", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // The answer is the text's alone, however often it is asked.
        EXPECT_EQ(Base::Url::isValid(c.text), c.valid);
        EXPECT_EQ(Base::Url::isValid(c.text), c.valid);
    }
}

}  // namespace
